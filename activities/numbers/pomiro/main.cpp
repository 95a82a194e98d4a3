// Pomiro: the quantities program of the Pimelo suite.
#include "countwindow.h"
#include "digitwindow.h"
#include "game.h"
#include "menuwindow.h"

int main(int, char** argv) {
    pim::PresentationWindow::Texts texts;
    texts.version = pomiro::versionText();
    texts.picture = pomiro::menuPicture(pomiro::CountingGame);
    // The callback stores the factories the shell uses to open the menu and the game windows;
    // makeGameWindow picks its class from settings().game.
    return pim::runActivity(argv[0], QStringLiteral("pomiro"), [] {
        pomiro::registerPictures();
        pim::app().makeMenuWindow = [] { return new pomiro::MenuWindow; };
        pim::app().makeGameWindow = pomiro::makeGameWindow;
    }, texts);
}
