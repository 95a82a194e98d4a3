// Raisona's menu window: the four numbers of cards, and the label that starts a game in tracking mode.
#pragma once

#include "shell/inplaceoptionswindow.h"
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
    // The settings window opens maximised over this window, which it hides, with both boxes unticked.
    void openOptions() override;

protected:
    pim::RulesContent rulesContent(pim::RulesMode mode) const override;
    QStringList progressionLines() const override;

private:
    pim::ClickLabel* m_label;
    std::array<QPushButton*, 4> m_buttons{};
};

// The settings window of this program: when it closes, however it is closed, the menu window it hid
// comes back, unless a game window was opened instead.
class OptionsWindow : public pim::InPlaceOptionsWindow {
    Q_OBJECT
public:
    explicit OptionsWindow(MenuWindow* menu);
};

}  // namespace raisona
