#include "menukeys.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace suivelo {

MenuKeysFirst::MenuKeysFirst(QWidget* window) : QObject(window), m_window(window) {
    // Watched from the application, so that the guard comes before whatever a control of the window
    // does with a key, its own filters included.
    QCoreApplication::instance()->installEventFilter(this);
}

bool MenuKeysFirst::isMenuKey(const QKeySequence& keys) const {
    if (!m_window)
        return false;
    const auto actions = m_window->findChildren<QAction*>();
    for (const QAction* a : actions)
        for (const QKeySequence& s : a->shortcuts())
            if (!s.isEmpty() && s.matches(keys) == QKeySequence::ExactMatch)
                return true;
    return false;
}

bool MenuKeysFirst::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target || !m_window || target->window() != m_window)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Plain typing never makes a menu key: only keys with Ctrl or Alt, and function keys, are looked up.
    const bool control = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool function = key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F35;
    if ((!control && !function) || !isMenuKey(QKeySequence(key->keyCombination())))
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::ShortcutOverride) {
        // Not claimed by the control: the menus get the key.
        event->ignore();
        return true;
    }
    // A menu key whose item is disabled reaches the control as a key press: it does nothing there either.
    return true;
}

}  // namespace suivelo
