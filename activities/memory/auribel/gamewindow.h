// Auribel's game window: the board of 25 pictures with their frames, the three rows of the order
// game with their bands and buttons, the turn gauge, the message, the ear and the timers that pace a
// game. The rules themselves are in the game module.
#pragma once

#include "game.h"
#include "shell/shell.h"

#include <QLabel>
#include <QPushButton>
#include <array>

namespace auribel {

class GameWindow : public pim::GameWindow {
    Q_OBJECT
public:
    GameWindow();

    void startGame() override;
    QString instructionSound() const override { return auribel::instructionSound(m_game.kind(), m_game.named()); }
    bool instructionWaits() const override { return true; }

    // A click of the child on board picture k.
    void pictureClicked(int k);
    // A row button "1", "2" or "3" of the order game.
    void rowChosen(int row);
    // The ear: the turn heard again.
    void listen();
    // "Abandonner" of the window's menu bar.
    void abandon();

    const Game& game() const { return m_game; }
    pim::PictureBox* picture(int k) const { return m_pictures[size_t(k)]; }
    pim::ShapeWidget* frame(int k) const { return m_frames[size_t(k)]; }
    pim::ShapeWidget* band(int row) const { return m_bands[size_t(row)]; }
    pim::ShapeWidget* separator(int i) const { return m_lines[size_t(i)]; }
    QPushButton* rowButton(int row) const { return m_rowButtons[size_t(row)]; }
    pim::ShapeWidget* gaugeSquare(int i) const { return m_squares[size_t(i)]; }
    QLabel* message() const { return m_message; }
    QAction* abandonAction() const { return m_abandon; }
    pim::WindowTimer* nextTurnTimer() const { return m_minuterie1; }
    pim::WindowTimer* firstTurnTimer() const { return m_minuterie2; }
    pim::WindowTimer* orderTimer() const { return m_minuterie5; }

private:
    void nextTurn();
    void firstTurnSounds();
    void orderSounds();
    void playNames();
    void showTurnResult(bool won);
    void endGame();
    void setPicturesEnabled(bool enabled);
    void setRowButtonsVisible(bool visible);

    Game m_game;
    std::array<pim::PictureBox*, kPictures> m_pictures{};
    std::array<pim::ShapeWidget*, kPictures> m_frames{};
    std::array<pim::ShapeWidget*, kOrderRows> m_bands{};
    std::array<pim::ShapeWidget*, 2> m_lines{};
    std::array<QPushButton*, kOrderRows> m_rowButtons{};
    std::array<pim::ShapeWidget*, kTurns> m_squares{};
    QLabel* m_message = nullptr;
    QAction* m_abandon = nullptr;
    pim::WindowTimer* m_minuterie1 = nullptr;
    pim::WindowTimer* m_minuterie2 = nullptr;
    pim::WindowTimer* m_minuterie5 = nullptr;
    bool m_over = true;   // no game running
};

}  // namespace auribel
