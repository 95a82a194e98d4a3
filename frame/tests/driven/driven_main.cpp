// The main of a driven test: starts the program's own main with a start hook that runs the tests
// inside its event loop, then ends the program with their result.
#include "driven.h"

#include "shell/shell.h"
#include "windowtimer.h"

#include <QApplication>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace pim::driven {

AppState& startState() {
    static AppState state;
    return state;
}

bool isActivity() { return !programInfo(QString::fromUtf8(pimDrivenKey)).key.isEmpty(); }

}  // namespace pim::driven

namespace {
// The tests start from the program's own event loop, once its main has reached it: never inside an
// event processing of its start (showing a first window may process events).
void startWhenTheProgramRuns() {
    QTimer::singleShot(0, qApp, [] {
        if (QThread::currentThread()->loopLevel() != 1) {
            startWhenTheProgramRuns();
            return;
        }
        pim::driven::startState() = pim::app();
        // The shell's contract is the activities'; the other programs take the random input only, whatever
        // filter was given.
        if (!pim::driven::isActivity()) {
            const std::string given = GTEST_FLAG_GET(filter);
            const std::string positive = given.substr(0, given.find('-'));
            const std::string negative = given.find('-') == std::string::npos ? std::string() : given.substr(given.find('-') + 1);
            GTEST_FLAG_SET(filter, (positive == "*" ? std::string("Monkey.*") : positive) + "-Contract.*" +
                                       (negative.empty() ? std::string() : ":" + negative));
        }
        QCoreApplication::exit(RUN_ALL_TESTS());
    });
}
}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    pim::setStartHook([] {
        QGuiApplication::setQuitOnLastWindowClosed(false);
        pim::WindowTimer::setManualMode(true);
        startWhenTheProgramRuns();
    });
    return pimProgramMain(argc, argv);
}
