// Mirolet: the mirror letters p, b, q and d, of the Pimelo suite.
#include "gamewindow.h"
#include "menuwindow.h"

int main(int, char** argv) {
    return pim::runActivity(argv[0], QStringLiteral("mirolet"), [] {
        mirolet::registerPictures();
        pim::app().makeMenuWindow = [] { return new mirolet::MenuWindow; };
        pim::app().makeGameWindow = [] { return new mirolet::GameWindow; };
    });
}
