// Eculane: the sound lotto of the Pimelo suite.
#include "game.h"
#include "gamewindow.h"
#include "menuwindow.h"

// Runs the shared activity shell with the ear picture; its setup registers the bank pictures and
// installs this activity's menu and game window factories.
int main(int, char** argv) {
    pim::PresentationWindow::Texts texts;
    texts.picture = QStringLiteral("oreille");
    return pim::runActivity(argv[0], QStringLiteral("eculane"), [] {
        eculane::registerPictures();
        pim::app().makeMenuWindow = [] { return new eculane::MenuWindow; };
        pim::app().makeGameWindow = [] { return new eculane::GameWindow; };
    }, texts);
}
