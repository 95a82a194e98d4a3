// Tiravent: the movements workshop of the Pimelo suite.
#include "game.h"
#include "gamewindow.h"
#include "menuwindow.h"

// runActivity receives a setup callback that registers the pictures and the menu and game window
// factories; texts carries the version and the presentation picture.
int main(int, char** argv) {
    pim::PresentationWindow::Texts texts;
    texts.version = tiravent::versionText();
    texts.picture = tiravent::pictureName(tiravent::Picture::Character);
    return pim::runActivity(argv[0], QStringLiteral("tiravent"), [] {
        tiravent::registerPictures();
        pim::app().makeMenuWindow = [] { return new tiravent::MenuWindow; };
        pim::app().makeGameWindow = [] { return new tiravent::GameWindow; };
    }, texts);
}
