// Carabo: the picture lottos of the Pimelo suite.
#include "gamewindow.h"
#include "menuwindow.h"
#include "pictures.h"

int main(int, char** argv) {
    pim::PresentationWindow::Texts texts;
    // Item 7 of the picture bank is the presentation picture; registerPictures gives every bank
    // name its painter in the setup lambda.
    texts.picture = carabo::bankPicture(7);
    return pim::runActivity(argv[0], QStringLiteral("carabo"), [] {
        carabo::registerPictures();
        pim::app().makeMenuWindow = [] { return new carabo::MenuWindow; };
        pim::app().makeGameWindow = [] { return carabo::makeGameWindow(); };
    }, texts);
}
