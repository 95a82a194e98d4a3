// Sillaro: the visual scanning game of the Pimelo suite.
#include "game.h"
#include "gamewindow.h"
#include "menuwindow.h"

// Runs the activity named sillaro with its presentation texts; the setup callback registers the
// pictures and gives the shell its menu and game window factories.
int main(int, char** argv) {
    pim::PresentationWindow::Texts texts;
    texts.version = QStringLiteral("Version 4.0a / 32bits");
    texts.picture = sillaro::logoPicture();
    return pim::runActivity(argv[0], QStringLiteral("sillaro"), [] {
        sillaro::registerPictures();
        pim::app().makeMenuWindow = [] { return new sillaro::MenuWindow; };
        pim::app().makeGameWindow = [] { return new sillaro::GameWindow; };
    }, texts);
}
