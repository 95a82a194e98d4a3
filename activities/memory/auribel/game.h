// Auribel's rules: the board of 25 pictures and their spoken names, the draws of the three games
// (dictation, odd one out, order of a line), the judging of an answer, the record of each turn, the
// hand-off record and the results sheet. No widget here: the game window shows what this module decides.
#pragma once

#include "handoff.h"
#include "platform/services.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace auribel {

inline constexpr int kPictures = 25;     // a board of 5 × 5
inline constexpr int kColumns = 5;
inline constexpr int kTurns = 8;
inline constexpr int kOrderLength = 5;
inline constexpr int kOrderRows = 3;
inline constexpr int kMaxNamed = 4;

enum Kind { Dictee = 0, Intrus = 1, Ordre = 2 };
enum Orientation { Rows = 0, Columns = 1 };

// The game chosen in the menu window; it lives for the whole run.
struct ProgramChoice {
    int game = Dictee;
    int named = 2;              // Dictée: the number of pictures announced
    int orientation = Rows;     // Intrus
};
ProgramChoice& choice();

// The answer to "Indiquer le nombre de dessins annoncés :": a whole number from 1 to 4, or nothing.
std::optional<int> parseNamedCount(const QString& answer);

// ---- Pictures and names ----

QString boardPicture(int position);   // "auribel:N"
QString wrongPicture();               // the picture put in place of a wrong click
QString ear();                        // the ear of the suite
void registerPictures();
// The name written on the results sheet: "la banane -".
QString sheetName(int position);
// The spoken name: "N.wav" in the program's sound folder.
QString nameSound(int position);
// The instruction of a game: consigne.wav (one name), consigne0.wav, consigne1.wav, consigne2.wav.
QString instructionSound(int kind, int named);
// Every sound the program can play, relative to its sound folder.
QStringList allSounds();
// The sheet names of positions joined on one line.
QString joinedNames(const std::vector<int>& positions);

// ---- Draws ----

// n different positions of the board, in the order drawn.
std::vector<int> drawDifferent(int n);
// The five positions of line r (1–5) of the board, in rows or in columns.
std::array<int, kColumns> linePositions(int orientation, int r);
// The three rows of an Ordre turn: the right row shows the order heard, the two others the same
// pictures in other orders, more alike as the game goes on. Draws the right row, then the offsets.
struct OrderBoard {
    std::array<std::array<int, kOrderLength>, kOrderRows> rows{};
    int rightRow = 0;
};
OrderBoard drawOrderBoard(const std::vector<int>& order, int turn);

// ---- A game ----

struct TurnRecord {
    QString asked, answered, evaluation;
};

class Game {
public:
    struct Answer {
        bool taken = false;       // false: not an answer the turn waits for
        bool right = false;
        bool turnOver = false;
        bool won = false;         // the turn is over and won
    };

    void start(int kind, int named, int orientation);
    // The next turn: false once the eighth is over (the game ends). Reseeds and draws the turn.
    bool nextTurn();
    // A click on picture k (Dictée and Intrus).
    Answer clickPicture(int k);
    // A row button (Ordre).
    Answer chooseRow(int row);
    void abandon() { m_abandoned = true; m_waiting = false; }

    int kind() const { return m_kind; }
    int named() const { return m_named; }
    int orientation() const { return m_orientation; }
    int turn() const { return m_turn; }
    int successes() const { return m_successes; }
    bool abandoned() const { return m_abandoned; }
    bool waiting() const { return m_waiting; }
    bool won() const { return m_successes == kTurns; }
    int clicks() const { return m_clicks; }
    int rightClicks() const { return m_rightClicks; }
    // Dictée: the positions named; Ordre: the order to remember.
    const std::vector<int>& sequence() const { return m_sequence; }
    // Intrus: the line shown and its intruder.
    const std::array<int, kColumns>& line() const { return m_line; }
    int intruder() const { return m_intruder; }
    const OrderBoard& orderBoard() const { return m_board; }
    // The positions whose names the turn speaks, in order.
    std::vector<int> spoken() const;
    const std::array<TurnRecord, kTurns>& records() const { return m_records; }

private:
    TurnRecord& record() { return m_records[size_t(m_turn - 1)]; }
    void decide(bool won);

    int m_kind = Dictee;
    int m_named = 2;
    int m_orientation = Rows;
    int m_turn = 0;
    int m_successes = 0;
    bool m_abandoned = false;
    bool m_waiting = false;
    int m_clicks = 0;
    int m_rightClicks = 0;
    std::vector<int> m_sequence;
    std::vector<int> m_answered;
    std::array<int, kColumns> m_line{};
    int m_intruder = 0;
    OrderBoard m_board;
    std::array<TurnRecord, kTurns> m_records;
};

// ---- After a game ----

QString objective();
QString description(int kind);
QString instruction(int kind);
// The hand-off of a game won 8 out of 8; name and options are the frame's.
pim::HandOff handOff(int kind);

struct SheetData {
    pim::SheetPupil pupil;
    int kind = Dictee;
    int successes = 0;   // of this game
    std::array<TurnRecord, kTurns> records;
};
pim::PrintDocument resultsSheet(const SheetData& d);
QString ruleText();   // the 66 hyphens between the turns

QStringList rulesLines();
QStringList rulesHeadings();
QStringList aboutLines();

}  // namespace auribel
