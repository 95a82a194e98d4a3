// Sillaro's menu window: first the number of lines, then the speed; in tracking mode its label starts
// the game.
#pragma once

#include "game.h"
#include "shell/shell.h"

#include <QPushButton>
#include <array>

namespace sillaro {

class MenuWindow : public pim::MenuWindow {
    Q_OBJECT
public:
    MenuWindow();

    pim::ClickLabel* label() const { return heading(); }
    QPushButton* linesButton(int i) const { return m_lines[size_t(i)]; }
    QPushButton* speedButton(int i) const { return m_speeds[size_t(i)]; }
    // A lines button: n = i + 1, then the speed buttons.
    void chooseLines(int i);
    // A speed button: the game window.
    void chooseSpeed(int i);

protected:
    void setChoicesVisible(bool visible) override;
    pim::RulesContent rulesContent(pim::RulesMode mode) const override;
    QStringList progressionLines() const override;

private:
    std::array<QPushButton*, kMaxLines> m_lines{};
    std::array<QPushButton*, 3> m_speeds{};
};

}  // namespace sillaro
