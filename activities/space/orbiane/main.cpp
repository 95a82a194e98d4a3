// Orbiane: the space workshop, position words on a grid of pictures, of the Pimelo suite.
#include "gamewindow.h"
#include "menuwindow.h"

int main(int, char** argv) {
    return pim::runActivity(argv[0], QStringLiteral("orbiane"), [] {
        orbiane::registerPictures();
        pim::app().makeMenuWindow = [] { return new orbiane::MenuWindow; };
        pim::app().makeGameWindow = [] { return new orbiane::GameWindow; };
    });
}
