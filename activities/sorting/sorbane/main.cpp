// Sorbane: the sorting workshop of the Pimelo suite. Its windows live inside one frame window.
#include "ecran.h"
#include "game.h"
#include "menuwindow.h"
#include "sortwindow.h"
#include "workshopframe.h"

int main(int, char** argv) {
    pim::PresentationWindow::Texts texts;
    texts.picture = sorbane::bankPicture(3);
    return pim::runActivity(argv[0], QStringLiteral("sorbane"), [] {
        sorbane::registerPictures();
        pim::app().makeMenuWindow = [] { return new sorbane::MenuWindow; };
        pim::app().makeGameWindow = [] { return new sorbane::SortWindow; };
        // The frame shows at once, "Bonjour" in its strip, under the presentation window.
        sorbane::WorkshopFrame::install();
        pim::showMaximizedOnScreen(sorbane::WorkshopFrame::instance());
    }, texts);
}
