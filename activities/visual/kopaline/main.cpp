// Kopaline: rhythms and sequences of coloured shapes, of the Pimelo suite.
#include "gamewindow.h"
#include "menuwindow.h"

int main(int, char** argv) {
    return pim::runActivity(argv[0], QStringLiteral("kopaline"), [] {
        kopaline::registerPictures();
        pim::app().makeMenuWindow = [] { return new kopaline::MenuWindow; };
        pim::app().makeGameWindow = [] { return new kopaline::GameWindow; };
    });
}
