#include "menuwindow.h"

#include "ecran.h"
#include "game.h"
#include "units.h"

#include <QCloseEvent>

namespace raisona {

namespace {
pim::MenuBarOptions menuBarOptions() {
    pim::MenuBarOptions o;
    o.settingsCaption = QStringLiteral("&Paramètres de jeu");
    o.aboutCaption = QStringLiteral("&A propos");
    return o;
}
}  // namespace

MenuWindow::MenuWindow() : pim::MenuWindow(menuBarOptions()) {
    registerPictures();
    setMenuLook(QStringLiteral("Raisona"), pim::bgr(0x00FF8080));
    m_label = addHeading(QStringLiteral("Choisir le nombre de cartes:"), 2400, 1200, 7200, 720, 16.5);
    pim::styleLabel(m_label, Qt::black, pim::bgr(0x0080FFFF), QStringLiteral("Arial"), 16.5, true);
    const auto buttons = addChoiceColumn({QStringLiteral("3 Cartes"), QStringLiteral("4 Cartes"),
                                          QStringLiteral("5 Cartes"), QStringLiteral("6 Cartes")},
                                         QStringLiteral("Commande1"), 3000, 2640, 2400, 720, 1320,
                                         [this](int i) { chooseCards(kMinCards + i); });
    for (int i = 0; i < 4; ++i) {
        m_buttons[size_t(i)] = buttons[i];
        // The cards of each game beside its button, for the children who do not read yet.
        auto* p = new pim::PictureBox(client(), QStringLiteral("Image1(%1)").arg(i));
        p->setPicture(cardsPicture(kMinCards + i));
        p->setStretch(true);
        p->setAttribute(Qt::WA_TransparentForMouseEvents);
        pim::place(p, 5760, 2580 + 1320 * i, 3600, 840);
        addChoiceWidget(p);
    }
}

void MenuWindow::chooseCards(int cards) {
    const int n = validCardCount(cards);
    choice().cardCount = n;
    openGameWindow(m_buttons[size_t(n - kMinCards)]);
}

void MenuWindow::openOptions() {
    auto* w = new OptionsWindow(this);
    w->loadMaximised();
    // Both boxes open unticked whatever the options are: an option changes only when its box is clicked.
    w->printerBox()->setChecked(false);
    if (w->trackingBox())
        w->trackingBox()->setChecked(false);
    hide();
}

pim::RulesContent MenuWindow::rulesContent(pim::RulesMode mode) const {
    pim::RulesContent c;
    c.caption = QStringLiteral("Raisona");
    c.returnCaption = QStringLiteral("&Retourner au jeu");
    c.printCaption = QStringLiteral("&Imprimer la règle du jeu");
    c.maximized = true;
    c.background = Qt::white;
    const QStringList texts = mode == pim::RulesMode::Rules ? rulesLines() : aboutLines();
    const QStringList headings = {QStringLiteral("RAISONA Version 2004 - 32bits"), QStringLiteral("COMPETENCES VISEES:"),
                                  QStringLiteral("Que devez-vous faire?"), QStringLiteral("Menu"),
                                  QStringLiteral("Comment faire?"),
                                  QStringLiteral("Raisona Version 2004 - 32bits pour Windows")};
    for (const QString& t : texts) {
        const bool heading = headings.contains(t);
        c.lines << pim::TextLine{t, heading ? QColor(0, 0, 160) : Qt::black, heading, heading ? 12.0 : 10.0};
    }
    return c;
}

QStringList MenuWindow::progressionLines() const { return raisona::progressionLines(); }

// ---------------------------------------------------------------------------------------------
OptionsWindow::OptionsWindow(MenuWindow* menu) : pim::OptionsWindow(pim::SettingsKind::A, menu), m_menu(menu) {}

void OptionsWindow::loadMaximised() {
    load();
    // The frame and the buttons, laid out for a window of their own size, move to the middle of the
    // design screen; the whole is then rescaled to the real screen, as the menu is.
    constexpr int kDesignWidth = 12000, kDesignHeight = 9000;
    const QRect content = client()->childrenRect();
    const QPoint offset((pim::px(kDesignWidth) - content.width()) / 2 - content.left(),
                        (pim::px(kDesignHeight) - content.height()) / 2 - content.top());
    for (QObject* o : client()->children())
        if (auto* c = qobject_cast<QWidget*>(o); c && !c->isWindow())
            c->move(c->pos() + offset);
    // "&OK" and "&Annuler" stand symmetrically under the middle of the frame.
    if (auto* frame = client()->findChild<QWidget*>(QStringLiteral("Frame1"), Qt::FindDirectChildrenOnly)) {
        const int mid = frame->geometry().center().x();
        const int gap = cancelButton()->x() - okButton()->geometry().right() - 1;
        okButton()->move(mid - gap / 2 - okButton()->width(), okButton()->y());
        cancelButton()->move(mid + (gap + 1) / 2, cancelButton()->y());
    }
    pim::AdaptToScreen(this);
    pim::showMaximizedOnScreen(this);
}

void OptionsWindow::closeEvent(QCloseEvent* e) {
    // The menu comes back before this window goes, so that closing it never ends the program. "&OK"
    // with tracking on then opens the game window and unloads the menu.
    if (m_menu && m_menu->isHidden())
        pim::showMaximizedOnScreen(m_menu);
    pim::OptionsWindow::closeEvent(e);
}

}  // namespace raisona
