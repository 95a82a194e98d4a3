// The fixture of an activity's tests: the doubles of PimTest, the program's state and window factories,
// its pictures, and the small tools every activity's tests use to find and play its windows.
#pragma once

#include "doubles.h"
#include "inputgate.h"
#include "shell/gamewindow.h"
#include "windowtimer.h"

#include <QApplication>
#include <QMainWindow>
#include <QWidget>
#include <functional>

namespace pim::test {

// The visible window of type W, top-level or held in a frame window, or null.
template <class W>
W* findWindow() {
    for (QWidget* w : QApplication::allWidgets())
        if (auto* x = qobject_cast<W*>(w); x && x->isVisible() && (x->isWindow() || x->property(kHostedWindow).toBool()))
            return x;
    return nullptr;
}

// Fires the active timers of a window, one at a time in the order they were made, until none is
// active, until() says so, or max ticks were fired. Returns the ticks fired: the loop of a driven game.
int fireTimers(QObject* window, int max = 1000, const std::function<bool()>& until = {});
// Whether any game timer of the window runs (the ear's timer aside).
bool gameTimersActive(const GameWindow* window);
// Runs the events waiting, then deletes the windows closed meanwhile.
inline void settle() {
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
// The captions of the visible items of a window's menu bar.
QStringList barCaptions(const QMainWindow* window);

class ActivityTest : public PimTest {
protected:
    struct Program {
        QString key;
        std::function<QWidget*()> menu;
        std::function<QWidget*()> game;
        std::function<void()> pictures;   // registers the program's pictures
    };
    explicit ActivityTest(Program program) : m_program(std::move(program)) {}
    void SetUp() override;
    // The hand-off file of the temporary installation folder.
    QString iniPath() const;
    // The lines of the last document printed; none when nothing was printed.
    QStringList printedLines() const {
        return printer.documents().empty() ? QStringList() : printer.documents().back().lines();
    }
private:
    Program m_program;
};

}  // namespace pim::test
