#include "inplaceoptionswindow.h"

#include "ecran.h"
#include "menuwindow.h"
#include "units.h"

#include <QCloseEvent>

namespace pim {

InPlaceOptionsWindow::InPlaceOptionsWindow(SettingsKind kind, MenuWindow* menu)
    : OptionsWindow(kind, menu), m_hiddenMenu(menu) {}

void InPlaceOptionsWindow::loadMaximised() {
    load();
    // The frame and the buttons, laid out for a window of their own size, move to the middle of the
    // design screen; the whole is then rescaled to the real screen, as the menu is.
    constexpr int kDesignWidth = 12000, kDesignHeight = 9000;
    const QRect content = client()->childrenRect();
    const QPoint offset((px(kDesignWidth) - content.width()) / 2 - content.left(),
                        (px(kDesignHeight) - content.height()) / 2 - content.top());
    for (QObject* o : client()->children())
        if (auto* c = qobject_cast<QWidget*>(o); c && !c->isWindow())
            c->move(c->pos() + offset);
    // "&OK" and "&Annuler" stand symmetrically under the middle of the frame.
    auto* frame = client()->findChild<QWidget*>(QStringLiteral("Frame1"), Qt::FindDirectChildrenOnly);
    if (frame && cancelButton()) {
        const int mid = frame->geometry().center().x();
        const int gap = cancelButton()->x() - okButton()->geometry().right() - 1;
        okButton()->move(mid - gap / 2 - okButton()->width(), okButton()->y());
        cancelButton()->move(mid + (gap + 1) / 2, cancelButton()->y());
    }
    AdaptToScreen(this);
    showMaximizedOnScreen(this);
}

void InPlaceOptionsWindow::closeEvent(QCloseEvent* e) {
    // The menu comes back before this window goes, so that closing it never ends the program. "&OK"
    // with tracking on then opens the game window and unloads the menu.
    if (m_hiddenMenu && m_hiddenMenu->isHidden())
        showMaximizedOnScreen(m_hiddenMenu);
    OptionsWindow::closeEvent(e);
}

}  // namespace pim
