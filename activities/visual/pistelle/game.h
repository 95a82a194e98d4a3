// Pistelle's rules: the settings chosen in the menu, the colour and drawing tables, the turns of a
// game (the target, the cycle of the hand balloon, judging the answer), the instruction lock and the
// lines of the results sheet. No widgets here: the game window shows what this module decides.
#pragma once

#include "handoff.h"
#include "platform/services.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace pistelle {

enum class GameKind { Colours = 0, Drawings = 1 };

// The choice made in the menu window; program-wide, it survives the game window.
struct Settings {
    GameKind game = GameKind::Colours;
    int count = 4;        // N: how many items cycle
    int first = 1;        // B: the first item
    int displayTime = 0;  // 0 = 4 seconds, 1 = 2 seconds
};
Settings& settings();

// The three colour choices and the drawing game, as the menu sets them.
Settings baseColours();
Settings eightColours();
Settings lightColours();
Settings drawings();

constexpr int kTurns = 8;
constexpr int kColourCount = 16;    // entries 1 to 16; entry 0 holds black and is never drawn
constexpr int kDrawingCount = 11;   // drawings 0 to 10
constexpr int kAnswerPauseMs = 1000;
constexpr int kInstructionLockMs = 2000;

// The colour table and the printed names.
QColor colour(int index);          // black outside 1..16
QString colourName(int index);
QString drawingName(int index);
// The catalogue picture of a drawing.
QString drawingPicture(int index);
// The pace of the hand balloon for a display time (0: 4000 ms, 1: 2000 ms).
int tickInterval(int displayTime);
QString gameName(GameKind kind);
QString instructionSound(GameKind kind);

// One turn as the sheet prints it.
struct TurnRecord {
    QString target;                     // the sweater's item
    QString shown;                      // the item in the hand balloon when the child answered
    QString evaluation = QStringLiteral("Abandon");
};

enum class Phase {
    Idle,      // before the first turn
    Cycling,   // a turn is open: the hand balloon cycles until the child answers
    Pause,     // answered: the short pause before the next turn
    Over,      // the game has ended (played to its end or stopped)
};

class Game {
public:
    explicit Game(const Settings& s = settings());

    const Settings& config() const { return m_settings; }
    GameKind kind() const { return m_settings.game; }

    // A new game: no success, turn 1, every turn reads "Abandon", the instruction lock released.
    void newGame();
    // A turn: draws the target T = Int(N × Rnd) + B and places the cycle just before its first item.
    int startTurn();
    // The hand balloon moves on to the next item of the cycle; returns it.
    int tick();
    // The child's answer; nothing (and no change) unless a turn is open for an answer. True when right.
    std::optional<bool> answer();
    // After the pause: the next turn number, or false when the eighth turn was the last.
    bool nextTurn();
    // Ends the game (played to its end or stopped): no turn is open any more.
    void end();

    Phase phase() const { return m_phase; }
    bool over() const { return m_phase == Phase::Over; }
    int turn() const { return m_turn; }
    int successes() const { return m_successes; }
    int target() const { return m_target; }
    int shown() const { return m_shown; }
    QString itemName(int index) const;
    const std::array<TurnRecord, kTurns>& turns() const { return m_turns; }

    // The instruction: taken while free (then true), released when MINSON fires.
    bool takeInstructionLock();
    void releaseInstructionLock() { m_instructionLock = false; }
    bool instructionLocked() const { return m_instructionLock; }

    // The results sheet.
    pim::PrintDocument sheet(const pim::SheetPupil& pupil) const;

private:
    Settings m_settings;
    Phase m_phase = Phase::Idle;
    int m_turn = 1;
    int m_successes = 0;
    int m_target = 0;
    int m_shown = 0;
    bool m_instructionLock = false;
    std::array<TurnRecord, kTurns> m_turns;
};

// The rule lines shown in the rules window, and the printed rules (banner, then the rules).
QStringList rulesLines();
QStringList printedRulesLines();
QStringList aboutLines();
QString versionText();
QStringList authorLines();

}  // namespace pistelle
