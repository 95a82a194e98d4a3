// Nuancio: visual discrimination, a memory and listening activity of the Pimelo suite.
#include "aboutwindow.h"
#include "gamewindow.h"
#include "menuwindow.h"
#include "symbols.h"

int main(int, char** argv) {
    return pim::runActivity(argv[0], QStringLiteral("nuancio"), [] {
        nuancio::registerPictures();
        pim::app().makeMenuWindow = [] { return new nuancio::MenuWindow; };
        pim::app().makeGameWindow = [] { return nuancio::makeGameWindow(); };
    }, nuancio::presentationTexts());
}
