// Ouinon: negation and affirmation with the coloured windows of five buildings, of the Pimelo suite.
#include "gamewindow.h"
#include "menuwindow.h"

int main(int, char** argv) {
    return pim::runActivity(argv[0], QStringLiteral("ouinon"), [] {
        ouinon::registerPictures();
        pim::app().makeMenuWindow = [] { return new ouinon::MenuWindow; };
        pim::app().makeGameWindow = [] { return new ouinon::GameWindow; };
    });
}
