// Tablino: the mental arithmetic program of the Pimelo suite.
#include "game.h"
#include "gamewindow.h"
#include "menuwindow.h"

// The presentation texts are set before runActivity. The callback registers the pictures and the
// factories for Tablino's menu and game windows.
int main(int, char** argv) {
    pim::PresentationWindow::Texts texts;
    texts.version = QStringLiteral("Version 4.0");
    texts.picture = tablino::logoPicture();
    return pim::runActivity(argv[0], QStringLiteral("tablino"), [] {
        tablino::registerPictures();
        pim::app().makeMenuWindow = [] { return new tablino::MenuWindow; };
        pim::app().makeGameWindow = [] { return new tablino::GameWindow; };
    }, texts);
}
