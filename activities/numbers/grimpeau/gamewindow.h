// Grimpeau's game window: the house and its floors, the lift in its shaft, the character, the keypad,
// the answer shown, the go-up button, the rockets and the timers that pace a game. The rules themselves
// are in the game module. Laid out for a 640 × 480 screen and rescaled from it.
#pragma once

#include "game.h"
#include "shell/shell.h"

#include <QLabel>
#include <QPushButton>
#include <array>

namespace grimpeau {

class GameWindow : public pim::GameWindow {
    Q_OBJECT
public:
    GameWindow();

    // Rescaled from the 640 × 480 layout, then a game. The evaluation file was opened by the settings.
    void load() override;
    void startGame() override;
    QString instructionSound() const override { return grimpeau::instructionSound(); }

    // "&Jouer": the next turn.
    void startTurn();
    // Keypad button i: floor i + 1.
    void keypadClicked(int i);
    // The go-up button.
    void goUp();
    // "&Abandonner".
    void abandon();
    void abandonClicked() override { abandon(); }

    const Game& game() const { return m_game; }
    pim::ShapeWidget* floorRect(int i) const { return m_floors[size_t(i)]; }
    pim::PictureBox* lift(int k) const { return m_lifts[size_t(k)]; }
    pim::PictureBox* character(int i) const { return m_characters[size_t(i)]; }
    QPushButton* keypad(int i) const { return m_keypad[size_t(i)]; }
    QLabel* answer() const { return m_answer; }
    QLabel* correction() const { return m_correction; }
    QLabel* greeting() const { return m_greeting; }
    QPushButton* goUpButton() const { return m_goUp; }
    QPushButton* playButton() const { return m_play; }
    // fusee(0) to fusee(7) wait, fusee(10) to fusee(23) fly; other indices give null.
    pim::PictureBox* rocket(int i) const;
    // The lift position shown (the one visible picture), -1 when none is.
    int liftShown() const;
    pim::WindowTimer* pauseTimer() const { return m_pause; }     // Minuterie1
    pim::WindowTimer* climbTimer() const { return m_climb; }     // Minuterie2
    pim::WindowTimer* flightTimer() const { return m_flight; }   // Minuterie3

protected:
    // A tracked pupil plays with the floors their last level and score lead to.
    void applyLevelProposal(const pim::EvalRecord& rec) override;

private:
    // The parts of the window, in the order they lie one over the other.
    void buildHouse();
    void buildRockets();
    void buildKeypad();
    void buildAnswer();
    void buildButtons();   // go up, the ear, the greeting, abandon, the end buttons, "&Jouer"
    void buildTimers();
    void climbTick();
    void pauseTick();
    void flightTick();
    void endGame();
    void stopTimersAndFlight();
    void showLiftAt(int k);
    void setKeypad(bool visible, bool enabled);

    Game m_game;
    std::array<pim::ShapeWidget*, kMaxFloors> m_floors{};
    std::array<pim::ShapeWidget*, kMaxFloors + 1> m_shaft{};
    std::array<pim::PictureBox*, kMaxFloors> m_roofs{};
    std::array<pim::PictureBox*, kMaxFloors + 1> m_lifts{};
    std::array<pim::PictureBox*, kMaxFloors> m_characters{};
    std::array<QPushButton*, kMaxFloors> m_keypad{};
    std::array<pim::PictureBox*, kWaitingRockets> m_waiting{};
    std::array<pim::PictureBox*, kFlightPositions> m_flying{};
    QLabel* m_answer = nullptr;
    QLabel* m_correction = nullptr;
    QLabel* m_greeting = nullptr;
    QPushButton* m_goUp = nullptr;
    QPushButton* m_play = nullptr;
    pim::WindowTimer* m_pause = nullptr;
    pim::WindowTimer* m_climb = nullptr;
    pim::WindowTimer* m_flight = nullptr;
    int m_flightPos = -1;
    bool m_over = true;   // no game running: the end buttons show, or the first game has not started
};

}  // namespace grimpeau
