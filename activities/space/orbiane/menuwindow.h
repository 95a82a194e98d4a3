// Orbiane's menu window: the five games as a staircase, then for "&Avant / Après" the choice of one
// line or several; its settings window adds "Utiliser les sons".
#pragma once

#include "shell/shell.h"

#include <QPushButton>
#include <array>

namespace orbiane {

class MenuWindow : public pim::MenuWindow {
    Q_OBJECT
public:
    MenuWindow();
    pim::ClickLabel* label() const { return heading(); }
    QPushButton* gameButton(int i) const { return m_games[size_t(i)]; }
    QPushButton* linesButton(int i) const { return m_lines[size_t(i)]; }
    void chooseGame(int game);
    void chooseLines(int lines);

protected:
    void setChoicesVisible(bool visible) override;
    void addGameSettings(pim::OptionsWindow* w) override;
    pim::RulesContent rulesContent(pim::RulesMode mode) const override;

private:
    void showLevels(bool levels);
    std::array<QPushButton*, 5> m_games{};
    std::array<QPushButton*, 2> m_lines{};
    bool m_levels = false;
};

}  // namespace orbiane
