// Auribel's menu window: the three games, the number of names of a dictation, the rows or the
// columns of the odd one out.
#pragma once

#include "shell/shell.h"

#include <QPushButton>
#include <array>

namespace auribel {

class MenuWindow : public pim::MenuWindow {
    Q_OBJECT
public:
    MenuWindow();
    QPushButton* gameButton(int i) const { return m_games[size_t(i)]; }
    QPushButton* orientationButton(int i) const { return m_orientations[size_t(i)]; }
    // A game button: "&Dictée" asks the number of names, "&Intrus" shows the two kinds of lines,
    // "&Ordre" opens the game window.
    void chooseGame(int kind);
    void chooseOrientation(int orientation);

protected:
    pim::RulesContent rulesContent(pim::RulesMode mode) const override;
    void setChoicesVisible(bool visible) override;

private:
    std::array<QPushButton*, 3> m_games{};
    std::array<QPushButton*, 2> m_orientations{};
};

}  // namespace auribel
