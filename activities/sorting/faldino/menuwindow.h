// Faldino's menu window: the choice in three steps on one window (the game, its level, the display
// time), the label guiding each step.
#pragma once

#include "game.h"
#include "shell/shell.h"

#include <QPushButton>

namespace faldino {

class MenuWindow : public pim::MenuWindow {
    Q_OBJECT
public:
    enum Step { GameStep = 1, LevelStep = 2, DisplayStep = 3 };

    MenuWindow();

    // Step 1: "Choisir le jeu".
    void firstStep();
    // "&Dessins" (1), "&Couleurs" (2), "&Lettres" (3).
    void chooseGame(int kind);
    // "&Facile" (1), "Diffi&cile" / "&Majuscules difficiles" (2), "&Minuscules difficiles" (3).
    void chooseLevel(int level);
    // "&Illimité" (0), "&2 secondes" (1): opens the game window.
    void chooseDisplay(int mode);

    Step step() const { return m_step; }
    pim::ClickLabel* label() const { return m_label; }
    QPushButton* gameButton(int i) const { return m_game[i]; }     // 0 Dessins, 1 Couleurs, 2 Lettres
    QPushButton* levelButton(int i) const { return m_level[i]; }   // 0 Facile, 1 Difficile, 2 Minuscules
    QPushButton* displayButton(int i) const { return m_display[i]; }  // 0 Illimité, 1 2 secondes

protected:
    void setChoicesVisible(bool visible) override;
    pim::RulesContent rulesContent(pim::RulesMode mode) const override;

private:
    void showOnly(const QList<QWidget*>& visible);

    pim::ClickLabel* m_label = nullptr;
    QPushButton* m_game[3] = {};
    QPushButton* m_level[3] = {};
    QPushButton* m_display[2] = {};
    QList<QWidget*> m_gamePictures;
    Step m_step = GameStep;
};

}  // namespace faldino
