// Pesolin's rules: the games and their notions, the four equal turns of a game, the draw of a turn
// (notion, quantities, picture kinds), the judging of an answer with its record for the sheet, the
// rows of the correspondence after a mistake, the hand-off record and the results sheet. No widget
// here: the game window shows what this module decides.
#pragma once

#include "handoff.h"
#include "platform/services.h"

#include <QDateTime>
#include <QColor>
#include <QString>
#include <QStringList>
#include <array>

namespace pesolin {

inline constexpr int kTurns = 8;          // a game is eight turns
inline constexpr int kPlaces = 9;         // picture places of a column, from the top
inline constexpr int kPictureKinds = 9;   // the object kinds; the columns use the first eight
inline constexpr int kEqualTurns = 4;     // turns with equal columns in the games that ask "as many"

// The game kinds of the menu.
enum Kind { PlusQue = 0, MoinsQue = 1, AutantQue = 2, PlusMoins = 3, TroisNotions = 4 };
// The notion asked in a turn, and the relation of the left column to the right one.
enum Notion { Plus = 0, Moins = 1, Autant = 2 };
// How a turn is answered: a column, "OUI"/"NON", or one of the three notion icons.
enum Mode { ColumnMode = 1, YesNoMode = 2, IconMode = 3 };

// A kind read from anywhere brought into 0..4.
int validKind(int kind);
// "Plus que", "Moins que", "Autant que", "Plus que et moins que", "Plus que, Moins que et Autant que".
QString notionText(int kind);
// The spoken instruction: "plus.wav", "moins.wav", "autant.wav", "meli.wav", "meli2.wav".
QString instructionSound(int kind);
QStringList allSounds();
// "Plus que", "Moins que", "Autant que" for the sheet's first column.
QString notionAsked(int notion);
// "plus", "moins", "autant".
QString answerText(int notion);
// The relation of a quantity to another: Plus, Moins or Autant.
int relation(int mine, int other);

// The game chosen in the menu window; it lives for the whole run.
struct ProgramChoice {
    int gameKind = PlusQue;
};
ProgramChoice& choice();

// ---- Pictures ----

// The catalogue name of object kind k (0..8).
QString kindPicture(int kind);
// Object kind k as a reward on the yellow circle: drawn with a dark outline, so that a yellow or pale
// object (the star, the flower, the cat) stands out on that ground.
QString rewardPicture(int kind);
QColor rewardGround();                   // the yellow of the reward circle
QString blankPicture();                  // an empty place
QString notionPicture(int notion);       // the icon of a notion
QString handPicture();                   // the hand that points at the right icon
QString happyFace();
QString neutralFace();
// Adds the program's own pictures (the notion icons) to the catalogue; later calls do nothing.
void registerPictures();

// ---- A game ----

struct Turn {
    int notion = Plus;
    int mode = ColumnMode;
    int a = 1;            // quantity value of the left column: it shows a + 1 pictures
    int b = 1;            // the right column: b + 1 pictures
    int leftKind = 0;     // picture kinds, 0..7, never the same
    int rightKind = 1;
    bool equalTurn = false;
};

// The answer the child gives.
struct Answer {
    enum Kind { Column, YesNo, Icon } kind = Column;
    int value = 0;        // column 0 (left) or 1 (right); 1 yes, 0 no; icon 0 plus, 1 moins, 2 autant
    static Answer column(int c) { return {Column, c}; }
    static Answer yesNo(bool yes) { return {YesNo, yes ? 1 : 0}; }
    static Answer icon(int k) { return {Icon, k}; }
};

struct TurnRecord {
    QString asked;    // "Plus que", "Moins que", "Autant que"; empty for a turn not played
    QString answer;   // "plus", "moins", "autant" or empty
    QString result;   // "bravo" or "erreur"; empty for a turn not answered
};

class Game {
public:
    enum class Outcome { Right, Wrong, Ignored };

    explicit Game(int kind = PlusQue) : m_kind(validKind(kind)) {}
    void setKind(int kind) { m_kind = validKind(kind); }
    int kind() const { return m_kind; }

    // A new game: no turn played, no success, the records reset, the four equal turns drawn.
    void start();
    // The next turn: reseeds, counts it and draws it. False when the eighth turn was the last.
    bool nextTurn();
    // Judges the turn's one answer. Any further answer, or one of the wrong kind for the turn, is ignored.
    Outcome answer(const Answer& a);
    void abandon() { m_abandoned = true; m_waiting = false; }

    int turnNumber() const { return m_turn; }
    const Turn& turn() const { return m_current; }
    bool waitingForAnswer() const { return m_waiting; }
    bool abandoned() const { return m_abandoned; }
    int successes() const { return m_successes; }
    bool won() const { return !m_abandoned && m_successes == kTurns; }
    bool over() const { return m_turn > kTurns; }
    const std::array<int, kEqualTurns>& equalTurns() const { return m_equalTurns; }
    bool isEqualTurn(int turn) const;
    const std::array<TurnRecord, kTurns>& records() const { return m_records; }

    // The answer the turn expects, in the terms of its mode.
    Answer expected() const;
    // The last row of the correspondence lines after a mistake: the expected column's quantity value
    // when a column is the answer, the left one's otherwise. Lines go from row 0 down to it.
    int lastLineRow() const;

private:
    int m_kind = PlusQue;
    int m_turn = 0;
    int m_successes = 0;
    bool m_abandoned = false;
    bool m_waiting = false;
    std::array<int, kEqualTurns> m_equalTurns{};
    std::array<TurnRecord, kTurns> m_records{};
    Turn m_current;
};

// Draws one turn of a game of the given kind (the caller reseeds first).
Turn drawTurn(int kind, bool equalTurn);
// Draws the four equal turns: different turn numbers from 1 to 8.
std::array<int, kEqualTurns> drawEqualTurns();

// ---- After a game ----

// The hand-off of a game won eight out of eight; name and options are the frame's.
pim::HandOff handOff(int kind);

struct SheetData {
    pim::SheetPupil pupil;
    int kind = PlusQue;
    int successes = 0;
    std::array<TurnRecord, kTurns> records{};
};
// The results sheet of a game played to its end and not won eight out of eight.
pim::PrintDocument resultsSheet(const SheetData& d);
// "05 mars 2004": the day, the French month name, the year.
QString sheetDate(const QDate& d);

QStringList rulesLines();
QStringList aboutLines();

}  // namespace pesolin
