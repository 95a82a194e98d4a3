// Livrano: the reading workshop of the Pimelo suite.
#include "gamewindow.h"
#include "letterwindow.h"
#include "menuwindow.h"
#include "tilewindow.h"

// Runs the livrano activity. Its setup registers the pictures and installs the window factories;
// makeExerciseWindow picks the game window class from workshop().kind.
int main(int, char** argv) {
    return pim::runActivity(argv[0], QStringLiteral("livrano"), [] {
        livrano::registerPictures();
        pim::app().makeMenuWindow = [] { return new livrano::WorkshopMenuWindow; };
        pim::app().makeGameWindow = [] { return livrano::makeExerciseWindow(); };
    });
}
