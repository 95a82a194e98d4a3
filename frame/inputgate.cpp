#include "inputgate.h"

#include "windowtimer.h"

#include <QAbstractButton>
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

// Input kept during a wait: an event for its target, or a window's close (close box, Alt+F4).
struct KeptInput {
    QPointer<QObject> target;
    std::unique_ptr<QEvent> event;   // null: close the target window
};
std::vector<KeptInput> g_kept;
// Windows whose deletion came due during a wait: deleted once it is over.
std::vector<QPointer<QObject>> g_deleteAfterWait;

// The last key released by the window system: under X11 a held key comes as releases and presses
// with the same time stamp, most of them not marked as repeats.
struct Release {
    int key = 0;
    quint64 timestamp = 0;
    bool valid = false;
};
Release g_lastRelease;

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

bool isEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

bool isTextInput(QObject* o) {
    return qobject_cast<QLineEdit*>(o) || qobject_cast<QTextEdit*>(o) || qobject_cast<QPlainTextEdit*>(o) ||
           qobject_cast<QAbstractSpinBox*>(o) || qobject_cast<QComboBox*>(o);
}

// A window of the program: a top-level window, or one held inside the program's frame window.
bool isProgramWindow(const QWidget* w) { return w->isWindow() || w->property(kHostedWindow).toBool(); }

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
    if (g_holdDepth > 0 && watched->isWidgetType() && isProgramWindow(static_cast<QWidget*>(watched))) {
        if (t == QEvent::Close) {
            // Closed while a sound holds it: closed when the sound ends, in order with the input, so
            // that the code waiting for the sound never runs on a destroyed window.
            g_kept.push_back({watched, nullptr});
            event->ignore();
            return true;
        }
        if (t == QEvent::DeferredDelete) {
            g_deleteAfterWait.emplace_back(watched);
            return true;
        }
    }
    if (t == QEvent::Polish && watched->isWidgetType())
        keepFocusOffButton(static_cast<QWidget*>(watched));
    if (!isUserInput(t) || !watched->isWidgetType())
        return false;
    if ((t == QEvent::KeyPress || t == QEvent::KeyRelease) && isRepeat(static_cast<QKeyEvent*>(event)) &&
        (!isTextInput(watched) || isEnterKey(static_cast<QKeyEvent*>(event)->key())))
        return true;   // a held key answers once; a held Return validates a text field once
    if (g_holdDepth > 0) {
        g_kept.push_back({watched, std::unique_ptr<QEvent>(event->clone())});
        return true;
    }
    return false;
}

bool InputGate::isRepeat(const QKeyEvent* e) {
    if (e->isAutoRepeat())
        return true;
    // Only the window system's own events (they carry a scan code) are paired this way.
    const bool native = e->nativeScanCode() != 0 && e->timestamp() != 0;
    if (!native)
        return false;
    if (e->type() == QEvent::KeyRelease) {
        g_lastRelease = {e->key(), e->timestamp(), true};
        return false;
    }
    return g_lastRelease.valid && g_lastRelease.key == e->key() && g_lastRelease.timestamp == e->timestamp();
}

void InputGate::keepFocusOffButton(QWidget* w) {
    auto* button = qobject_cast<QAbstractButton*>(w);
    if (!button || button->property(kKeyboardRole).toBool())
        return;
    // The game window may be held inside a frame window: it is the nearest window of the program.
    for (QWidget* p = button->parentWidget(); p; p = p->parentWidget())
        if (isProgramWindow(p)) {
            if (p->property(kGameWindow).toBool())
                button->setFocusPolicy(Qt::NoFocus);
            return;
        }
}

void InputGate::deliverKept() {
    auto kept = std::move(g_kept);
    g_kept.clear();
    for (auto& k : kept) {
        if (!k.target)
            continue;
        if (k.event)
            QCoreApplication::sendEvent(k.target, k.event.get());
        else
            static_cast<QWidget*>(k.target.data())->close();
    }
    auto deletions = std::move(g_deleteAfterWait);
    g_deleteAfterWait.clear();
    for (auto& d : deletions)
        if (d)
            d->deleteLater();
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
