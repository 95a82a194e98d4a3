// Vermeline's rules: the colour tables, the draws of both games, the judging of a click, the score,
// the difficulty proposed from a pupil's record, and the lines of the results sheet and hand-off.
// No widgets here.
#pragma once

#include "evaluation_files.h"
#include "handoff.h"
#include "platform/services.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

namespace vermeline {

constexpr int kTurns = 8;
constexpr int kRecords = 10;
constexpr int kRobots = 8;
constexpr int kSquares = 12;
constexpr int kAskedColours = 12;

// The first game's colours, indexed 1 to 16.
struct NamedColour {
    QString name;
    QColor colour;
};
NamedColour shownColour(int index);
// The second game's colours, indexed 0 to 11 (the order of the settings window's boxes).
NamedColour askedColour(int index);
// The captions of the twelve boxes of the settings window.
QString askedCaption(int index);

// The three difficulties of the first game (0: base colours, 1: 8 colours, 2: light colours).
struct Difficulty {
    int first = 1, last = 4;   // range of the colour table
    int robots = 4;
    QString text;              // " de base." or " pastel."
    int level = 1;             // the level written to the evaluation file
    int count() const { return last - first + 1; }
};
Difficulty difficulty(int index);
// The difficulty called for by a pupil's number of successes: 0–1 base, 2–3 eight colours, 4+ light.
int difficultyForSuccesses(double successes);

// Program-wide choices of the menu and the settings window.
struct Settings {
    int game = -1;            // -1 none yet, 0 shown colour, 1 asked colour
    int difficulty = 0;       // 0..2
    std::array<bool, kAskedColours> selected{true, true, true, true};
    int selectedCount() const;
};
Settings& settings();

// ---- First game: the shown colour ---------------------------------------------------------------
class ShownGame {
public:
    void start(int difficultyIndex);
    const Difficulty& diff() const { return m_diff; }
    int difficultyIndex() const { return m_diffIndex; }
    int turn() const { return m_turn; }
    int score() const { return m_score; }
    bool finished() const { return m_finished; }
    bool abandoned() const { return m_abandoned; }
    bool awaitingAnswer() const { return m_awaiting; }

    // Draws the turn: the colour asked in the range, then the start of the robots' rotation.
    void drawTurn();
    int asked() const { return m_asked; }
    // The colour index (in the table) of robot i of this turn.
    int robotColour(int i) const { return m_robots[size_t(i)]; }
    // The robot showing the colour asked.
    int rightRobot() const;
    // The child's click on robot i: true when it is the colour asked. Ignored (false) once decided.
    bool answer(int robot);
    bool lastRight() const { return m_lastRight; }
    // The pause is over: the next turn number; finished after the eighth.
    void nextTurn();
    void abandon();

    QString askedName(int turn) const { return m_askedNames[size_t(turn - 1)]; }
    QString answerName(int turn) const { return m_answers[size_t(turn - 1)]; }
    QString result(int turn) const { return m_results[size_t(turn - 1)]; }

    bool won() const { return m_score == kTurns; }
    QString robotsText() const;   // "Tu joues avec 4 couleurs  de base."
    pim::HandOff handOff() const;
    pim::PrintDocument sheet(const pim::SheetPupil& pupil) const;

private:
    Difficulty m_diff;
    int m_diffIndex = 0;
    int m_turn = 1;
    int m_score = 0;
    int m_asked = 1;
    int m_lastAnswerRobot = -1;
    bool m_lastRight = false;
    bool m_awaiting = false;
    bool m_finished = false;
    bool m_abandoned = false;
    std::array<int, kRobots> m_robots{};
    std::array<QString, kRecords> m_askedNames, m_answers, m_results;
};

// ---- Second game: the asked colour --------------------------------------------------------------
class AskedGame {
public:
    enum class Click { Ignored, Exact, TurnWon, Wrong, TurnLost };

    void start(const std::array<bool, kAskedColours>& selected);
    int turn() const { return m_turn; }
    int score() const { return m_score; }
    bool finished() const { return m_finished; }
    bool abandoned() const { return m_abandoned; }
    bool decided() const { return m_decided; }

    // Turn + 1 and, while at most 8, the draw of the asked colour, three others and the squares.
    void nextTurn();
    int asked() const { return m_asked; }
    const std::array<int, 3>& others() const { return m_others; }
    int squareColour(int square) const { return m_squares[size_t(square)]; }
    bool found(int square) const { return m_found[size_t(square)]; }
    int rightClicks() const { return m_right; }
    int wrongClicks() const { return m_wrong; }
    // The child's click on a square.
    Click click(int square);
    // The squares of the asked colour not found yet (framed after a lost turn).
    QList<int> missing() const;
    void abandon();

    QString askedName(int turn) const { return m_askedNames[size_t(turn - 1)]; }
    QString result(int turn) const { return m_results[size_t(turn - 1)]; }
    bool won() const { return m_score == kTurns; }
    pim::HandOff handOff() const;
    pim::PrintDocument sheet(const pim::SheetPupil& pupil) const;

private:
    std::array<bool, kAskedColours> m_selected{};
    int m_turn = 0;
    int m_score = 0;
    int m_asked = 0;
    std::array<int, 3> m_others{};
    std::array<int, kSquares> m_squares{};
    std::array<bool, kSquares> m_found{};
    int m_right = 0, m_wrong = 0;
    bool m_decided = true;
    bool m_finished = false;
    bool m_abandoned = false;
    std::array<QString, kRecords> m_askedNames, m_results;
};

// Texts of the help windows.
QStringList rulesLines();
QStringList aboutLines();
QStringList progressionLines();

}  // namespace vermeline
