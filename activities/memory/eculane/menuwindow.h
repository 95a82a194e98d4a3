// Eculane's menu window: the three games.
#pragma once

#include "shell/shell.h"

namespace eculane {

class MenuWindow : public pim::MenuWindow {
    Q_OBJECT
public:
    MenuWindow();
    void chooseGame(int game);
protected:
    pim::RulesContent rulesContent(pim::RulesMode mode) const override;
};

}  // namespace eculane
