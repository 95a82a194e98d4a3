// Gribel's game window: the model, the grid of 18 pictures, the faces, the score house, the ear and
// the timers that pace a game. The rules themselves are in the game module.
#pragma once

#include "game.h"
#include "shell/shell.h"

#include <QLabel>
#include <array>

namespace gribel {

class GameWindow : public pim::GameWindow {
    Q_OBJECT
public:
    enum Face { Waiting = 0, Happy = 1, Sad = 2 };

    GameWindow();

    void startGame() override;
    QString instructionSound() const override { return gribel::instructionSound(m_game.kind()); }

    // A click of the child on cell j (the cell's own click lands here).
    void cellClicked(int cell);
    // "Abandonner" of the window's menu bar.
    void abandon();

    const Game& game() const { return m_game; }
    pim::PictureBox* cell(int j) const { return m_cells[size_t(j)]; }
    pim::PictureBox* model() const { return m_model; }
    pim::ShapeWidget* foundFrame(int j) const { return m_frames[size_t(j)]; }
    pim::PictureBox* mark(int j) const { return m_marks[size_t(j)]; }
    pim::PictureBox* face(int f) const { return m_faces[size_t(f)]; }
    pim::PictureBox* slot(int i) const { return m_slots[size_t(i)]; }
    pim::PictureBox* roof() const { return m_roof; }
    QLabel* feedback() const { return m_feedback; }
    pim::WindowTimer* nextMoveTimer() const { return m_nextMove; }
    pim::WindowTimer* correctionTimer() const { return m_correction; }
    pim::WindowTimer* endOfRoundTimer() const { return m_endOfRound; }

protected:
    pim::EvalDialogTexts evalDialogTexts() const override;
    // A tracked pupil plays the game their successes reach.
    void applyLevelProposal(const pim::EvalRecord& rec) override;

private:
    void startRound();
    void nextMove();
    void correctionTick();
    void endOfRound();
    void endGame();
    void showFace(Face f);
    void setCellsEnabled(bool enabled);

    Game m_game;
    pim::PictureBox* m_model = nullptr;
    std::array<pim::PictureBox*, 3> m_faces{};
    std::array<pim::PictureBox*, kCellCount> m_cells{};
    std::array<pim::ShapeWidget*, kCellCount> m_frames{};
    std::array<pim::PictureBox*, kCellCount> m_marks{};
    pim::PictureBox* m_roof = nullptr;
    std::array<pim::PictureBox*, kRounds> m_slots{};
    QLabel* m_feedback = nullptr;
    pim::WindowTimer* m_nextMove = nullptr;
    pim::WindowTimer* m_correction = nullptr;
    pim::WindowTimer* m_endOfRound = nullptr;
    bool m_over = true;   // no game running: the end buttons show, or the first game has not started
};

}  // namespace gribel
