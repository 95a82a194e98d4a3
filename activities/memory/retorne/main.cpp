// Retorne: the game of pairs of the Pimelo suite.
#include "game.h"
#include "gamewindow.h"
#include "menuwindow.h"

int main(int, char** argv) {
    pim::PresentationWindow::Texts texts;
    // The presentation picture is bank picture 8, the last of the drawings set.
    texts.picture = retorne::bankPicture(retorne::Drawings + 8);
    return pim::runActivity(argv[0], QStringLiteral("retorne"), [] {
        // Within the setup, the pictures are registered first, then the shell gets its two window
        // factories.
        retorne::registerPictures();
        pim::app().makeMenuWindow = [] { return new retorne::MenuWindow; };
        pim::app().makeGameWindow = [] { return new retorne::GameWindow; };
    }, texts);
}
