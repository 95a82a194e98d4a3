// Tassino: building a collection, the program of the Pimelo suite.
#include "game.h"
#include "gamewindow.h"
#include "menuwindow.h"

int main(int, char** argv) {
    pim::PresentationWindow::Texts texts;
    texts.version = tassino::versionText();
    texts.picture = tassino::logoPicture();
    return pim::runActivity(argv[0], QStringLiteral("tassino"), [] {
        tassino::registerPictures();
        pim::app().makeMenuWindow = [] { return new tassino::MenuWindow; };
        pim::app().makeGameWindow = [] { return new tassino::GameWindow; };
    }, texts);
}
