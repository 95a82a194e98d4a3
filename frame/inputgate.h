// The child's input in its true order. While a sound plays with waiting, the window takes no input:
// what the child types or clicks meanwhile is kept, then delivered when the sound ends, before any
// window timer that came due meanwhile fires. An auto-repeated key (a key held down) never answers a
// turn: repeats reach only text fields. A menu shortcut works whatever control has the focus: a text
// field does not keep Ctrl+E or Ctrl+Q for its own editing when the window's menu has that shortcut.
#pragma once

#include <QObject>

namespace pim {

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

private:
    InputGate() = default;
    void deliverKept();
};

}  // namespace pim
