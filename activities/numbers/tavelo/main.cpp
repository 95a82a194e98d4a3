// Tavelo: the numbers program of the Pimelo suite (discovering numbers, sequences, ordering, the number
// between two others, numbering the cars).
#include "game.h"
#include "menuwindow.h"
#include "windows.h"

int main(int, char** argv) {
    pim::PresentationWindow::Texts texts;
    texts.picture = tavelo::kCar;
    return pim::runActivity(argv[0], QStringLiteral("tavelo"), [] {
        tavelo::registerPictures();
        tavelo::resetState();
        pim::app().makeMenuWindow = [] { return new tavelo::MenuWindow; };
        pim::app().makeGameWindow = [] { return tavelo::makeGameWindow(); };
    }, texts);
}
