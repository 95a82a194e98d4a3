// Pistelle's game window: the little man with his sweater and his balloons, the answer bar under his
// feet, the timers that pace the turns and the keys (space, Del, F12). The rules are in game.h.
#pragma once

#include "game.h"
#include "shell/shell.h"

#include <QPushButton>
#include <array>

class QAction;
class QKeyEvent;

namespace pistelle {

class GameWindow : public pim::GameWindow {
    Q_OBJECT
public:
    explicit GameWindow(QWidget* parent = nullptr);

    void startGame() override;
    // "&Menu" closes this window: the menu window that opened it waits beneath it. Opened by the
    // frame without a menu beneath, it opens the menu as every game window does.
    void backToMenu() override {
        if (parentWidget())
            unload();
        else
            pim::GameWindow::backToMenu();
    }
    // The space bar (or a click on the bar): the answer of the turn, when a turn is open.
    void answer();
    // "Arrêter le jeu": the game ends at once, its sheet printed like any other.
    void stopGame();
    // "Ecouter la consigne": the instruction, once until MINSON releases it.
    void listen();
    QString instructionSound() const override { return pistelle::instructionSound(m_game.kind()); }

    const Game& game() const { return m_game; }
    int face() const { return m_face; }   // 0 ordinary, 1 happy
    QPushButton* bar() const { return m_bar; }
    pim::WindowTimer* minuterie1() const { return m_tick; }
    pim::WindowTimer* minuterie2() const { return m_pause; }
    pim::WindowTimer* minson() const { return m_minson; }
    QAction* stopAction() const { return m_stopAction; }
    QAction* listenAction() const { return m_listenAction; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildFigure();
    void startTurn();
    void tick();
    void pauseOver();
    void endGame();
    void setFace(int face);
    void setSweaterColour(const QColor& c);

    Game m_game;
    int m_face = 0;
    pim::PictureBox* m_head;
    pim::ShapeWidget* m_sweater;
    std::array<pim::ShapeWidget*, 2> m_arms{};
    std::array<pim::ShapeWidget*, 2> m_legs{};
    pim::ShapeWidget* m_handBalloon;
    pim::PictureBox* m_handPicture;
    pim::PictureBox* m_sweaterPicture;
    std::array<pim::ShapeWidget*, kTurns> m_balloons{};
    std::array<pim::ShapeWidget*, kTurns> m_strings{};
    std::array<pim::PictureBox*, kDrawingCount> m_drawings{};
    QPushButton* m_bar;
    pim::WindowTimer* m_tick;
    pim::WindowTimer* m_pause;
    pim::WindowTimer* m_minson;
    QAction* m_stopAction;
    QAction* m_listenAction;
};

}  // namespace pistelle
