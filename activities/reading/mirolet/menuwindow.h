// Mirolet's menu window: the game ("&Lettre", "&Mot"), then the display time, guided by the label
// Etiquette1; in tracking mode the label starts a game.
#pragma once

#include "shell/shell.h"

#include <QPushButton>
#include <array>

namespace mirolet {

class MenuWindow : public pim::MenuWindow {
    Q_OBJECT
public:
    MenuWindow();

    enum class Step { Game, Display };
    Step step() const { return m_step; }
    pim::ClickLabel* label() const { return heading(); }
    QPushButton* typeButton(int i) const { return m_types[size_t(i)]; }
    QPushButton* displayButton(int i) const { return m_displays[size_t(i)]; }

    void chooseType(int type);
    void chooseDisplay(int display);

protected:
    void setChoicesVisible(bool visible) override;
    pim::RulesContent rulesContent(pim::RulesMode mode) const override;
    QStringList progressionLines() const override;

private:
    void showStep(Step s, bool visible = true);
    std::array<QPushButton*, 2> m_types{};
    std::array<QPushButton*, 3> m_displays{};
    Step m_step = Step::Game;
};

}  // namespace mirolet
