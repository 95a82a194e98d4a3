// Vermeline: recognising colours, of the Pimelo suite.
#include "askedwindow.h"
#include "game.h"
#include "menuwindow.h"
#include "shownwindow.h"

int main(int, char** argv) {
    return pim::runActivity(argv[0], QStringLiteral("vermeline"), [] {
        vermeline::registerPictures();
        pim::app().makeMenuWindow = [] { return new vermeline::MenuWindow; };
        // The window is chosen when it is created. Only settings().game == 1 gives the
        // asked-colour window, while 0 and the initial -1 both give the shown-colour window.
        pim::app().makeGameWindow = []() -> QWidget* {
            if (vermeline::settings().game == 1)
                return new vermeline::AskedColourWindow;
            return new vermeline::ShownColourWindow;
        };
    });
}
