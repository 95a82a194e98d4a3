// The child's input in its true order. While a sound plays with waiting, the window takes no input:
// what the child types or clicks meanwhile is kept, then delivered when the sound ends, before any
// window timer that came due meanwhile fires. A window closed meanwhile (its close box) closes when the
// sound ends, and no window is destroyed during a wait, so the code waiting for the sound never runs
// on a destroyed window.
// A held key answers once, whether the window system marks its repeats or sends them as a release
// and a press with the same time stamp (X11): repeats of character keys reach only text fields, and a
// held Return validates a text field once.
// Buttons of a game window take no keyboard focus (their Alt+letter mnemonics still work), so that
// Space or Return on a game window never presses a button, shown or hidden.
// A menu shortcut works whatever control has the focus: a text field does not keep Ctrl+E or Ctrl+Q
// for its own editing when the window's menu has that shortcut.
#pragma once

#include <QObject>

class QKeyEvent;
class QWidget;

namespace pim {

// A window with this property set is a game window: its buttons take no keyboard focus.
inline constexpr char kGameWindow[] = "pimGameWindow";
// A button of a game window with this property set keeps the keyboard focus policy it was given.
inline constexpr char kKeyboardRole[] = "pimKeyboardRole";
// A window held inside a frame window (a child widget that is a window of the program all the same).
inline constexpr char kHostedWindow[] = "pimHostedWindow";

class InputGate : public QObject {
    Q_OBJECT
public:
    // The one gate of the application, installed on first use.
    static InputGate& install();

    // Waits ms milliseconds in a local loop: input is kept and window timers are held, then the input
    // kept is delivered, then the timers due fire once.
    static void waitWithoutInput(int ms);
    // True while a wait holds the input.
    static bool holding();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    // A press or release of a held key, marked as such or paired by time stamp. Records releases.
    static bool isRepeat(const QKeyEvent* e);

private:
    InputGate() = default;
    static void keepFocusOffButton(QWidget* w);
    void deliverKept();
};

}  // namespace pim
