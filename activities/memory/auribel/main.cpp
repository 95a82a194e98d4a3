// Auribel: the auditory memory workshop of the Pimelo suite.
#include "game.h"
#include "gamewindow.h"
#include "menuwindow.h"

int main(int, char** argv) {
    pim::PresentationWindow::Texts texts;
    texts.picture = auribel::ear();
    return pim::runActivity(argv[0], QStringLiteral("auribel"), [] {
        auribel::registerPictures();
        pim::app().makeMenuWindow = [] { return new auribel::MenuWindow; };
        pim::app().makeGameWindow = [] { return new auribel::GameWindow; };
    }, texts);
}
