// Ouinon's menu window: the three exercises side by side; its settings item asks whether a printer
// is used instead of opening a settings window.
#pragma once

#include "shell/shell.h"

#include <QPushButton>
#include <array>

namespace ouinon {

class MenuWindow : public pim::MenuWindow {
    Q_OBJECT
public:
    MenuWindow();
    // "Affirmation", "Négation", "Ouinon", left to right.
    QPushButton* exerciseButton(int exercise) const { return m_buttons[size_t(exercise)]; }
    void chooseExercise(int exercise);
    // "&Paramétrer le jeu": the printer question; 6 for Yes, 7 for No.
    void openOptions() override;
    // The rules open beside the menu without holding it.
    void openRules(pim::RulesMode mode) override;

protected:
    pim::RulesContent rulesContent(pim::RulesMode mode) const override;

private:
    std::array<QPushButton*, 3> m_buttons{};
};

}  // namespace ouinon
