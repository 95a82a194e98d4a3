// The conventions of a game window: the ear, the end of a game ("&Rejouer" with its yellow frame,
// "&Menu"), and what the end of a game records, hands off or prints.
#pragma once

#include "handoff.h"
#include "shellwindow.h"
#include "tracking.h"
#include "windowtimer.h"

#include <QPushButton>
#include <optional>

namespace pim {

struct GameResult {
    bool won = false;                    // fully won: the hand-off instead of the sheet
    double score = 0;
    std::optional<double> level;         // the level recorded (none: unchanged)
    bool readBack = true;
    HandOff handoff;                     // name, printer, tracking and pupil values are filled in
    std::function<PrintDocument()> sheet;  // the results sheet, built after the record update
};

class GameWindow : public ShellWindow {
    Q_OBJECT
public:
    explicit GameWindow(QWidget* parent = nullptr);
    // The load handler: rescaled (unless fixed), shown maximised, evaluation file opened with tracking,
    // then a game started.
    virtual void load();
    virtual void startGame() = 0;

    // The ear: Dessin2 and its timer MINSON.
    PictureBox* createEar(int left, int top, int width, int height);
    void earClicked();
    virtual QString instructionSound() const { return {}; }
    // The instruction as sounds said one after another, each heard to its end (by default the one
    // sound above, played as instructionWaits() says).
    virtual QStringList instructionSounds() const;
    // The instruction is heard to its end before the child goes on (the window waits meanwhile).
    virtual bool instructionWaits() const { return false; }
    PictureBox* ear() const { return m_ear; }
    WindowTimer* minson() const { return m_minson; }

    // The instruction played as a click on the ear, even while the ear still rests from the last game.
    void playInstruction();
    // Stops every game timer of the window (the ear's timer goes on): at the start, the end and the
    // abandon of a game, so that no timer of one game fires into the next.
    void stopGameTimers();
    // "&Abandonner" (or the program's caption) at units, bold 12 points, hidden until a game starts;
    // a click calls abandonClicked().
    QPushButton* createAbandonButton(const QRect& units, const QString& caption = QStringLiteral("&Abandonner"));
    QPushButton* abandonButton() const { return m_abandonButton; }
    virtual void abandonClicked() {}

    // The start of a game's pupil: asks the first name within the program's limit when the printer or
    // tracking option is on (with tracking, until the name is found), then, for a tracked pupil, hands
    // the record to applyLevelProposal(). False for an empty name: the game is abandoned.
    bool askPupil(FirstNameQuestion question = {});
    // The game's level from the tracked pupil's record (the program's own rule).
    virtual void applyLevelProposal(const EvalRecord&) {}

    // "&Rejouer" with its yellow frame, and "&Menu".
    void createEndButtons(const QRect& rejouerUnits, const QRect& menuUnits, bool roundedFrame = false);
    void setEndButtonsVisible(bool visible);
    QPushButton* rejouerButton() const { return m_rejouer; }
    QPushButton* menuButton() const { return m_menu; }
    virtual void rejouer();
    // "&Menu": opens the menu window and unloads this one.
    virtual void backToMenu();

    // The common end of a game played to its end: record, then hand-off or sheet.
    void finishGame(GameResult result);

protected:
    virtual EvalDialogTexts evalDialogTexts() const { return defaultEvalDialog(app().extension()); }
    bool m_fixedSize = false;      // a window that keeps its design size
    bool m_maximized = true;
private:
    // Plays the instruction's sounds.
    void sayInstruction();
    PictureBox* m_ear = nullptr;
    WindowTimer* m_minson = nullptr;
    QPushButton* m_rejouer = nullptr;
    QPushButton* m_abandonButton = nullptr;
    QPushButton* m_menu = nullptr;
    ShapeWidget* m_yellow = nullptr;
};

}  // namespace pim
