// Perlino's rules: the settings of a game (dice, presentation, largest value, errors allowed), the roll
// of the dice along the 41-square track, the judging of a clicked square, the level proposed to a
// tracked pupil and the settings it gives, the hand-off record and the results sheet of a lost game.
// No widget here: the game window shows what this module decides.
#pragma once

#include "evaluation_files.h"
#include "handoff.h"
#include "platform/services.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace perlino {

inline constexpr int kSquares = 41;        // square 0 is the start, square 40 the arrival
inline constexpr int kArrival = kSquares - 1;
inline constexpr int kBlinks = 5;          // yellow and blue five times before the roll shows
inline constexpr int kBlinkMs = 250;
inline constexpr int kRedrawMs = 1000;
inline constexpr int kWrongBeeps = 4;
inline constexpr int kMaxLevel = 22;
inline constexpr int kWonScore = 8;

// The settings of the program: chosen in the options and menu windows, or derived from a pupil's level.
struct Settings {
    int dice = 1;            // one or two
    int maxValue = 6;        // M: 2 to 6 (always 6 with two dice)
    bool dots = false;       // dot patterns ("constellations.") or digits ("chiffres.")
    int allowedErrors = 10;  // E: 20, 10, 5 or 0
};
Settings& settings();
// Settings read from anywhere brought into their ranges (two dice count up to 6).
Settings validSettings(Settings s);

// The four choices of the menu window: "20", "10", "5", "Aucune".
int allowedErrorsOfChoice(int choice);
QStringList allowedErrorsCaptions();

// ---- Tracking ----

// The level a tracked pupil plays: the record's level, one more after a won game (score 8), within
// 1..22 (an empty or damaged level reads as the first).
int proposedLevel(const pim::EvalRecord& record);
// The settings of a level; ten errors are allowed at every level.
Settings settingsForLevel(int level, Settings current);

// ---- Pictures ----

QString squarePicture();   // an empty square of the track
QString mousePicture();    // the mouse token
// Adds the program's pictures (and the dice faces) to the catalogue.
void registerPictures();
// Where square k lies on the track: its column and row on a grid of 10 × 7, a spiral from the top
// left inwards.
struct Cell { int col = 0; int row = 0; };
Cell squareCell(int k);
inline constexpr int kTrackColumns = 10;
inline constexpr int kTrackRows = 7;

// ---- Rolls ----

struct Roll {
    int total = 0;
    int first = 0;    // the value of each die; second is 0 with one die
    int second = 0;
    bool operator==(const Roll&) const = default;
};
// A roll for a token standing on position, drawn from the program's random source: one die from 1 to
// maxValue, or two different dice from 1 to 6 that never bring the token to square 39 (from square 38
// both show 1). The token never goes past the arrival.
Roll drawRoll(int position, int dice, int maxValue);

// ---- A game ----

class Game {
public:
    enum class Move {
        Ignored,   // no turn waits for a click
        Right,     // the token moved; the next turn follows
        Wrong,     // the token went back; the same roll is played again
        Won,       // the arrival reached
        Lost,      // the last error allowed made
    };

    void start(const Settings& s);
    // A new turn: reseeds and rolls, unless the last move was wrong (the roll is kept). Squares do not
    // answer yet: the dice blink first.
    void startTurn();
    // The dice have stopped blinking: a click on a square is taken.
    void openTurn() { m_waiting = !m_finished; }
    // Judges a click on square k.
    Move click(int k);
    void abandon();

    const Settings& gameSettings() const { return m_settings; }
    int position() const { return m_position; }
    int previous() const { return m_previous; }
    const Roll& roll() const { return m_roll; }
    bool retry() const { return m_retry; }
    int errors() const { return m_errors; }
    bool finished() const { return m_finished; }
    bool abandoned() const { return m_abandoned; }
    bool won() const { return m_endText == QLatin1String("Bravo"); }
    bool waitingForClick() const { return m_waiting; }
    const QString& endText() const { return m_endText; }

private:
    void end(const QString& text);
    Settings m_settings;
    int m_position = 0;
    int m_previous = 0;
    Roll m_roll;
    bool m_retry = false;
    int m_errors = 0;
    bool m_finished = false;
    bool m_abandoned = false;
    bool m_waiting = false;
    QString m_endText;
};

// ---- After a game ----

// "Aujourd'hui tu comptes jusqu'à :" and the largest total (M, or 2 × M with two dice).
int largestTotal(const Settings& s);
QString presentationText(const Settings& s);   // "constellations." or "chiffres."
QString errorsText(int allowedErrors);          // " 0 erreur.", " 5 erreurs.", ...

// The hand-off of a won game; name, options and pupil values are the frame's.
pim::HandOff handOff(const Settings& s);

struct SheetData {
    pim::SheetPupil pupil;
    Settings settings;
    int errors = 0;
};
// The results sheet of a lost game.
pim::PrintDocument resultsSheet(const SheetData& d);

QStringList progressionLines();
QStringList rulesLines();
QStringList aboutLines();
QString versionText();

}  // namespace perlino
