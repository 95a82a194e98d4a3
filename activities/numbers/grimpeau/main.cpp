// Grimpeau: the lift game of the Pimelo suite.
#include "game.h"
#include "gamewindow.h"
#include "menuwindow.h"

int main(int, char** argv) {
    pim::PresentationWindow::Texts texts;
    texts.picture = grimpeau::liftPicture();
    texts.adapt = false;   // the presentation keeps its design size
    return pim::runActivity(argv[0], QStringLiteral("grimpeau"), [] {
        grimpeau::registerPictures();
        pim::app().makeMenuWindow = [] { return new grimpeau::MenuWindow; };
        pim::app().makeGameWindow = [] { return new grimpeau::GameWindow; };
    }, texts);
}
