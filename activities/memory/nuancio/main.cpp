// Nuancio: visual discrimination, a memory and listening activity of the Pimelo suite.
#include "aboutwindow.h"
#include "gamewindow.h"
#include "menuwindow.h"
#include "symbols.h"

#include <QApplication>

// The start of an activity, with the program's own presentation window (its warning in white on red).
int main(int, char** argv) {
    static int argc = 1;
    static char* args[] = {argv[0], nullptr};
    QApplication application(argc, args);
    pim::setupProgram(QStringLiteral("nuancio"));
    nuancio::registerPictures();
    pim::app().makeMenuWindow = [] { return new nuancio::MenuWindow; };
    pim::app().makeGameWindow = [] { return nuancio::makeGameWindow(); };
    nuancio::makePresentationWindow()->load();
    return application.exec();
}
