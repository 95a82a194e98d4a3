// Gribel's menu window: the three games, and the label that starts a game in tracking mode.
#pragma once

#include "shell/shell.h"

#include <QPushButton>
#include <array>

namespace gribel {

class MenuWindow : public pim::MenuWindow {
    Q_OBJECT
public:
    MenuWindow();
    QPushButton* gameButton(int i) const { return m_buttons[size_t(i)]; }
    pim::ClickLabel* label() const { return m_label; }
    // A game button: stores the game and opens the game window.
    void chooseGame(int kind);

protected:
    pim::RulesContent rulesContent(pim::RulesMode mode) const override;
    QStringList progressionLines() const override;
    QString progressionHeading() const override;
    bool progressionInMagenta() const override { return true; }

private:
    pim::ClickLabel* m_label;
    std::array<QPushButton*, 3> m_buttons{};
};

}  // namespace gribel
