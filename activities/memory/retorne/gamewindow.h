// Retorne's game window: the sixteen card places (faces under their blue backs), the try counter, the
// result, the ear and the two timers that pace a try (the look at the two cards, the moment before a
// wrong pair turns back). The rules themselves are in the game module.
#pragma once

#include "game.h"
#include "shell/shell.h"

#include <QAction>
#include <QLabel>
#include <array>

namespace retorne {

class GameWindow : public pim::GameWindow {
    Q_OBJECT
public:
    GameWindow();

    void startGame() override;
    QString instructionSound() const override { return QStringLiteral("retor.wav"); }
    bool instructionWaits() const override { return true; }

    // A click of the child on the back of place i.
    void backClicked(int place);
    // "&Abandonner la partie".
    void abandon();

    const Game& game() const { return m_game; }
    pim::PictureBox* face(int i) const { return m_faces[size_t(i)]; }
    pim::PictureBox* back(int i) const { return m_backs[size_t(i)]; }
    QLabel* counter() const { return m_counter; }
    QLabel* resultLabel() const { return m_result; }
    QAction* abandonAction() const { return m_abandon; }
    QAction* returnAction() const { return m_return; }
    pim::WindowTimer* atten() const { return m_atten; }
    pim::WindowTimer* m1() const { return m_m1; }
    // The level played (tracking).
    int levelPlayed() const { return m_level; }

protected:
    pim::EvalDialogTexts evalDialogTexts() const override;
    // The level of the pupil's successes: its set, cards and tries.
    void applyLevelProposal(const pim::EvalRecord& rec) override;

private:
    void judgeTry();
    void turnBack();
    void endGame();
    void hideCards();
    void setBacksEnabled(bool enabled);
    void updateCounter();

    Game m_game;
    int m_level = 1;
    std::array<pim::PictureBox*, kPlaces> m_faces{};
    std::array<pim::PictureBox*, kPlaces> m_backs{};
    QLabel* m_counter = nullptr;
    QLabel* m_result = nullptr;
    QAction* m_abandon = nullptr;
    QAction* m_return = nullptr;
    pim::WindowTimer* m_atten = nullptr;
    pim::WindowTimer* m_m1 = nullptr;
};

}  // namespace retorne
