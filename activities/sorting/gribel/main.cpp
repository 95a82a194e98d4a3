// Gribel: the sorting game of the Pimelo suite.
#include "game.h"
#include "gamewindow.h"
#include "menuwindow.h"

// Hands pim::runActivity a setup callback that registers the picture bank and the two window
// factories, along with the presentation texts.
int main(int, char** argv) {
    pim::PresentationWindow::Texts texts;
    texts.picture = gribel::bankPicture(gribel::kRoofPicture + 3);
    return pim::runActivity(argv[0], QStringLiteral("gribel"), [] {
        gribel::registerPictures();
        pim::app().makeMenuWindow = [] { return new gribel::MenuWindow; };
        pim::app().makeGameWindow = [] { return new gribel::GameWindow; };
    }, texts);
}
