// Gribel's rules: the picture bank, the draw of a round with its distractors, the judging of a click,
// the correction walk after a lost round, the game proposed from a pupil's successes, the hand-off
// record and the results sheet. No widget here: the game window shows what this module decides.
#pragma once

#include "handoff.h"
#include "platform/services.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace gribel {

inline constexpr int kBankSize = 32;       // four groups of eight: one shape per group, eight colours
inline constexpr int kGroupSize = 8;
inline constexpr int kCellCount = 18;      // three rows of six
inline constexpr int kColumns = 6;
inline constexpr int kModelsPerGrid = 8;
inline constexpr int kRounds = 4;          // four models make a game
inline constexpr int kErrorsToLose = 5;
inline constexpr int kRoofPicture = 24;

// GameKind: 0 shapes, 1 colours, 2 shapes and colours.
enum Kind { Shapes = 0, Colours = 1, ShapesAndColours = 2 };

// A kind read from anywhere brought into 0..2.
int validKind(int kind);
// "formes.", "couleurs.", "formes et des couleurs."
QString kindLabel(int kind);
// The spoken instruction of a kind: "gribform.wav", "gribcoul.wav", "gribcofo.wav".
QString instructionSound(int kind);
// The level recorded for a kind: 1 shapes, 2 colours, 3 shapes and colours.
int levelOfKind(int kind);
// The kind proposed to a tracked pupil from the games won: 0–1 shapes, 2–3 colours, more both.
int proposedKind(double successes);

// The game chosen in the menu window; it lives for the whole run.
struct ProgramChoice {
    int gameKind = Shapes;
};
ProgramChoice& choice();

// ---- Pictures ----

// The catalogue name of bank picture index ("gribel:N").
QString bankPicture(int index);
// The picture of an empty score slot.
QString blankPicture();
// Adds the 32 bank pictures to the catalogue (once; later calls do nothing).
void registerPictures();
// The shape and the colour of a bank picture, as the groups lay them out.
int shapeOf(int index);    // index / 8
int colourOf(int index);   // index % 8

// ---- Draws ----

// One distractor for cell j of a grid whose model is model, by the rule of kind. Draws from the
// program's random source (shapes: one draw; colours: draws until the colour differs; both: none).
int drawDistractor(int kind, int model, int cell);

struct Grid {
    int model = 0;
    std::array<int, kCellCount> pictures{};     // bank index shown by each cell
    std::array<bool, kCellCount> correct{};     // the cell shows the model
};

// The model, the eight distinct places of the model, then a distractor for every other cell, in that
// order of draws (the caller reseeds first).
Grid drawGrid(int kind);

// ---- A game ----

class Game {
public:
    enum class Click {
        Found,         // a model found; the round goes on
        Wrong,         // a wrong picture; the round goes on
        GridComplete,  // the eighth model found: the round is won
        RoundLost,     // the fifth wrong click: the correction follows
        Ignored,       // no round waiting for a click, or a cell already found
    };
    struct CorrectionStep {
        int cell = 0;
        bool mark = false;   // a model the child did not find: marked, with a beep
        bool last = false;   // cell 17: the walk is over
    };

    explicit Game(int kind = Shapes) : m_kind(validKind(kind)) {}

    void setKind(int kind) { m_kind = validKind(kind); }
    int kind() const { return m_kind; }

    // A new game: no round played, no score.
    void start();
    // The next round: reseeds, counts it, draws its grid.
    void startRound();
    // Judges a click on a cell of the current grid.
    Click click(int cell);
    // After the pause that follows a click of a round still going on: clicks are taken again.
    void resume();
    void abandon() { m_abandoned = true; m_waiting = false; }

    // The walk over the 18 cells after a lost round, one cell a step.
    void startCorrection() { m_correctionCell = 0; }
    bool correctionRunning() const { return m_correctionCell >= 0 && m_correctionCell < kCellCount; }
    CorrectionStep correctionStep();

    bool moreRounds() const { return m_round < kRounds; }
    bool won() const { return m_score == kRounds; }
    bool abandoned() const { return m_abandoned; }
    bool waitingForClick() const { return m_waiting; }
    int roundNumber() const { return m_round; }
    int score() const { return m_score; }
    int model() const { return m_grid.model; }
    const Grid& grid() const { return m_grid; }
    int cellPicture(int cell) const { return m_grid.pictures[size_t(cell)]; }
    bool isCorrect(int cell) const { return m_grid.correct[size_t(cell)]; }
    bool isFound(int cell) const { return m_found[size_t(cell)]; }
    int foundCount() const { return m_foundCount; }
    int errorCount() const { return m_errorCount; }

private:
    int m_kind = Shapes;
    int m_round = 0;
    int m_score = 0;
    bool m_abandoned = false;
    bool m_waiting = false;
    Grid m_grid;
    std::array<bool, kCellCount> m_found{};
    int m_foundCount = 0;
    int m_errorCount = 0;
    int m_correctionCell = -1;
};

// ---- After a game ----

// The hand-off of a game won four out of four; name, options and pupil values are the frame's.
pim::HandOff handOff(int kind);

struct SheetData {
    pim::SheetPupil pupil;
    int kind = Shapes;
    int score = 0;
};
// The results sheet of a game played to its end and not won four out of four.
pim::PrintDocument resultsSheet(const SheetData& d);

// The progression lines of the tracking information window.
QStringList progressionLines();
// The lines of the rules window, by mode.
QStringList rulesLines();
QStringList aboutLines();

}  // namespace gribel
