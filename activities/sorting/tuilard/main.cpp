// Tuilard: the dominoes of the Pimelo suite.
#include "game.h"
#include "gamewindow.h"
#include "menuwindow.h"

// Starts the tuilard activity with its presentation picture and version text; at start-up it
// registers the pictures and installs the factories that make this activity's menu and game
// windows.
int main(int, char** argv) {
    pim::PresentationWindow::Texts texts;
    texts.picture = tuilard::dominoPicture();
    texts.version = QStringLiteral("Version 2004 pour Windows");
    return pim::runActivity(argv[0], QStringLiteral("tuilard"), [] {
        tuilard::registerPictures();
        pim::app().makeMenuWindow = [] { return new tuilard::MenuWindow; };
        pim::app().makeGameWindow = [] { return new tuilard::GameWindow; };
    }, texts);
}
