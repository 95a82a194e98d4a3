// Sillaro's rules: the lines and speed chosen (or proposed from a pupil's successes), the target drawn
// at each turn, the marker's run over the squares, the judging of the square clicked, the eight turns
// of a game, the hand-off record and the results sheet. No widget here: the game window shows what
// this module decides.
#pragma once

#include "handoff.h"
#include "platform/services.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <optional>

namespace sillaro {

inline constexpr int kColumns = 11;        // squares per line
inline constexpr int kMaxLines = 5;
inline constexpr int kSquares = kColumns * kMaxLines;
inline constexpr int kTurns = 8;
inline constexpr int kFirstTarget = 2;     // the marker never stops on square 0 or 1

// Timings of the game window, in ms.
inline constexpr int kHoldMs = 1000;       // the marker stays on its square, then vanishes
inline constexpr int kNextTurnMs = 3000;   // from the answer (or the end of the flashes) to the next turn
inline constexpr int kWrongBeeps = 8;
inline constexpr int kFlashes = 15;        // light yellow then red, fifteen times, ending red
inline constexpr int kFlashMs = 200;       // between two colour changes of a flash
inline constexpr int kFlashStartMs = 1500; // the eight beeps are heard before the flashes start

enum class Speed { Slow, Medium, Fast };
int speedMs(Speed s);          // 900, 350, 150
QString speedName(Speed s);    // "lente", "normale", "rapide"

// Any number of lines (a button, a value read from a file) brought into 1..5.
int validLines(double lines);

// What a game is played with; it lives for the whole run.
struct Settings {
    int lines = 1;
    Speed speed = Speed::Slow;
    int level = 1;   // 1 to 10, from the level table when a pupil is tracked
};
Settings& settings();

// The row of the level table for a pupil's number of successes (one row down per game won 8 out of 8).
Settings levelForSuccesses(double successes);

// The spoken instruction of the sound folder.
QString instructionSound();

// ---- Pictures ----
QString neutralPicture();
QString successPicture();
QString rewardPicture(int k);   // k = 0 .. 7
QString logoPicture();
void registerPictures();

struct TurnRecord {
    int target = 0;
    int clicked = -1;   // -1: no square clicked
    QString result = QStringLiteral("abandon");
    bool operator==(const TurnRecord&) const = default;
};

class Game {
public:
    enum class Phase {
        Idle,        // between two turns
        Running,     // the marker runs; the squares do not answer
        Holding,     // the marker stays on the target for a second; the squares do not answer yet
        Answering,   // the marker vanished: one click answers
        Judged,      // the answer is judged; the next turn (or the end) comes after the feedback
        Over,        // played to its end or abandoned
    };
    enum class Step { Ignored, Moved, Arrived };
    enum class Answer { Ignored, Right, Wrong };

    // A new game: turn 1, score 0, every turn back to target 0, no square, "abandon".
    void start(int lines);
    // Reseeds and draws the target from 2 to 11 n - 1; the marker is before square 1.
    void startTurn();
    // One tick of the marker: it moves one square; Arrived when it reaches the target.
    Step step();
    // The second on the target is over: the squares answer.
    bool vanish();
    // A click on square j while the squares answer; later clicks of the turn are ignored.
    Answer answer(int j);
    // After the feedback of a judged turn: true when the game is over (turn 9 or a score of 8).
    bool endOfTurn();
    void abandon();

    Phase phase() const { return m_phase; }
    int lines() const { return m_lines; }
    int squares() const { return m_lines * kColumns; }
    int turn() const { return m_turn; }
    int score() const { return m_score; }
    int target() const { return m_target; }
    int position() const { return m_position; }
    bool abandoned() const { return m_abandoned; }
    bool won() const { return !m_abandoned && m_score == kTurns; }
    // The game ends after this turn's feedback (turn 9 reached or a score of 8).
    bool finishing() const { return m_turn > kTurns || m_score >= kTurns; }
    const std::array<TurnRecord, kTurns>& turns() const { return m_turns; }

private:
    int m_lines = 1;
    int m_turn = 1;
    int m_score = 0;
    int m_target = 0;
    int m_position = 0;
    bool m_abandoned = false;
    Phase m_phase = Phase::Idle;
    std::array<TurnRecord, kTurns> m_turns{};
};

// ---- After a game ----

// "Tu joues avec 1 ligne. / Vitesse de défilement lente"
QString linesAndSpeedText(int lines, Speed speed);
// The hand-off of a game won 8 out of 8; name, options and pupil values are the frame's.
pim::HandOff handOff(int lines, Speed speed);

// A square named for the sheet: "ligne 1 : 3" (its line, then its place in that line, both from 1).
QString squareName(int square);

struct SheetData {
    pim::SheetPupil pupil;
    int lines = 1;
    Speed speed = Speed::Slow;
    std::array<TurnRecord, kTurns> turns{};
    int score = 0;
};
pim::PrintDocument resultsSheet(const SheetData& d);

QStringList progressionLines();
QStringList rulesLines();
QStringList printedRulesLines();
QStringList aboutLines();

}  // namespace sillaro
