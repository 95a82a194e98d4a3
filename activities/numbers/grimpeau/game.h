// Grimpeau's rules: the number of floors and its proposal from a pupil's record, the floor asked at
// each turn, the answer chosen on the keypad, the climb of the lift one floor a tick and the judging
// when it stops, the eight turns of a game, the hand-off record and the results sheet. No widget here:
// the game window shows what this module decides.
#pragma once

#include "handoff.h"
#include "platform/services.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <optional>

namespace grimpeau {

inline constexpr int kMinFloors = 2;
inline constexpr int kMaxFloors = 9;
inline constexpr int kTurns = 8;            // eight turns make a game
inline constexpr int kTurnRecords = 12;     // room kept for the turns; only 1 to 8 are played
inline constexpr int kWaitingRockets = 8;   // one per turn
inline constexpr int kFlightPositions = 14;
inline constexpr int kFlightFirst = 10;     // fusee(10) is the foot of the flight path, fusee(23) its top

// Timings of the game window, in ms.
inline constexpr int kRightPauseMs = 2500;
inline constexpr int kWrongPauseMs = 4000;
inline constexpr int kFirstClimbMs = 100;
inline constexpr int kClimbMs = 1000;
inline constexpr int kFlightMs = 100;
inline constexpr int kWrongBeeps = 7;

// A number of floors from anywhere (a button, an evaluation file, an empty value read as 0) brought
// into 2..9.
int validFloors(double floors);
// The floors proposed to a tracked pupil: the level recorded, one more after a game won 8 out of 8,
// never above 9.
int proposedFloors(double level, double score);

// The spoken instruction of the sound folder.
QString instructionSound();

// ---- Pictures ----

// Catalogue names of the program's pictures.
QString liftPicture();        // the lift cabin on its cable
QString characterPicture();   // the child waiting on a floor
QString rocketPicture();      // a rocket pointing up
QString roofPicture();        // the roof over the top floor
// Adds the program's pictures to the catalogue (once; later calls do nothing).
void registerPictures();

// The floors chosen in the menu window (or proposed by tracking); it lives for the whole run.
struct ProgramChoice {
    int floors = kMinFloors;
};
ProgramChoice& choice();

struct TurnRecord {
    int requested = 0;
    int answered = 0;
    QString result = QStringLiteral("Abandon");
    bool operator==(const TurnRecord&) const = default;
};

class Game {
public:
    enum class Phase {
        Idle,       // no turn started yet
        Waiting,    // the character is shown: a digit, then the go-up button
        Climbing,   // the lift climbs; nothing answers
        Pause,      // the turn is judged; the next one comes after the pause
        Over,       // played to its end or abandoned
    };
    enum class Climb {
        Ignored,    // no climb running
        Moved,      // the lift went up one floor (a beep)
        Right,      // the lift stopped at the character's floor
        Wrong,      // the lift stopped at another floor
    };
    enum class Next { Ignored, NextTurn, GameOver };

    explicit Game(int floors = kMinFloors) : m_floors(validFloors(floors)) {}

    // A new game of the given floors: turn 1, no success, every turn record back to "Abandon".
    void start(int floors);
    void setFloors(int floors) { m_floors = validFloors(floors); }
    // The turn of the current turn number: reseeds, then the top floor in turn 1, a floor drawn from
    // 1 to N afterwards. Does nothing once the game is over.
    void startTurn();
    // A keypad digit while the turn waits for one; the last digit before going up counts.
    bool choose(int floor);
    // The go-up button: taken once per turn, and only after a digit.
    bool goUp();
    // One tick of the climb: the lift goes up one floor, or, past the chosen floor, the turn is judged.
    Climb climbTick();
    // After the pause of a judged turn: the next turn, or the end of the game after turn 8.
    Next advance();
    void abandon();

    Phase phase() const { return m_phase; }
    bool canChoose() const { return m_phase == Phase::Waiting; }
    bool canGoUp() const { return m_phase == Phase::Waiting && m_chosen > 0; }
    int floors() const { return m_floors; }
    int turn() const { return m_turn; }
    int successes() const { return m_successes; }
    int requestedFloor() const { return m_requested; }
    int chosenFloor() const { return m_chosen; }
    int liftFloor() const { return m_lift; }
    bool abandoned() const { return m_abandoned; }
    bool over() const { return m_phase == Phase::Over; }
    bool won() const { return !m_abandoned && m_successes == kTurns; }
    const std::array<TurnRecord, kTurnRecords>& turns() const { return m_turns; }
    const TurnRecord& turnRecord(int turn) const { return m_turns[size_t(std::clamp(turn, 1, kTurnRecords) - 1)]; }

private:
    Climb judge();
    int m_floors = kMinFloors;
    int m_turn = 1;
    int m_successes = 0;
    bool m_abandoned = false;
    int m_requested = 0;
    int m_chosen = 0;
    int m_lift = 0;
    Phase m_phase = Phase::Idle;
    std::array<TurnRecord, kTurnRecords> m_turns{};
};

// ---- After a game ----

// The hand-off of a game won 8 out of 8; name, options and pupil values are the frame's.
pim::HandOff handOff(int floors);

struct SheetData {
    pim::SheetPupil pupil;
    int floors = kMinFloors;
    std::array<TurnRecord, kTurnRecords> turns{};
    int successes = 0;   // of this game
};
// The results sheet of a game played to its end and not won 8 out of 8.
pim::PrintDocument resultsSheet(const SheetData& d);

// The progression lines of the tracking information window.
QStringList progressionLines();
// The lines of the rules window, by mode.
QStringList rulesLines();
QStringList aboutLines();

}  // namespace grimpeau
