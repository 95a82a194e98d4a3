// The second game's window: a colour name is spoken and the child clicks the three squares of that
// colour among twelve; a second wrong click ends the turn and frames the squares not found.
#pragma once

#include "game.h"
#include "shell/shell.h"

#include <QLabel>
#include <array>

namespace vermeline {

class AskedColourWindow : public pim::GameWindow {
    Q_OBJECT
public:
    AskedColourWindow();
    // Tracking follows the first game only: this window opens no evaluation file.
    void load() override;
    void startGame() override;
    QString instructionSound() const override { return QStringLiteral("coulcons.wav"); }
    bool instructionWaits() const override { return true; }

    const AskedGame& game() const { return m_game; }
    pim::PictureBox* square(int i) const { return m_squares[size_t(i)]; }
    pim::ShapeWidget* squareFrame(int i) const { return m_frames[size_t(i)]; }
    QLabel* label() const { return m_label; }
    pim::WindowTimer* minuterie1() const { return m_minuterie1; }
    bool happyFaceShown() const { return m_happy->isVisible(); }

    void squareClicked(int i);
    void abandonClicked() override;
    // The ear: the instruction, then the colour asked, both to their end.
    void listen();

private:
    void playTurn();
    void endGame();
    void setSquaresEnabled(bool on);
    void setFace(bool happy);

    AskedGame m_game;
    std::array<pim::PictureBox*, kSquares> m_squares{};
    std::array<pim::ShapeWidget*, kSquares> m_frames{};
    pim::PictureBox* m_neutral = nullptr;
    pim::PictureBox* m_happy = nullptr;
    QLabel* m_label = nullptr;
    pim::WindowTimer* m_minuterie1 = nullptr;
    int m_turnSerial = 0;   // grows with every turn played, so a sound's end knows its turn is still on
};

}  // namespace vermeline
