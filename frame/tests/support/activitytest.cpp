/*
 * Helpers that drive an activity's windows under manual timers, and the fixture setup that
 * prepares one program before its tests. fireTimers is the loop of a driven game, and SetUp chains
 * onto PimTest's setup.
 */
#include "activitytest.h"

#include "appstate.h"

#include <QAction>
#include <QMenuBar>
#include <QPointer>

namespace pim::test {

int fireTimers(QObject* window, int max, const std::function<bool()>& until) {
    // A fired timer may close and delete the window; the guard then turns null and ends the loop
    // instead of touching a dead object.
    QPointer<QObject> guard(window);
    int fired = 0;
    while (guard && fired < max && !(until && until())) {
        WindowTimer* due = nullptr;
        for (WindowTimer* t : guard->findChildren<WindowTimer*>())
            if (t->isActive()) {
                due = t;
                break;
            }
        if (!due)
            break;
        due->fire();
        ++fired;
    }
    return fired;
}

bool gameTimersActive(const GameWindow* window) {
    for (WindowTimer* t : window->findChildren<WindowTimer*>())
        if (t != window->minson() && t->isActive())
            return true;
    return false;
}

QStringList barCaptions(const QMainWindow* window) {
    QStringList out;
    for (QAction* a : window->menuBar()->actions())
        if (a->isVisible())
            out << a->text();
    return out;
}

void ActivityTest::SetUp() {
    PimTest::SetUp();
    initProgram(m_program.key);
    if (m_program.pictures)
        m_program.pictures();
    // The factories are set last, on the state that initProgram and the pictures just prepared.
    app().makeMenuWindow = m_program.menu;
    app().makeGameWindow = m_program.game;
}

QString ActivityTest::iniPath() const { return app().installDir + QStringLiteral("/pim.ini"); }

}  // namespace pim::test
