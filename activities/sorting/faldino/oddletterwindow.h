// The window of the letter game: twelve letters in the frame, which are not clickable, and the eight
// answer buttons whose captions are the letters of the level.
#pragma once

#include "gamewindow.h"

namespace faldino {

class OddLetterWindow : public GameWindow {
    Q_OBJECT
public:
    OddLetterWindow();
    QLabel* slotLabel(int i) const { return m_slotLabels[size_t(i)]; }
    QPushButton* answerButton(int i) const { return m_buttons[size_t(i)]; }

protected:
    void showRoundItems() override;

private:
    std::array<QLabel*, kSlotCount> m_slotLabels{};
    std::array<QPushButton*, kLetterCount> m_buttons{};
};

}  // namespace faldino
