// Suivelo, the evaluation manager: pupil lists and the evaluation files of the activities.
#include "managerwindow.h"
#include "questions.h"

#include "appstate.h"
#include "ecran.h"
#include "shell/shell.h"

#include <QApplication>

int main(int, char** argv) {
    // No command line is read.
    static int argc = 1;
    static char* args[] = {argv[0], nullptr};
    QApplication application(argc, args);
    pim::setupProgram(QStringLiteral("suivelo"));
    pim::app().program.title = QStringLiteral("Suivelo");
    // Escape on a Yes/No question cancels it rather than answering No.
    static suivelo::CancellableQuestions questions(*pim::services().dialogs);
    pim::Services mine;
    mine.dialogs = &questions;
    pim::installServices(mine);
    // The manager's one window, by the same factory the frame opens a menu window with.
    pim::app().makeMenuWindow = [] {
        auto* window = new suivelo::ManagerWindow;
        window->load();
        return window;
    };
    pim::openMenuWindow();
    return application.exec();
}
