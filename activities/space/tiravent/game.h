// Tiravent's rules: the 10 × 10 grid and its four directions, the settings chosen in the menu or given
// by a tracked pupil's level, the building of each game (free path with or without obstacles, drawn,
// dictated and coded paths, coding an imposed or a free path), the judging of each arrow press, cell
// click and code step, the errors and the end of a game, the hand-off record and the results sheet.
// No widget here: the game window shows what this module decides.
#pragma once

#include "evaluation_files.h"
#include "handoff.h"
#include "platform/services.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace tiravent {

inline constexpr int kCells = 100;
inline constexpr int kTraceLabels = 48;     // trace(0) to trace(47)
inline constexpr int kCodeLabels = 11;      // codage(0) to codage(10)
inline constexpr int kModels = 6;           // pasoblig(0) to pasoblig(5), passage(0) to passage(5)
inline constexpr int kObstacles = 10;
inline constexpr int kMaxErrors = 5;
inline constexpr int kShortPath = 11;
inline constexpr int kLongPath = 21;
inline constexpr int kRetryLimit = 70;      // refused candidates before a path is thrown away
inline constexpr int kWonScore = 8;
inline constexpr int kMaxLevel = 11;
inline constexpr int kRunMs = 1000;         // Minuterie1: one code entry a second
inline constexpr int kUnset = 10;           // a setting not chosen yet

enum Direction { Up = 0, Down = 1, Left = 2, Right = 3 };

// The change of cell number of a move: −10, +10, −1, +1.
int offsetOf(int direction);
// True when a move from cell in direction leaves the grid.
bool blockedByEdge(int cell, int direction);
// The direction from one cell to a neighbour above, below, left or right of it; −1 otherwise.
int directionBetween(int from, int to);
// The arrow shown on the pad, the trace and the code labels.
QString arrowGlyph(int direction);
// The direction's sound: "haut.wav", "bas.wav", "gauche.wav", "droite.wav".
QString directionSound(int direction);

// ---- Settings ----

struct Settings {
    int activity = kUnset;   // 0 free path, 1 imposed path, 2 coding
    int obstacles = kUnset;  // 0 without, 1 with
    int kind = kUnset;       // imposed path: 0 drawn, 1 coded, 2 dictated
    int length = kUnset;     // 0 short, 1 long
    int coding = kUnset;     // coded path: 0 drawings, 1 arrows
    int toCode = 0;          // coding: 0 imposed, 1 free (kept between menu loads)
    int freeSize = 0;        // coding a free path: 0 small, 1 medium, 2 large (kept)
};
Settings& settings();
// The menu window loads: every choice but the path to code and the free path size is unset.
void clearChoices(Settings& s);

// The games, as the settings lead to them.
enum class GameKind { Free, FreeObstacles, DrawnShort, DrawnLong, CodedDrawings, CodedArrows, Dictated,
                      CodeImposed, CodeFree };
// Settings left unset play the free path without obstacles.
GameKind gameKind(const Settings& s);

// ---- Tracking ----

// The level a tracked pupil plays: the stored level, one more when the last game was won (score not 0)
// and the successes are even from 2 to 20; within 1..11.
int proposedLevel(const pim::EvalRecord& record);
// True when the record's level was never set: the game cannot say what to play.
bool levelMissing(const pim::EvalRecord& record);
// The settings of a level (the choices unset first).
Settings settingsForLevel(int level, Settings current);

// ---- Pictures and sounds ----

enum class Picture { Empty, Character, Passed, Arrival, Obstacle, Drawing };
QString pictureName(Picture p, int drawing = 0);
QString drawingPicture(int k);    // passage(k)
QString padCentrePicture();       // Dessin2(0)
QString eraserPicture();          // gomme
void registerPictures();
QString instructionSound(GameKind kind);
// Every sound the program can play, for the installation check.
QStringList allSounds();

// ---- A game ----

enum class Ground { White, LightGreen, Red };
QColor groundColour(Ground g);

struct CellLook {
    Picture picture = Picture::Empty;
    int drawing = 0;
    Ground ground = Ground::White;
    bool operator==(const CellLook&) const = default;
};

enum class LabelColour { White, Red, LightGreen, Grey, Blue };
QColor labelColour(LabelColour c);

struct ArrowLabel {
    int direction = -1;      // −1: no glyph
    bool visible = false;
    LabelColour colour = LabelColour::White;
};

struct Model {
    int drawing = 0;
    bool visible = false;
    bool reached = false;    // black ground
};

// The end label's texts.
QString bravoText();
QString lostText();
QString tooLongText();

class Game {
public:
    enum class Result {
        Ignored,    // nothing was waiting for this
        Moved,      // accepted move (or entry stored, cell reached)
        Refused,    // an error; the game goes on
        Beep,       // a code entry beyond the last place
        Ended,      // the game is over (see endText())
    };

    // Builds a new game of the settings: the draws of its kind, a new path thrown away and built again
    // while it cannot be completed.
    void start(const Settings& s);
    GameKind kind() const { return m_kind; }
    const Settings& gameSettings() const { return m_settings; }

    // An arrow of the pad (free, drawn, dictated, drawings, and the entry of the coding games).
    Result arrow(int direction);
    // A click on a grid cell (decoding with arrows only).
    Result cellClicked(int cell);
    // The eraser of the coding games.
    void erase();
    // "&OK" of the coding games: the run starts; false when there is nothing to run now.
    bool startRun();
    // One tick of the run; Ended after the judgement.
    Result runTick();
    bool running() const { return m_running; }
    void abandon();

    // The direction of the next expected move (drawn and dictated paths), −1 when none.
    int expectedDirection() const;

    // State for the window and the tests.
    int start() const { return m_start; }
    int arrival() const { return m_arrival; }
    int current() const { return m_current; }
    int side() const { return m_side; }
    int step() const { return m_step; }
    int errors() const { return m_errors; }
    int traceCount() const { return m_traceCount; }
    bool refused() const { return m_refused; }
    int regenerations() const { return m_regenerations; }
    const std::vector<int>& path() const { return m_path; }
    const std::vector<int>& moves() const { return m_moves; }   // moves[i]: direction of move i (1..L)
    const std::vector<int>& obstacles() const { return m_obstacles; }
    const std::vector<int>& code() const { return m_code; }
    const std::array<CellLook, kCells>& cells() const { return m_cells; }
    const std::array<ArrowLabel, kTraceLabels>& trace() const { return m_trace; }
    const std::array<ArrowLabel, kCodeLabels>& codeLabels() const { return m_codeLabels; }
    const std::array<Model, kModels>& models() const { return m_models; }
    bool finished() const { return m_finished; }
    bool abandoned() const { return m_abandoned; }
    bool won() const { return m_finished && !m_abandoned && m_endText == bravoText(); }
    const QString& endText() const { return m_endText; }
    // True for the games whose errors count: free, drawn, dictated and decoded paths.
    bool countsErrors() const;

private:
    void clear();
    void buildFree(bool withObstacles);
    void buildImposed(int length, bool draw);
    bool tryImposed(int length);
    void buildDrawings();
    void buildCodeFree();
    int drawArrival(const std::vector<int>& avoid);
    void setCell(int cell, Picture p, int drawing = 0);
    void moveCharacter(int from, int to);
    Result pushTrace(int direction);
    Result error();
    Result judgeMove();
    Result end(const QString& text, bool abandoned = false);
    Result codeEntry(int direction);

    Settings m_settings;
    GameKind m_kind = GameKind::Free;
    int m_side = 0;
    int m_start = 0;
    int m_arrival = 0;
    int m_current = 0;
    int m_previous = 0;
    int m_step = 1;
    int m_errors = 0;
    int m_traceCount = 0;
    bool m_refused = false;
    bool m_finished = false;
    bool m_abandoned = false;
    int m_regenerations = 0;
    std::vector<int> m_path;       // path[0] the start .. path[L]
    std::vector<int> m_moves;      // moves[0] unused
    std::vector<int> m_obstacles;
    std::vector<int> m_code;       // 48 entries, −1 empty
    int m_reached = 0;             // waypoints reached (drawings)
    std::array<int, kModels> m_deal{};
    std::array<CellLook, kCells> m_cells{};
    std::array<ArrowLabel, kTraceLabels> m_trace{};
    std::array<ArrowLabel, kCodeLabels> m_codeLabels{};
    std::array<Model, kModels> m_models{};
    bool m_running = false;
    int m_runLimit = 0;
    int m_runEntry = 0;
    int m_matches = 0;
    QString m_endText;
};

// Checks a path against the rules of its generation: each move one step, never back on itself, never
// touching more than two earlier cells, off the outer ring after the first move. For the tests and the
// fallback path.
bool pathFollowsRules(const std::vector<int>& path);
// The path used when no random path could be built (a scripted source that never lets one through).
std::vector<int> fallbackPath(int side, int length);

// ---- After a game ----

struct ActivityTexts {
    QString competence, description, instruction;
};
ActivityTexts activityTexts(GameKind kind);

// The hand-off of a won game; name, options and pupil values are the frame's.
pim::HandOff handOff(GameKind kind);

struct SheetData {
    pim::SheetPupil pupil;
    GameKind kind = GameKind::Free;
    int errors = 0;
    bool countsErrors = true;
};
// The results sheet of a lost game.
pim::PrintDocument resultsSheet(const SheetData& d);

QStringList objectives();
QStringList progressionLines();
QStringList rulesLines();
QStringList aboutLines();
QString versionText();

}  // namespace tiravent
