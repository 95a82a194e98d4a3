// Nuancio: visual discrimination, a memory and listening activity of the Pimelo suite.
#include "aboutwindow.h"
#include "gamewindow.h"
#include "menuwindow.h"
#include "symbols.h"

int main(int, char** argv) {
    pim::PresentationWindow::Texts texts;
    texts.version = nuancio::versionText();
    texts.author = {QStringLiteral("Windows"),
                    QStringLiteral("Avertissement : Définition d'écran minimale 800 X 600")};
    texts.picture = QStringLiteral("nuancio:symbole:14");
    return pim::runActivity(argv[0], QStringLiteral("nuancio"), [] {
        nuancio::registerPictures();
        pim::app().makeMenuWindow = [] { return new nuancio::MenuWindow; };
        pim::app().makeGameWindow = [] { return nuancio::makeGameWindow(); };
    }, texts);
}
