// Sorbane's sort window: the 44 pictures, one box (sorting) or two open boxes (classifying) with their
// models, the counter, the life bar and the game number. Pictures are dragged with the mouse.
#pragma once

#include "game.h"
#include "workshopframe.h"
#include "handdrag.h"
#include "shell/shell.h"

#include <QLabel>
#include <array>

namespace sorbane {

class SortWindow : public pim::GameWindow {
    Q_OBJECT
public:
    SortWindow();

    void startGame() override;
    QString instructionSound() const override;

    // A click on cell i while the models are chosen.
    void cellPressed(int i);
    // Cell i dropped with its top-left corner at point (in the window's client, pixels).
    void dropCell(int i, QPoint topLeft);
    // Cell i dragged into box k (0 or 1), or outside every box (k = -1): for the tests and the keyboard.
    void dropCellInBox(int i, int box);
    void abandon();

    const SortGame& game() const { return m_game; }
    SortGame& game() { return m_game; }
    TopStrip* strip() const { return workshopStrip(); }
    pim::PictureBox* cell(int i) const { return m_cells[size_t(i)]; }
    QPoint cellHome(int i) const { return m_homes[size_t(i)]; }
    pim::ShapeWidget* box(int k) const { return m_boxes[size_t(k)]; }
    pim::PictureBox* modelBox(int k) const { return m_models[size_t(k)]; }
    QLabel* counter() const { return m_counter; }
    QLabel* gameLabel() const { return m_gameLabel; }
    pim::ShapeWidget* lifeBar() const { return m_life; }
    pim::ShapeWidget* lifeFrame() const { return m_lifeFrame; }
    bool over() const { return m_over; }

protected:
    void abandonClicked() override { abandon(); }
    void rejouer() override;

private:
    void beginGame();
    void startCount();
    void updateCounter();
    void updateLife();
    void endGame();
    void setCellsEnabled(bool on);
    int boxAt(QPoint centre) const;

    SortGame m_game;
    std::array<pim::PictureBox*, kCellCount> m_cells{};
    std::array<QPoint, kCellCount> m_homes{};
    bool m_homesKnown = false;
    std::array<pim::ShapeWidget*, 2> m_boxes{};
    std::array<pim::PictureBox*, 2> m_models{};
    QLabel* m_counter = nullptr;
    QLabel* m_gameLabel = nullptr;
    pim::ShapeWidget* m_lifeFrame = nullptr;
    pim::ShapeWidget* m_life = nullptr;
    QAction* m_abandon = nullptr;
    pim::HandDrag* m_drag = nullptr;
    bool m_over = true;
    bool m_namesAsked = false;
};

}  // namespace sorbane
