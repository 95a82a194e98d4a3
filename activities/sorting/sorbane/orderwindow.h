// Sorbane's ordering window: copies of one picture in different sizes, dragged into a row of slots by
// size, in the direction the indicator shows. The window keeps its design places (it is not rescaled).
#pragma once

#include "game.h"
#include "workshopframe.h"
#include "handdrag.h"
#include "shell/shell.h"

#include <QLabel>
#include <array>

namespace sorbane {

class OrderWindow : public pim::GameWindow {
    Q_OBJECT
public:
    OrderWindow();

    void load() override;
    void startGame() override;
    QString instructionSound() const override { return QStringLiteral("ordo.wav"); }

    // A drop of picture place at point (x, y) of the window, in 1/1440 inch, grabbed at grab inside it.
    void dropAt(int place, QPoint point, QPoint grab = {0, 0});
    // Picture place dropped with its left edge on slot s (for the tests).
    void dropOnSlot(int place, int slot);
    void abandon();

    const OrderGame& game() const { return m_game; }
    TopStrip* strip() const { return workshopStrip(); }
    pim::PictureBox* picture(int i) const { return m_places[size_t(i)]; }
    pim::ShapeWidget* slot(int i) const { return m_slots[size_t(i)]; }
    pim::ShapeWidget* bar(int i) const { return m_bars[size_t(i)]; }
    QLabel* counter() const { return m_counter; }
    pim::WindowTimer* nextGameTimer() const { return m_nextGame; }
    bool seriesOver() const { return m_seriesOver; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void abandonClicked() override { abandon(); }
    void rejouer() override;

private:
    void beginSeries();
    void endGame();
    void endSeries(bool abandoned);
    void updateCounter();

    OrderGame m_game;
    pim::PictureBox* m_background = nullptr;
    std::array<pim::PictureBox*, kMaxOrder> m_places{};
    std::array<pim::ShapeWidget*, kMaxOrder> m_slots{};
    std::array<pim::ShapeWidget*, 2> m_bars{};
    QLabel* m_counter = nullptr;
    QAction* m_abandon = nullptr;
    pim::WindowTimer* m_nextGame = nullptr;
    QString m_lastInstruction;
    pim::HandDrag* m_drag = nullptr;
    bool m_playing = false;
    bool m_seriesOver = true;
};

}  // namespace sorbane
