// Pistelle: the program's start, its windows by role and its presentation texts.
#include "game.h"
#include "gamewindow.h"
#include "menuwindow.h"
#include "shell/shell.h"

// The setup lambda tells the shell how to build this program's menu and game windows. The texts
// give the presentation window its version, author lines and picture.
int main(int, char** argv) {
    pim::PresentationWindow::Texts texts;
    texts.version = pistelle::versionText();
    texts.author = pistelle::authorLines();
    texts.picture = QStringLiteral("ballon_baudruche");
    return pim::runActivity(argv[0], QStringLiteral("pistelle"),
                            [] {
                                pim::app().makeMenuWindow = [] { return new pistelle::MenuWindow; };
                                pim::app().makeGameWindow = [] { return new pistelle::GameWindow; };
                            },
                            texts);
}
