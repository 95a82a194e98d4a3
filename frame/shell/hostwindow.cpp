/*
 * Makes a main window that adopts other windows as children of the area under its band. take()
 * reparents each window, stacks it in m_windows and watches its show, hide and close events. Any
 * such event, or a window's destruction, schedules one deferred refresh, which rebuilds the merged
 * menu items from the topmost visible window. Closing goes from the top window down and stops at
 * the first refusal.
 */
#include "hostwindow.h"

#include "inputgate.h"
#include "units.h"
#include "windowtimer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace pim {

namespace {

// The area under the band: every window held fills it.
class HostArea : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Each flagged child is given the area's full rectangle on every resize, so held windows keep
    // filling it.
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        // Only direct children marked kHostedWindow are resized; the area's other children keep
        // their geometry.
        for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->property(kHostedWindow).toBool())
                w->setGeometry(rect());
    }
};

// A top-level item of a bar is known by its menu's objectName, or by its own.
QString itemName(const QAction* a) { return a->menu() ? a->menu()->objectName() : a->objectName(); }

}  // namespace

HostWindow::HostWindow(const QString& caption, int bandHeight) {
    setObjectName(QStringLiteral("HostWindow"));
    setWindowTitle(caption);
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_band = new QWidget(central);
    m_band->setObjectName(QStringLiteral("band"));
    m_band->setFixedHeight(px(bandHeight));
    // A band height of 0 hides the band, and the area then takes the whole column.
    m_band->setVisible(bandHeight > 0);
    m_area = new HostArea(central);
    m_area->setObjectName(QStringLiteral("area"));
    column->addWidget(m_band);
    // Stretch 1 gives the area all the height the band leaves.
    column->addWidget(m_area, 1);
    setCentralWidget(central);
    // menuBar() creates the frame's bar now, so the frame's own items are already there when
    // refreshMenus() runs.
    menuBar();
}

HostWindow::~HostWindow() {
    // The windows held go with the frame: their timers first, so that none fires on a window half gone.
    for (QWidget* w : windows())
        stopAllTimers(w);
}

bool HostWindow::take(QWidget* window) {
    // Refused: null, the frame itself, any QDialog, and any window containing the frame, since
    // reparenting that one would make a cycle of parents.
    if (!window || window == this || qobject_cast<QDialog*>(window) || window->isAncestorOf(this))
        return false;
    if (!m_windows.contains(window)) {
        // Reparenting with Qt::Widget turns a top-level window into a plain child of the area,
        // clipped to it.
        window->setParent(m_area, Qt::Widget);
        window->setProperty(kHostedWindow, true);
        window->installEventFilter(this);
        connect(window, &QObject::destroyed, this, [this] { scheduleRefresh(); });
        // The window's own bar is hidden; its items reach the frame's bar through refreshMenus().
        if (auto* mw = qobject_cast<QMainWindow*>(window); mw && mw->menuWidget())
            mw->menuWidget()->hide();
        m_windows << window;
    } else {
        // Taken again: it comes on top.
        m_windows.removeAll(window);
        m_windows << window;
    }
    // Taking a window into a hidden frame first sizes the frame to its screen (or the primary
    // screen) and maximises it.
    if (isHidden()) {
        if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
            setGeometry(s->availableGeometry());
        showMaximized();
    }
    window->setGeometry(m_area->rect());
    window->show();
    window->raise();
    window->setFocus();
    refreshMenus();
    return true;
}

QList<QWidget*> HostWindow::windows() const {
    QList<QWidget*> out;
    for (const QPointer<QWidget>& w : m_windows)
        if (w)
            out << w.data();
    return out;
}

QWidget* HostWindow::top() const {
    const QList<QWidget*> held = windows();
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        if (!(*it)->isHidden())
            return *it;
    return nullptr;
}

bool HostWindow::closeWindows() {
    QList<QWidget*> held = windows();
    for (auto it = held.rbegin(); it != held.rend(); ++it) {
        // Held as a QPointer because close() can delete the window; timers are stopped only when
        // it still exists.
        QPointer<QWidget> w = *it;
        // At the first refusal the loop stops, the windows below stay open, and false is returned
        // without refreshing the menus.
        if (!w->close())
            return false;
        if (w)
            stopAllTimers(w);
    }
    refreshMenus();
    return true;
}

void HostWindow::closeEvent(QCloseEvent* e) {
    if (!closeWindows()) {
        e->ignore();
        return;
    }
    QMainWindow::closeEvent(e);
}

bool HostWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    // These events can arrive in bursts; scheduleRefresh() merges them into a single refresh.
    if (t == QEvent::Show || t == QEvent::Hide || t == QEvent::Close)
        scheduleRefresh();
    return QMainWindow::eventFilter(watched, event);
}

void HostWindow::scheduleRefresh() {
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    // The zero-delay single shot runs once control returns to the event loop, after the change of
    // visibility has taken effect.
    QTimer::singleShot(0, this, [this] {
        m_refreshPending = false;
        refreshMenus();
    });
}

void HostWindow::refreshMenus() {
    // Destroyed windows leave null QPointers, which are dropped before the top window is chosen.
    m_windows.removeAll(nullptr);
    QMenuBar* bar = menuBar();
    // Items merged from the previous top window are removed before the current top window's items
    // are added.
    for (const QPointer<QAction>& a : m_merged)
        if (a)
            bar->removeAction(a);
    m_merged.clear();
    auto* mw = qobject_cast<QMainWindow*>(top());
    if (!mw || !mw->menuWidget())
        return;
    QStringList own;
    for (QAction* a : bar->actions())
        own << itemName(a);
    for (QAction* a : mw->menuWidget()->actions()) {
        // Separators are skipped, and so is any item whose name matches one of the frame's own, so
        // the frame's item is the one kept.
        if (a->isSeparator() || own.contains(itemName(a)))
            continue;
        bar->addAction(a);
        m_merged << a;
    }
    // The window on top takes the keyboard, so that its keys and mnemonics answer.
    if (!mw->isAncestorOf(QApplication::focusWidget()))
        mw->setFocus();
}

}  // namespace pim
