// Pistelle's menu window: the game, then (colours) the difficulty, then the display time; the game
// window opens modal over it and the menu goes back to its first step when it closes.
#pragma once

#include "game.h"
#include "shell/shell.h"

#include <QPointer>
#include <QPushButton>

namespace pistelle {

class GameWindow;

class MenuWindow : public pim::MenuWindow {
    Q_OBJECT
public:
    MenuWindow();
    ~MenuWindow() override;

    // The first step: the two game buttons under "Choisir votre jeu:".
    void firstStep();
    void chooseColours();
    void chooseDrawings();
    void chooseDifficulty(const Settings& s);
    void chooseTime(int displayTime, QPushButton* clicked);

    pim::ClickLabel* label() const { return m_label; }
    QPushButton* button(const QString& name) const;
    GameWindow* gameWindow() const { return m_game; }

protected:
    void setChoicesVisible(bool visible) override;
    pim::ClickLabel* titleLabel() const override { return m_label; }
    pim::RulesContent rulesContent(pim::RulesMode mode) const override;

private:
    QPushButton* makeButton(const QString& caption, const QString& name, int top);
    void showOnly(const QList<QPushButton*>& visible);

    pim::ClickLabel* m_label;
    QPushButton* m_colours;
    QPushButton* m_drawings;
    QPushButton* m_base;
    QPushButton* m_eight;
    QPushButton* m_light;
    QPushButton* m_four;
    QPushButton* m_two;
    QPointer<GameWindow> m_game;
};

}  // namespace pistelle
