// Perlino's game window: the track of 41 squares with the mouse token, the dice that blink then show
// the roll, the end label, the ear and the timers that pace a game. The rules are in the game module.
#pragma once

#include "game.h"
#include "shell/shell.h"

#include <QLabel>
#include <array>

namespace perlino {

class GameWindow : public pim::GameWindow {
    Q_OBJECT
public:
    GameWindow();

    void startGame() override;
    QString instructionSound() const override { return QStringLiteral("compte.wav"); }

    // A click of the child on square k.
    void squareClicked(int k);
    // "&Abandonner" of the window's menu bar.
    void abandon();

    const Game& game() const { return m_game; }
    int level() const { return m_level; }
    pim::PictureBox* square(int k) const { return m_squares[size_t(k)]; }
    pim::PictureBox* token() const { return m_token; }
    QLabel* dieLabel(int i) const { return m_labels[size_t(i)]; }
    pim::PictureBox* dieFace(int i) const { return m_faces[size_t(i)]; }
    QLabel* endLabel() const { return m_endLabel; }
    QAction* abandonAction() const { return m_abandon; }
    pim::WindowTimer* blinkOnTimer() const { return m_blinkOn; }
    pim::WindowTimer* blinkOffTimer() const { return m_blinkOff; }
    pim::WindowTimer* redrawTimer() const { return m_redraw; }
    // The square that shows the mouse (-1 while the token still stands on the start, drawn apart).
    int mouseSquare() const;

protected:
    // A tracked pupil plays the settings of the level their record leads to.
    void applyLevelProposal(const pim::EvalRecord& rec) override;

private:
    void startTurn();
    void blinkOn();
    void blinkOff();
    void redrawTick();
    void wrongMove(int k);
    void endGame();
    void setSquaresEnabled(bool enabled);
    void setDisplayColour(const QColor& c);
    void clearDisplay();
    void showRoll();

    Game m_game;
    int m_level = 0;        // the tracked pupil's level L, 0 without tracking
    int m_blinks = 0;
    std::array<pim::PictureBox*, kSquares> m_squares{};
    pim::PictureBox* m_token = nullptr;
    std::array<QLabel*, 2> m_labels{};
    std::array<pim::PictureBox*, 2> m_faces{};   // face(0) and face(8) of the design
    QLabel* m_endLabel = nullptr;
    QAction* m_abandon = nullptr;
    pim::WindowTimer* m_blinkOn = nullptr;    // Minuterie1
    pim::WindowTimer* m_blinkOff = nullptr;   // Minuterie2
    pim::WindowTimer* m_redraw = nullptr;     // Minuterie3
    int m_redrawSquare = -1;
};

}  // namespace perlino
