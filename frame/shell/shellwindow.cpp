/*
 * Provides the base main window of the suite and two free helpers. Each window owns a central
 * client widget that subclasses fill, and it is deleted when closed because of the delete-on-close
 * attribute. Menu actions are tagged with an objectName so that action() can find them later by
 * name. Enter and Escape are sent to the default and cancel buttons through keyPressEvent.
 * Unloading stops the window's timers and then closes it.
 */
#include "shellwindow.h"

#include "windowtimer.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>

namespace pim {

ShellWindow::ShellWindow(QWidget* parent) : QMainWindow(parent) {
    // With this attribute set, close() in unload() also deletes the window, so nothing may keep a
    // raw pointer to it afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    setCentralWidget(m_client);
}

void ShellWindow::setClientBackground(const QColor& c) {
    // The same colour goes to the client and to the frame, so any margin left around the client
    // matches it.
    setBackground(m_client, c);
    setBackground(this, c);
}

QAction* ShellWindow::action(const QString& name) const {
    // findChildren searches recursively, so actions added to any menu are found; the first one
    // whose name matches wins, and duplicate names shadow later ones.
    for (QAction* a : findChildren<QAction*>())
        if (a->objectName() == name)
            return a;
    return nullptr;
}

QAction* ShellWindow::addAction(QMenu* menu, const QString& caption, const QString& name, std::function<void()> f,
                                const QKeySequence& shortcut) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    // The lambda checks f, so an empty std::function gives an action that does nothing when
    // triggered.
    connect(a, &QAction::triggered, this, [f = std::move(f)] {
        if (f)
            f();
    });
    return a;
}

QAction* ShellWindow::addTopAction(const QString& caption, const QString& name, std::function<void()> f,
                                   const QKeySequence& shortcut) {
    QAction* a = menuBar()->addAction(caption);
    a->setObjectName(name);
    if (!shortcut.isEmpty()) {
        a->setShortcut(shortcut);
        QWidget::addAction(a);   // the shortcut works from the window too
    }
    connect(a, &QAction::triggered, this, [f = std::move(f)] {
        if (f)
            f();
    });
    return a;
}

void ShellWindow::setDefaultButton(QPushButton* b) {
    // Clearing the old button's flag keeps a single default button; the QPointer is already null
    // if that button was deleted.
    if (m_defaultButton)
        m_defaultButton->setDefault(false);
    m_defaultButton = b;
    if (b)
        b->setDefault(true);
}

void ShellWindow::keyPressEvent(QKeyEvent* e) {
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    QPushButton* target = enter ? m_defaultButton.data() : e->key() == Qt::Key_Escape ? m_cancelButton.data() : nullptr;
    // The key is used only with no modifiers and when the button could really be pressed; in every
    // other case the event goes on to QMainWindow.
    if (target && target->isVisible() && target->isEnabled() && e->modifiers() == Qt::NoModifier) {
        target->click();
        e->accept();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

void ShellWindow::unload() {
    stopAllTimers(this);
    // Closed while still visible, so that closing the last window ends the program.
    close();
}

void centreOnScreen(QWidget* w) {
    QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect avail = s->availableGeometry();
    // For example, an available area of 1920x1040 at (0,0) has its centre at (959,519), so an
    // 800x600 window moves to (559,219).
    w->move(avail.center() - QPoint(w->width() / 2, w->height() / 2));
}

QList<TextLine> textLines(const QStringList& texts, const QColor& color) {
    QList<TextLine> out;
    for (const auto& t : texts)
        out << TextLine{t, color};
    return out;
}

}  // namespace pim
