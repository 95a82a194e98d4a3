// The first window of an activity: title, picture, version and author; it opens the menu after 4 s.
#pragma once

#include "shellwindow.h"
#include "windowtimer.h"

#include <QStringList>

namespace pim {

class PresentationWindow : public ShellWindow {
    Q_OBJECT
public:
    struct Texts {
        QString version = QStringLiteral("Version 2004 / 32bits");
        QStringList author = {QStringLiteral("Pimelo — logiciels éducatifs pour l'école maternelle"),
                              QStringLiteral("et le début de l'école élémentaire")};
        QString picture = QStringLiteral("logo");
        bool adapt = true;   // screen adaptation of this window
        QString warning;     // a warning line in white on red under the author (none when empty)
    };
    explicit PresentationWindow(const Texts& texts);
    PresentationWindow() : PresentationWindow(Texts{}) {}
    void load();
    WindowTimer* timer() const { return m_timer; }
private:
    void timerFired();
    Texts m_texts;
    WindowTimer* m_timer;
};

}  // namespace pim
