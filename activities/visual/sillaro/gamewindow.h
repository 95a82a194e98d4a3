// Sillaro's game window: the 55 squares the marker runs over, the neutral and success pictures, the
// score in its ring of rewards, the speed label, the end label and the timers that pace a game. The
// rules themselves are in the game module.
#pragma once

#include "game.h"
#include "shell/shell.h"

#include <QLabel>
#include <QPushButton>
#include <array>

namespace sillaro {

// Colours of the squares (16-colour palette).
inline const QColor kLightYellow{255, 255, 0};
inline const QColor kMagenta{255, 0, 255};
inline const QColor kLightGrey{192, 192, 192};
inline const QColor kRed{255, 0, 0};

class GameWindow : public pim::GameWindow {
    Q_OBJECT
public:
    GameWindow();

    void startGame() override;
    QString instructionSound() const override { return sillaro::instructionSound(); }
    bool instructionWaits() const override { return true; }

    // A click on square j (as Image1(j) does).
    void squareClicked(int j);
    // "&Abandonner".
    void abandonClicked() override;

    const Game& game() const { return m_game; }
    pim::PictureBox* square(int i) const { return m_squares[size_t(i)]; }
    QColor squareColour(int i) const { return m_colours[size_t(i)]; }
    pim::PictureBox* neutralPicture() const { return m_neutral; }
    pim::PictureBox* successPicture() const { return m_success; }
    pim::PictureBox* reward(int k) const { return m_rewards[size_t(k)]; }
    QLabel* scoreLabel() const { return m_score; }
    QLabel* speedLabel() const { return m_speedLabel; }
    QLabel* endLabel() const { return m_endLabel; }
    pim::WindowTimer* nextTurnTimer() const { return m_next; }     // Minuterie1
    pim::WindowTimer* markerTimer() const { return m_marker; }     // Minuterie2
    pim::WindowTimer* holdTimer() const { return m_hold; }         // Minuterie3
    pim::WindowTimer* flashTimer() const { return m_flash; }       // Minuterie4

protected:
    // The lines and speed of the pupil's successes.
    void applyLevelProposal(const pim::EvalRecord& rec) override;

private:
    void startTurn();
    void markerTick();
    void holdTick();
    void flashTick();
    void nextTurnTick();
    void afterFeedback();
    void endGame();
    void paintSquare(int i, const QColor& c);
    void setSquaresEnabled(bool on);

    Game m_game;
    std::array<pim::PictureBox*, kSquares> m_squares{};
    std::array<QColor, kSquares> m_colours{};
    std::array<pim::PictureBox*, kTurns> m_rewards{};
    pim::PictureBox* m_neutral = nullptr;
    pim::PictureBox* m_success = nullptr;
    QLabel* m_score = nullptr;
    QLabel* m_speedLabel = nullptr;
    QLabel* m_endLabel = nullptr;
    pim::WindowTimer* m_next = nullptr;
    pim::WindowTimer* m_marker = nullptr;
    pim::WindowTimer* m_hold = nullptr;
    pim::WindowTimer* m_flash = nullptr;
    int m_flashChanges = 0;
    bool m_over = true;   // no game running
};

}  // namespace sillaro
