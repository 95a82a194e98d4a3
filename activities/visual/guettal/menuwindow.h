// Guettal's menu window: the game is chosen in two steps, first the game, then the drawing set; in
// tracking mode the label starts the game the pupil's record calls for.
#pragma once

#include "shell/shell.h"

#include <QPushButton>
#include <array>

namespace guettal {

class MenuWindow : public pim::MenuWindow {
    Q_OBJECT
public:
    MenuWindow();
    // Step 1: a game button stores the game and its name, then shows the two drawing-set buttons.
    void chooseGame(int game);
    // Step 2: a drawing-set button stores the set and opens the game window.
    void chooseSet(int set);
    QPushButton* gameButton(int i) const { return m_gameButtons[size_t(i)]; }
    QPushButton* setButton(int i) const { return m_setButtons[size_t(i)]; }
    // Opens the rules window on the page of a game.
    void openGameRules(int game);

protected:
    pim::RulesContent rulesContent(pim::RulesMode mode) const override;
    QStringList progressionLines() const override;
    void setChoicesVisible(bool visible) override;

private:
    void showSetStep(bool on);
    pim::RulesContent content(const QString& caption, const QStringList& lines) const;
    std::array<QPushButton*, 3> m_gameButtons{};
    std::array<QPushButton*, 2> m_setButtons{};
    QList<QWidget*> m_setPictures;
};

}  // namespace guettal
