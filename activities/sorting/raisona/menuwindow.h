// Raisona's menu window: the four numbers of cards, and the label that starts a game in tracking mode.
#pragma once

#include "shell/shell.h"

#include <QPushButton>
#include <array>

namespace raisona {

class MenuWindow : public pim::MenuWindow {
    Q_OBJECT
public:
    MenuWindow();
    // The button of 3 + i cards.
    QPushButton* cardsButton(int i) const { return m_buttons[size_t(i)]; }
    pim::ClickLabel* label() const { return m_label; }
    // A button: stores the number of cards and opens the game window.
    void chooseCards(int cards);
protected:
    // The settings window (the frame's, in place of this window) opens with both boxes unticked.
    void settingsShown(pim::OptionsWindow* w) override;
    pim::RulesContent rulesContent(pim::RulesMode mode) const override;
    QStringList progressionLines() const override;

private:
    pim::ClickLabel* m_label;
    std::array<QPushButton*, 4> m_buttons{};
};

}  // namespace raisona
