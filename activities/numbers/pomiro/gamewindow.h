// What Pomiro's two game windows share: the ear whose instruction is heard to its end, "&Abandonner",
// the tiny hidden "&Jouer" that starts a turn, the turn timer Minuterie1, "&Rejouer" on its yellow
// rounded shape, and the evaluation file of the game being played.
#pragma once

#include "game.h"
#include "shell/shell.h"

#include <QLabel>
#include <QPushButton>

namespace pomiro {

class GameWindowBase : public pim::GameWindow {
    Q_OBJECT
public:
    explicit GameWindowBase(int game);

    QString instructionSound() const override { return pomiro::instructionSound(m_gameKind); }
    // Every sound of this program is heard to its end, the instruction too.
    bool instructionWaits() const override { return true; }
    QPushButton* playButton() const { return m_play; }
    pim::WindowTimer* turnTimer() const { return m_turnTimer; }
    pim::ShapeWidget* rejouerShape() const;
    // "&Abandonner": the game ends at once, with nothing recorded, printed or handed off.
    virtual void abandon() = 0;
    void abandonClicked() override { abandon(); }
    // A game is running: its turns answer, "&Abandonner" shows.
    bool playing() const { return !m_over; }

protected:
    pim::EvalDialogTexts evalDialogTexts() const override;
    void setupButtons(const QRect& abandonUnits, const QRect& rejouerUnits, const QRect& menuUnits);
    // A sound of the folder sonpom, heard to its end.
    static void say(const QString& file);
    // The label styles of the windows.
    static QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, const QColor& fg,
                             const QColor& bg, double points);

    virtual void startTurn() = 0;
    virtual void turnTimerTick() = 0;

    int m_gameKind;
    bool m_over = true;   // no game running (ended, abandoned, or not started yet)
    QPushButton* m_play = nullptr;
    pim::WindowTimer* m_turnTimer = nullptr;
};

// The game window of the game chosen in the program's settings.
QWidget* makeGameWindow();

}  // namespace pomiro
