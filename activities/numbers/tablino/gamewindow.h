// Tablino's game window: the question and its answer box, the countdown, the feedback, the glass that
// fills with each right answer under its tap, the ear, and the timers that pace a game. The rules
// themselves are in the game module.
#pragma once

#include "game.h"
#include "shell/shell.h"

#include <QLabel>
#include <QLineEdit>
#include <array>

namespace tablino {

class GameWindow : public pim::GameWindow {
    Q_OBJECT
public:
    GameWindow();

    // At load and after the end of a game: the window waits for "&Commencer".
    void startGame() override;
    // "&Rejouer" enables "&Commencer".
    void rejouer() override;
    QString instructionSound() const override { return tablino::instructionSound(); }
    // The instruction is played to its end, from the ear too.
    bool instructionWaits() const override { return true; }

    // "&Commencer": the first name when asked, then the ten questions.
    void commencer();
    // Enter in the answer box.
    void answerEntered();
    // "&Abandonner".
    void abandon();
    void abandonClicked() override { abandon(); }

    const Game& game() const { return m_game; }
    QLabel* term(int i) const { return m_terms[size_t(i)]; }
    QLineEdit* answerBox() const { return m_answer; }
    QLabel* countdown() const { return m_countdown; }
    QLabel* feedback() const { return m_feedback; }
    pim::PictureBox* tap(int i) const { return m_taps[size_t(i)]; }
    pim::PictureBox* glass(int level) const { return m_glass[size_t(level)]; }
    QPushButton* startButton() const { return m_start; }
    pim::WindowTimer* clock() const { return m_clock; }          // horloge
    pim::WindowTimer* limitTimer() const { return m_limit; }     // Minuterie1
    pim::WindowTimer* tapTimer() const { return m_tapTimer; }    // atten
    pim::WindowTimer* nextTimer() const { return m_next; }       // minu
    bool playing() const { return m_playing; }

protected:
    pim::EvalDialogTexts evalDialogTexts() const override;
    // A tracked pupil plays the tables their successes reach.
    void applyLevelProposal(const pim::EvalRecord& rec) override;

private:
    void askQuestion();
    void judge();
    void timeIsUp();
    void clockTick();
    void closeTap();
    void nextQuestion();
    void endGame();
    void setQuestionVisible(bool visible);

    Game m_game;
    std::array<QLabel*, 4> m_terms{};
    QLineEdit* m_answer = nullptr;
    QLabel* m_countdown = nullptr;
    QLabel* m_feedback = nullptr;
    std::array<pim::PictureBox*, 2> m_taps{};
    std::array<pim::PictureBox*, kQuestions + 1> m_glass{};
    QPushButton* m_start = nullptr;
    pim::WindowTimer* m_clock = nullptr;
    pim::WindowTimer* m_limit = nullptr;
    pim::WindowTimer* m_tapTimer = nullptr;
    pim::WindowTimer* m_next = nullptr;
    int m_seconds = 0;        // the countdown shown
    bool m_playing = false;   // between "&Commencer" and the end of the game
};

}  // namespace tablino
