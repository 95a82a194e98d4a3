// Orbiane's rules: the five games on the 5 × 5 grid, the train and its queue, the draw of a turn (the
// reference, the direction, no repeats where a game forbids them), the cell that answers it, the walk
// of game 3, the sounds of each instruction, and the lines of the hand-off and of the results sheet.
// No widget here: the windows show what this decides.
#pragma once

#include "handoff.h"
#include "platform/services.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace orbiane {

inline constexpr int kCells = 25;
inline constexpr int kTurns = 8;
inline constexpr int kPlaces = 20;
inline constexpr int kObjects = 15;
inline constexpr int kRewards = 20;

enum GameKind { FrontBehind = 0, RightLeft = 1, AboveBelow = 2, BeforeAfter = 3, Between = 4 };

// "Juste devant / Juste derrière", ..., "Entre".
QString gameText(int game);
// The family of the labels: Comic Sans MS where the system has it, a plain sans serif otherwise
// (a script face in its place would be unreadable for a child).
QString labelFamily();
QString objective();   // "Se situer et se repérer dans l'espace"
QString task();        // "Clique sur la case demandée."
// "la banane", "le poisson", ... the objects of game 4 (reward pictures 0 to 14).
QString objectName(int i);
// Every sound the program plays, relative to the installation folder.
QStringList allSounds();

// The settings of the run.
struct Settings {
    int game = FrontBehind;
    int lines = 0;   // game 3: 0 one line, 1 several lines
    int sound = 1;   // 1 spoken instructions, 0 written only
};
Settings& settings();

// The queue facing the train at place t: queue position (0 next to the train) → cell.
std::array<int, 5> queueFor(int t);

// One turn as drawn.
struct Turn {
    int reference = 0;   // a cell, or in game 0 a queue position
    int direction = 0;   // 0 or 1: devant/derrière, droite/gauche, dessus/dessous, avant/après
    int train = -1;      // game 0
    std::array<int, 5> queue{};
    int first = -1;      // game 4: object A (the pair is A and A + 2)
    int last = 0;        // game 3: the last cell shown (4 or 24)
    QString word;        // the question word of the sheet
    QString label;       // the label's text
    int expected = -1;   // the cell that answers
    // The cell marked as reference on the grid (game 0: the queue's cell).
    int referenceCell() const;
};

// The sound files of a turn's full instruction, in order (turn 1 adds "clique.wav" in game 4).
QStringList fullInstruction(int game, const Turn& t, int turnNumber);
// The position word alone: "devant.wav" ... "apres.wav".
QString wordSound(int game, int direction);

// The walk of game 3: a frame shows on cell k, hides, and k moves on until it has passed the
// reference; then the reference's frame stays.
class Walk {
public:
    void start(int reference) { m_reference = reference; m_k = 0; m_on = true; m_showing = false; }
    void stop() { m_on = false; }
    bool running() const { return m_on; }
    // The cell to show now (-1 when the walk is not running).
    int show();
    // Hides the cell shown and moves on; returns the cell hidden. finished() says when it is over.
    int hide();
    bool finished() const { return !m_on && m_k > m_reference; }
    int k() const { return m_k; }
private:
    int m_reference = 0, m_k = 0;
    bool m_on = false, m_showing = false;
};

class Game {
public:
    enum class Phase { Over, Between, Answering };
    enum class Answer { Ignored, Right, Wrong };

    void start(const Settings& s);
    // The next turn (reseeds and draws). False when eight turns are played (the game is over) or
    // when no turn is expected now.
    bool nextTurn();
    Answer click(int cell);
    void abandon();

    Phase phase() const { return m_phase; }
    bool over() const { return m_phase == Phase::Over; }
    bool abandoned() const { return m_abandoned; }
    bool won() const { return !m_abandoned && m_successes == kTurns; }
    const Settings& gameSettings() const { return m_settings; }
    int turnNumber() const { return m_n; }
    int successes() const { return m_successes; }
    const Turn& turn() const { return m_turn; }
    // The reward picture drawn after a right answer in games 0 to 3 (-1 otherwise).
    int reward() const { return m_reward; }
    const std::array<QString, kTurns>& words() const { return m_words; }
    const std::array<QString, kTurns>& evaluations() const { return m_evaluations; }

private:
    void drawTurn();
    Settings m_settings;
    Phase m_phase = Phase::Over;
    Turn m_turn;
    int m_n = 0, m_successes = 0, m_reward = -1;
    bool m_abandoned = false;
    std::vector<int> m_used;
    std::array<QString, kTurns> m_words{}, m_evaluations{};
};

// ---- After a game ----

pim::HandOff handOff(int game);
struct SheetData {
    pim::SheetPupil pupil;
    int game = 0;
    std::array<QString, kTurns> words{}, evaluations{};
    int successes = 0;
};
pim::PrintDocument resultsSheet(const SheetData& d);

QStringList rulesLines();
// The headings among the rules lines (grey on the window).
QStringList rulesHeadings();
QStringList aboutLines();

}  // namespace orbiane
