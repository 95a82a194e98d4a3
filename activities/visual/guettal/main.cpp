// Guettal: the visual attention games of the Pimelo suite.
#include "game.h"
#include "gamewindow.h"
#include "menuwindow.h"

// Starts the activity named "guettal" with a presentation screen showing its version and drawing
// 2, and registers the pictures and the makers of its menu and game windows.
int main(int, char** argv) {
    pim::PresentationWindow::Texts texts;
    texts.version = QStringLiteral("Version 4.0 32bits");
    texts.picture = guettal::drawingPicture(2);
    return pim::runActivity(argv[0], QStringLiteral("guettal"), [] {
        guettal::registerPictures();
        pim::app().makeMenuWindow = [] { return new guettal::MenuWindow; };
        pim::app().makeGameWindow = [] { return new guettal::GameWindow; };
    }, texts);
}
