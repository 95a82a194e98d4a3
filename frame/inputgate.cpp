#include "inputgate.h"

#include "windowtimer.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

namespace pim {

namespace {
int g_holdDepth = 0;

struct KeptInput {
    QPointer<QObject> target;
    std::unique_ptr<QEvent> event;
};
std::vector<KeptInput> g_kept;

bool isUserInput(QEvent::Type t) {
    switch (t) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

bool isTextInput(QObject* o) {
    return qobject_cast<QLineEdit*>(o) || qobject_cast<QTextEdit*>(o) || qobject_cast<QPlainTextEdit*>(o) ||
           qobject_cast<QAbstractSpinBox*>(o) || qobject_cast<QComboBox*>(o);
}

// The action of the widget's window that has this key as its shortcut, enabled or not.
QAction* windowShortcut(QWidget* w, const QKeyEvent* e) {
    QWidget* window = w ? w->window() : nullptr;
    if (!window || !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return nullptr;
    const QKeySequence pressed(e->keyCombination());
    for (QAction* a : window->findChildren<QAction*>())
        for (const QKeySequence& s : a->shortcuts())
            if (s.matches(pressed) == QKeySequence::ExactMatch)
                return a;
    return nullptr;
}
}  // namespace

InputGate& InputGate::install() {
    static InputGate* gate = [] {
        auto* g = new InputGate;
        g->setParent(qApp);
        qApp->installEventFilter(g);
        return g;
    }();
    return *gate;
}

bool InputGate::holding() { return g_holdDepth > 0; }

bool InputGate::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    if ((t == QEvent::ShortcutOverride || t == QEvent::KeyPress) && isTextInput(watched)) {
        // A text field would keep keys such as Ctrl+E for its editing; the menu's shortcut goes first,
        // and the key of a menu item that is disabled does nothing in the field either.
        if (QAction* a = windowShortcut(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event)))
            if (t == QEvent::ShortcutOverride || !a->isEnabled())
                return true;   // the override not accepted: the shortcut fires
    }
    if (!isUserInput(t) || !watched->isWidgetType())
        return false;
    if ((t == QEvent::KeyPress || t == QEvent::KeyRelease) && static_cast<QKeyEvent*>(event)->isAutoRepeat() &&
        !isTextInput(watched))
        return true;   // a held key answers once
    if (g_holdDepth > 0) {
        g_kept.push_back({watched, std::unique_ptr<QEvent>(event->clone())});
        return true;
    }
    return false;
}

void InputGate::deliverKept() {
    auto kept = std::move(g_kept);
    g_kept.clear();
    for (auto& k : kept)
        if (k.target)
            QCoreApplication::sendEvent(k.target, k.event.get());
}

void InputGate::waitWithoutInput(int ms) {
    if (ms <= 0)
        return;
    InputGate& gate = install();
    TimerHold hold;
    ++g_holdDepth;
    {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Input the window system still holds comes in now, kept like the rest.
    QCoreApplication::processEvents();
    --g_holdDepth;
    if (g_holdDepth == 0)
        gate.deliverKept();
    // The hold ends here: timers due meanwhile fire after the input.
}

}  // namespace pim
