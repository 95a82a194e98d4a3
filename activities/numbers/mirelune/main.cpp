// Mirelune: the pre-number program of the Pimelo suite (enumerate, memorise a quantity, memorise a
// position, collections).
#include "game.h"
#include "gamewindows.h"
#include "menuwindow.h"

int main(int, char** argv) {
    pim::PresentationWindow::Texts texts;
    texts.version = QStringLiteral("Version 1.0.0");
    texts.author = {QStringLiteral("Windows")};
    texts.picture = mirelune::kPresentation;
    texts.warning = QStringLiteral("Avertissement : Définition d'écran minimale 800 X 600");
    return pim::runActivity(argv[0], QStringLiteral("mirelune"), [] {
        mirelune::registerPictures();
        mirelune::resetState();
        pim::app().makeMenuWindow = [] { return new mirelune::MenuWindow; };
        pim::app().makeGameWindow = [] { return mirelune::makeGameWindow(); };
    }, texts);
}
