// Sorbane: the sorting workshop of the Pimelo suite.
#include "game.h"
#include "menuwindow.h"
#include "sortwindow.h"

int main(int, char** argv) {
    pim::PresentationWindow::Texts texts;
    texts.picture = sorbane::bankPicture(3);
    return pim::runActivity(argv[0], QStringLiteral("sorbane"), [] {
        sorbane::registerPictures();
        pim::app().makeMenuWindow = [] { return new sorbane::MenuWindow; };
        pim::app().makeGameWindow = [] { return new sorbane::SortWindow; };
    }, texts);
}
