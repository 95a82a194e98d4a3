// Tassino's game window: the supply of pictures dragged into the white box, the number label, the
// progress column, the ear, the eraser, "&OK", and the timers that pace a game. The rules are in the
// game module.
#pragma once

#include "game.h"
#include "shell/shell.h"

#include <QLabel>
#include <QPushButton>
#include <array>

class QAction;

namespace tassino {

class GameWindow : public pim::GameWindow {
    Q_OBJECT
public:
    GameWindow();

    // Rescaled, the supply's home places taken, then a game one second later. The evaluation file
    // was opened by the settings window.
    void load() override;
    void startGame() override;

    // The instruction of the turn, a sequence of sounds heard to their end, said by the ear; none
    // before the game begins.
    QStringList instructionSounds() const override;
    bool instructionWaits() const override { return true; }
    // The eraser: the turn again, same object, same number.
    void erase();
    // "&OK".
    void validate();
    // The menu item "Abandonner".
    void abandon();

    // Drag and drop of a supply picture, in client pixels: pressing starts the drag, the drop moves
    // the picture's top-left corner to the drop point when the box accepts it.
    bool beginDrag(int i);
    void dragTo(const QPoint& clientPos);
    void dropAt(const QPoint& clientPos);
    // A point of the box, in client pixels, from design units relative to the box's top-left corner.
    QPoint boxPoint(int dxUnits, int dyUnits) const;

    const Game& game() const { return m_game; }
    pim::PictureBox* supply(int i) const { return m_supply[size_t(i)]; }
    QPoint home(int i) const { return m_home[size_t(i)]; }
    pim::ShapeWidget* box() const { return m_box; }
    pim::ShapeWidget* cell(int i) const { return m_cells[size_t(i)]; }
    QLabel* numberLabel() const { return m_number; }
    QLabel* countLabel() const { return m_countLabel; }
    pim::PictureBox* eraser() const { return m_eraser; }
    pim::PictureBox* marker() const { return m_marker; }
    QPushButton* okButton() const { return m_ok; }
    QAction* abandonAction() const { return m_abandon; }
    pim::WindowTimer* startTimer() const { return m_start; }   // Minuterie2
    pim::WindowTimer* turnTimer() const { return m_next; }     // Minuterie1

protected:
    // A tracked pupil plays the kind and the largest number their record reaches.
    void applyLevelProposal(const pim::EvalRecord& rec) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startTurn();
    void endGame(bool abandoned);
    void setSupplyEnabled(bool on);
    void setSupplyVisible(bool on);
    void sendSupplyHome();

    Game m_game;
    std::array<pim::PictureBox*, kSupply> m_supply{};
    std::array<QPoint, kSupply> m_home{};
    std::array<pim::PictureBox*, kObjects> m_objects{};   // desaf
    std::array<pim::ShapeWidget*, kTurns> m_cells{};
    pim::ShapeWidget* m_column = nullptr;
    pim::ShapeWidget* m_box = nullptr;
    QLabel* m_number = nullptr;
    QLabel* m_countLabel = nullptr;
    pim::PictureBox* m_eraser = nullptr;
    pim::PictureBox* m_marker = nullptr;
    QPushButton* m_ok = nullptr;
    QAction* m_abandon = nullptr;
    pim::WindowTimer* m_start = nullptr;
    pim::WindowTimer* m_next = nullptr;
    int m_dragged = -1;
    QPoint m_dragFrom;
};

}  // namespace tassino
