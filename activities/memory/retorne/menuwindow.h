// Retorne's menu window: the picture set first, then the number of cards; in tracking mode the label
// starts the game the pupil's record calls for.
#pragma once

#include "shell/shell.h"

#include <QPushButton>
#include <array>

namespace retorne {

class MenuWindow : public pim::MenuWindow {
    Q_OBJECT
public:
    MenuWindow();
    // Step 1: a set button stores the set and shows the three card-count buttons.
    void chooseSet(int index);
    // Step 2: a card-count button stores the cards and the tries allowed and opens the game window.
    void chooseCards(int index);
    QPushButton* setButton(int i) const { return m_setButtons[size_t(i)]; }
    QPushButton* cardButton(int i) const { return m_cardButtons[size_t(i)]; }

protected:
    pim::RulesContent rulesContent(pim::RulesMode mode) const override;
    QStringList progressionLines() const override;
    void setChoicesVisible(bool visible) override;

private:
    void showCardStep(bool on);
    std::array<QPushButton*, 3> m_setButtons{};
    std::array<QPushButton*, 3> m_cardButtons{};
    QList<QWidget*> m_setPictures;
};

}  // namespace retorne
