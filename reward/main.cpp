// felicio: the reward an activity starts after a fully won game. It reads the record the activity left
// in pim.ini and congratulates the child.
#include "reward.h"
#include "rewardwindow.h"

#include "appstate.h"
#include "ecran.h"
#include "shell/shell.h"

#include <QApplication>

int main(int, char** argv) {
    static int argc = 1;   // no command line is read
    static char* args[] = {argv[0], nullptr};
    QApplication application(argc, args);
    pim::setupProgram(QStringLiteral("felicio"));
    pim::app().program.title = QStringLiteral("Felicio");
    pim::app().program.soundFolder = QStringLiteral("sonfeli");

    felicio::RewardWindow window(felicio::readRecord());
    pim::showMaximizedOnScreen(&window);
    return application.exec();
}
