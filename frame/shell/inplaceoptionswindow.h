// A settings window shown maximised in place of the menu it hides: its frame and buttons in the middle
// of the design screen, rescaled to the real one. However it closes, the menu comes back first, so
// that closing it never ends the program; "&OK" with tracking on then opens the game instead.
#pragma once

#include "optionswindow.h"

#include <QPointer>

namespace pim {

class InPlaceOptionsWindow : public OptionsWindow {
    Q_OBJECT
public:
    InPlaceOptionsWindow(SettingsKind kind, MenuWindow* menu);
    void loadMaximised();
protected:
    void closeEvent(QCloseEvent* e) override;
private:
    QPointer<MenuWindow> m_hiddenMenu;
};

}  // namespace pim
