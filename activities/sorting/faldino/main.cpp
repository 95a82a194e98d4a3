// Faldino: the odd-one-out game of the Pimelo suite.
#include "game.h"
#include "menuwindow.h"
#include "oddletterwindow.h"
#include "oddpicturewindow.h"

// Starts the activity: the presentation texts get a version caption and the moon picture, and
// runActivity receives a setup callback that registers the pictures and installs the menu and game
// window factories.
int main(int, char** argv) {
    pim::PresentationWindow::Texts texts;
    texts.version = QStringLiteral("Version 2004 - 32bits pour Windows");
    texts.picture = faldino::moonPicture();
    return pim::runActivity(argv[0], QStringLiteral("faldino"), [] {
        faldino::registerPictures();
        pim::app().makeMenuWindow = [] { return new faldino::MenuWindow; };
        pim::app().makeGameWindow = faldino::makeGameWindow;
    }, texts);
}
