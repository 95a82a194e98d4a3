// Perlino: the counting-with-dice program of the Pimelo suite.
#include "game.h"
#include "gamewindow.h"
#include "menuwindow.h"

// Builds the presentation texts (version and mouse picture), then runs the activity named
// "perlino" with a setup step that registers the pictures and sets the factories that create
// Perlino's menu and game windows; main returns what pim::runActivity returns.
int main(int, char** argv) {
    pim::PresentationWindow::Texts texts;
    texts.version = perlino::versionText();
    texts.picture = perlino::mousePicture();
    return pim::runActivity(argv[0], QStringLiteral("perlino"), [] {
        perlino::registerPictures();
        pim::app().makeMenuWindow = [] { return new perlino::MenuWindow; };
        pim::app().makeGameWindow = [] { return new perlino::GameWindow; };
    }, texts);
}
