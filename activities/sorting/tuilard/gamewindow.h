// Tuilard's game window: the board of ten pieces, the selection box, the picture row, the faces, the
// ear and the timers that pace a game. The rules themselves are in the game module.
#pragma once

#include "game.h"
#include "shell/shell.h"

#include <QAction>
#include <QLabel>
#include <array>

namespace tuilard {

// A picture of the row under the board: raised like a key, flat when it is the one chosen.
class RowPicture : public pim::PictureBox {
    Q_OBJECT
public:
    using pim::PictureBox::PictureBox;
    void setRaised(bool raised) { m_raised = raised; update(); }
    bool isRaised() const { return m_raised; }
protected:
    void paintEvent(QPaintEvent* e) override;
private:
    bool m_raised = true;
};

class GameWindow : public pim::GameWindow {
    Q_OBJECT
public:
    enum Face { Waiting = 0, Success = 1 };

    GameWindow();

    void startGame() override;
    QString instructionSound() const override { return tuilard::instructionSound(m_game.settings().dominoGame); }

    // The child's clicks: a picture of the row (bank index), a cell of the board.
    void pictureClicked(int picture);
    void cellClicked(int cell);
    // "&Abandon".
    void abandon();
    void abandonClicked() override { abandon(); }
    // "&Imprimer le domino".
    void printDomino();

    const Game& game() const { return m_game; }
    pim::PictureBox* cell(int i) const { return m_cells[size_t(i)]; }
    pim::ShapeWidget* piece(int k) const { return m_pieces[size_t(k)]; }
    RowPicture* rowPicture(int picture) const { return m_row[size_t(picture)]; }
    pim::ShapeWidget* band(int kind) const { return m_bands[size_t(kind)]; }
    pim::PictureBox* selectionPicture() const { return m_selection; }
    pim::ShapeWidget* selectionFrame() const { return m_selectionFrame; }
    QLabel* selectionLabel() const { return m_selectionLabel; }
    QLabel* feedback() const { return m_feedback; }
    pim::PictureBox* face(int f) const { return m_faces[size_t(f)]; }
    QAction* printAction() const { return m_print; }
    pim::WindowTimer* startTimer() const { return m_start; }
    pim::WindowTimer* moveTimer() const { return m_move; }

protected:
    // A tracked pupil completes the dominoes of the level their successes reach.
    void applyLevelProposal(const pim::EvalRecord& rec) override;

private:
    enum class End { Played, Abandoned };
    void listen();
    void opening();
    void moveOver();
    void endGame(End how);
    void showFace(int f);
    void showCells();
    void setCellsEnabled(bool enabled);
    void setRowEnabled(bool enabled);
    void raiseRow();
    void setPlayingControlsVisible(bool visible);

    Game m_game;
    int m_recordLevel = 1;
    bool m_over = true;   // no game running: the end buttons show, or the first game has not started
    std::array<pim::PictureBox*, kCellCount> m_cells{};
    std::array<pim::ShapeWidget*, kPieceCount> m_pieces{};
    std::array<RowPicture*, kBankSize> m_row{};
    std::array<pim::ShapeWidget*, 2> m_bands{};
    std::array<pim::PictureBox*, 2> m_faces{};
    pim::PictureBox* m_selection = nullptr;
    pim::ShapeWidget* m_selectionFrame = nullptr;
    QLabel* m_selectionLabel = nullptr;
    QLabel* m_feedback = nullptr;
    QAction* m_print = nullptr;
    pim::WindowTimer* m_start = nullptr;
    pim::WindowTimer* m_move = nullptr;
};

}  // namespace tuilard
