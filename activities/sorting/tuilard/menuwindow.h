// Tuilard's menu window: three steps on one window (the game, the kind of domino, the level), and the
// label that starts a game in tracking mode.
#pragma once

#include "shell/shell.h"

#include <QPushButton>
#include <array>

namespace tuilard {

class MenuWindow : public pim::MenuWindow {
    Q_OBJECT
public:
    enum Step { GameStep = 0, KindStep = 1, LevelStep = 2 };

    MenuWindow();
    int step() const { return m_step; }
    // The two buttons of a step.
    QPushButton* button(int step, int i) const { return m_buttons[size_t(step)][size_t(i)]; }
    pim::ClickLabel* label() const { return heading(); }

    void chooseGame(int game);       // 1 create, 2 complete
    void chooseKind(int kind);       // 0 drawings, 1 colours
    void chooseLevel(int lastCell);  // 7 easy, 19 difficult: opens the game window
    // The settings window (the frame's, in place of this window) brings the menu back at its first step.
    void openOptions() override;

protected:
    pim::RulesContent rulesContent(pim::RulesMode mode) const override;
    QStringList progressionLines() const override;
    void setChoicesVisible(bool visible) override;

private:
    void showStep(int step);

    int m_step = GameStep;
    bool m_choicesShown = true;
    std::array<std::array<QPushButton*, 2>, 3> m_buttons{};
    std::array<QList<QWidget*>, 3> m_pictures;
};

}  // namespace tuilard
