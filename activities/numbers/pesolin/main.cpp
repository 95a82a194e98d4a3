// Pesolin: comparing collections, a number activity of the Pimelo suite.
#include "game.h"
#include "gamewindow.h"
#include "menuwindow.h"

int main(int, char** argv) {
    pim::PresentationWindow::Texts texts;
    texts.picture = pesolin::notionPicture(pesolin::Autant);
    return pim::runActivity(argv[0], QStringLiteral("pesolin"), [] {
        pesolin::registerPictures();
        pim::app().makeMenuWindow = [] { return new pesolin::MenuWindow; };
        pim::app().makeGameWindow = [] { return new pesolin::GameWindow; };
    }, texts);
}
