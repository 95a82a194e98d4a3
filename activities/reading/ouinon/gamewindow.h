// Ouinon's game window: the five buildings with their roofs and windows, the proposed colour (crossed
// out in negation turns), the faces, the model house whose windows light up for each turn won, the
// ear and the timers that pace a game. The rules themselves are in the game module.
#pragma once

#include "game.h"
#include "shell/shell.h"

#include <QLabel>
#include <array>

namespace ouinon {

class GameWindow : public pim::GameWindow {
    Q_OBJECT
public:
    GameWindow();

    void startGame() override;
    QString instructionSound() const override { return ouinon::instructionSound(m_game.exercise()); }

    void buildingClicked(int b);
    void abandonClicked() override;

    const Game& game() const { return m_game; }
    pim::ShapeWidget* body(int b) const { return m_bodies[size_t(b)]; }
    pim::PictureBox* roof(int b) const { return m_roofs[size_t(b)]; }
    // Windows 0 to 39 of the buildings, 40 to 47 of the model house.
    pim::ShapeWidget* window(int j) const { return m_windows[size_t(j)]; }
    pim::ShapeWidget* correction(int b) const { return m_corrections[size_t(b)]; }
    pim::ShapeWidget* colourPatch() const { return m_patch; }
    pim::PictureBox* cross() const { return m_cross; }
    pim::PictureBox* face(int i) const { return m_faces[size_t(i)]; }   // 0 neutral, 1 pleased
    QLabel* endLabel() const { return m_end; }
    pim::WindowTimer* rightTimer() const { return m_minuterie1; }
    pim::WindowTimer* correctionTimer() const { return m_minuterie2; }
    pim::WindowTimer* wonTimer() const { return m_minuterie3; }

private:
    void nextTurn();
    void decide();
    void endGame();
    void showFace(int i);
    void setBuildingsEnabled(bool enabled);
    void setBuildingWindowsShown(bool shown);

    Game m_game;
    std::array<pim::ShapeWidget*, kBuildings> m_bodies{};
    std::array<pim::PictureBox*, kBuildings> m_roofs{};
    std::array<pim::ShapeWidget*, 48> m_windows{};
    std::array<pim::ShapeWidget*, kBuildings> m_corrections{};
    pim::ShapeWidget* m_patchFrame = nullptr;
    pim::ShapeWidget* m_patch = nullptr;
    pim::PictureBox* m_cross = nullptr;
    std::array<pim::PictureBox*, 2> m_faces{};
    QLabel* m_end = nullptr;
    pim::WindowTimer* m_minuterie1 = nullptr;
    pim::WindowTimer* m_minuterie2 = nullptr;
    pim::WindowTimer* m_minuterie3 = nullptr;
};

// Adds the roof ("ouinon:toit") and the cross ("ouinon:croix") to the catalogue.
void registerPictures();

}  // namespace ouinon
