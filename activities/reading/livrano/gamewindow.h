// Livrano's fast reading and recognising window: the red frame that blinks before the model, the twenty
// answer cells, the faces, the turn counter, the ear and the timers that pace a game.
#pragma once

#include "game.h"
#include "workshopwindow.h"

#include <QAction>
#include <QLabel>
#include <array>

namespace livrano {

class FastReadingWindow : public WorkshopGameWindow {
    Q_OBJECT
public:
    FastReadingWindow();

    void startGame() override;
    QString instructionSound() const override { return livrano::instructionSound(m_game.kind()); }
    bool instructionWaits() const override { return true; }
    void abandonClicked() override;
    void cellClicked(int cell);

    const FastReadingGame& game() const { return m_game; }
    pim::ClickLabel* cell(int i) const { return m_cells[size_t(i)]; }
    QLabel* model() const { return m_model; }
    QLabel* counter() const { return m_counter; }
    QLabel* resultLabel() const { return m_result; }
    pim::PictureBox* face(int i) const { return m_faces[size_t(i)]; }
    pim::WindowTimer* fla2() const { return m_fla2; }
    pim::WindowTimer* fla3() const { return m_fla3; }
    pim::WindowTimer* m1() const { return m_m1; }
    pim::WindowTimer* m2() const { return m_m2; }

private:
    void nextTurn();
    void endGame();
    void showFace(int i);
    void setCellsShown(bool shown);
    void paintCell(int i, const QColor& c);

    FastReadingGame m_game;
    int m_blinks = 0;
    pim::ShapeWidget* m_frame = nullptr;
    QLabel* m_model = nullptr;
    std::array<pim::ClickLabel*, kCells> m_cells{};
    std::array<pim::PictureBox*, 2> m_faces{};
    QLabel* m_counter = nullptr;
    QLabel* m_result = nullptr;
    pim::WindowTimer* m_fla2 = nullptr;
    pim::WindowTimer* m_fla3 = nullptr;
    pim::WindowTimer* m_m1 = nullptr;
    pim::WindowTimer* m_m2 = nullptr;
};

}  // namespace livrano
