// Raisona: the colour order logic game of the Pimelo suite.
#include "game.h"
#include "gamewindow.h"
#include "menuwindow.h"

int main(int, char** argv) {
    pim::PresentationWindow::Texts texts;
    texts.version = raisona::versionText();
    texts.picture = raisona::rocketPicture();
    return pim::runActivity(argv[0], QStringLiteral("raisona"), [] {
        raisona::registerPictures();
        pim::app().makeMenuWindow = [] { return new raisona::MenuWindow; };
        pim::app().makeGameWindow = [] { return new raisona::GameWindow; };
    }, texts);
}
