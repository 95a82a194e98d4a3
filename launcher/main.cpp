// vestibo: the splash window, then the start window of the suite.
#include "splashwindow.h"
#include "startwindow.h"

#include <QApplication>

int main(int, char** argv) {
    // No command line is read.
    static int argc = 1;
    static char* args[] = {argv[0], nullptr};
    QApplication application(argc, args);
    pim::setupProgram(QStringLiteral("vestibo"));
    pim::app().program.title = vestibo::launcherTitle();
    pim::app().makeMenuWindow = [] {
        auto* start = new vestibo::StartWindow;
        start->load();
        return start;
    };
    auto* splash = new vestibo::SplashWindow;
    splash->load();
    return application.exec();
}
