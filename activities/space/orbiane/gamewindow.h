// Orbiane's game window: the 5 × 5 grid of pictures in their frames, the twenty places of the train,
// the label, the progress column, the ear, the menu item "Abandonner" and the timers that pace a game.
// The rules themselves are in the game module.
#pragma once

#include "game.h"
#include "shell/shell.h"

#include <QLabel>
#include <array>

namespace orbiane {

class GameWindow : public pim::GameWindow {
    Q_OBJECT
public:
    GameWindow();

    void startGame() override;
    // The first sound of the full instruction (the ear plays all of it).
    QString instructionSound() const override;
    bool instructionWaits() const override { return true; }

    void cellClicked(int cell);
    void abandonClicked() override;
    // The ear: the full instruction of the turn, with the sound option on only.
    void earPressed();

    const Game& game() const { return m_game; }
    pim::PictureBox* cell(int c) const { return m_pictures[size_t(c)]; }
    pim::ShapeWidget* cellFrame(int c) const { return m_frames[size_t(c)]; }
    // The border colour of a cell's frame (blue, yellow or red).
    QColor frameColour(int c) const { return m_frameColours[size_t(c)]; }
    pim::PictureBox* train(int t) const { return m_trains[size_t(t)]; }
    pim::ShapeWidget* progress(int i) const { return m_progress[size_t(i)]; }
    QLabel* label() const { return m_label; }
    QAction* abandonItem() const { return m_abandon; }
    pim::WindowTimer* nextTimer() const { return m_minuterie1; }
    pim::WindowTimer* instructionTimer() const { return m_minuterie2; }
    pim::WindowTimer* walkShowTimer() const { return m_minuterie3; }
    pim::WindowTimer* walkHideTimer() const { return m_minuterie4; }

private:
    void startTurn();
    void endGame();
    void setFrame(int c, const QColor& border, bool shown);
    void placeLabel(int left);
    void walkShow();
    void walkHide();
    void setCellsEnabled(bool enabled);

    Game m_game;
    Walk m_walk;
    std::array<pim::PictureBox*, kCells> m_pictures{};
    std::array<pim::ShapeWidget*, kCells> m_frames{};
    std::array<QColor, kCells> m_frameColours{};
    std::array<pim::PictureBox*, kPlaces> m_trains{};
    std::array<pim::ShapeWidget*, kTurns> m_progress{};
    QLabel* m_label = nullptr;
    QAction* m_abandon = nullptr;
    pim::WindowTimer* m_minuterie1 = nullptr;
    pim::WindowTimer* m_minuterie2 = nullptr;
    pim::WindowTimer* m_minuterie3 = nullptr;
    pim::WindowTimer* m_minuterie4 = nullptr;
};

// Adds the pictures of the grid ("orbiane:objet0" to "orbiane:objet19"), the wrong answer
// ("orbiane:faux") and the train ("orbiane:train") to the catalogue.
void registerPictures();
QString rewardPicture(int i);

}  // namespace orbiane
