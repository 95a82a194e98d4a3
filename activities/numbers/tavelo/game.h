// Tavelo's rules, with no widgets: the program-wide state, the draws and the judging of the sequence,
// ordering, missing-number and cars games, the prize and the results sheet.
#pragma once

#include "platform/services.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace tavelo {

// The menu's games, by the index their button stores.
enum GameChoice { Writing = 0, Holes = 1, Ordering = 2, Missing = 3, Discover = 4, Cars = 5 };

struct Turn {
    QString question;
    QString answer;
    QString result;   // "Bravo", "Erreur" or empty
};

struct ProgramState {
    int numberLimit = 0;   // M: 2 to 9, 19, 29, ... 99; 0 until the menu first loads
    int gameChoice = Writing;
    int sortOrder = 0;     // 0 increasing, 1 decreasing, 3 while "Au hasard" is chosen
    int randomOrder = 0;
    int numberKind = 0;    // 0 consecutive, 1 any
    bool abandoned = false;
    bool gameOver = false;
    int score = 0;
    int turns = 0;         // T
    std::array<Turn, 12> table{};
    QString skill, instruction, extra = QStringLiteral(" ");

    void clearTable();
};

ProgramState& state();
void resetState();

// The numbers the teacher may choose, in the order of the settings window.
const QList<int>& limits();
// The limit raised to at least floor (the ordering and cars games need 3, the missing number 4).
void raiseLimit(int floor);

// An answer's value: its leading digits (after spaces), 0 when it has none.
int answerValue(const QString& text);
// An answer is judged only when it holds a number: an empty box is never right, even where 0 is due.
bool answerRight(const QString& text, int expected);
// A number written with a leading blank, as the question texts show it.
QString blankNumber(int v);

// ---- The sequence games ----
int writingStart(int m);   // S: 0 up to 9, M - 10 from 19
int holeCount(int m);      // K
// K different holes among 0 to M - 1, in increasing order.
QList<int> drawHoles(int m);

class SequenceGame {
public:
    enum class Step { Ignored, Right, Wrong };
    struct Verdict {
        Step step = Step::Ignored;
        bool exerciseOver = false;
        int focusNext = -1;   // the box that takes the focus, -1 none
    };
    static constexpr int kBoxes = 100;

    void start(bool holes, int m);
    // The next exercise; false when the game has reached its end (T is then set).
    bool nextExercise();
    // Enter in box i with its text. A box is judged once: Enter again in a box already judged counts nothing.
    Verdict enter(int i, const QString& text);

    bool holes() const { return m_holes; }
    int limit() const { return m_m; }
    int exercise() const { return m_exercise; }
    int start() const { return m_start; }
    const QList<int>& holeList() const { return m_holeList; }
    int correct() const { return m_correct; }
    bool shown(int i) const { return i >= 0 && i <= m_m; }
    bool enabled(int i) const;
    QString shownText(int i) const;   // the text a box shows when the exercise starts
    int maxLength(int i) const { return i < 10 ? 1 : 2; }
    bool judged(int i) const { return i >= 0 && i < kBoxes && m_judged[size_t(i)]; }
    QString caption() const;

private:
    bool m_holes = false;
    int m_m = 5;
    int m_exercise = 0;
    int m_start = 0;
    int m_correct = 0;
    int m_answered = 0;
    QList<int> m_holeList;
    std::array<bool, kBoxes> m_judged{};
};

// ---- Ordering ----
int tileCount(int m);   // n
struct OrderTurn {
    std::vector<int> tiles;      // the number of each tile
    std::vector<int> expected;   // the expected order
    int sortOrder = 0;           // 0 increasing, 1 decreasing
    QString caption;
    QString question;
};
// Draws a turn: the numbers on the tiles, and the direction when it is drawn at each turn.
OrderTurn drawOrderTurn(int m, int n, int numberKind, int randomOrder, int sortOrder);
// Right when the n slots are all filled and in order; an empty slot never makes an order.
bool orderRight(const QStringList& slots, int n, int sortOrder);
QString orderAnswerText(const QStringList& slots);   // the six slots joined by "/"

// ---- The number between two others ----
int drawMissingLeft(int m);   // v, 0 to M - 2
QString missingQuestion(int v);

// ---- Cars ----
int carCount(int m);   // K
int drawCarsStart(int m, int k);

// ---- Pictures, sounds, prize, sheet ----
constexpr int kDiscoverKinds = 12;
constexpr int kPrizes = 18;
QString discoverPicture(int k);
QString prizePicture(int k);
QString prizeName(int k);
extern const QString kBlank, kFinger, kIncreasing, kDecreasing, kEraser, kCar, kSmallCar;
void registerPictures();
QStringList allSounds();   // the files of the sound folder
QString instructionFor(int choice, int sortOrder, int randomOrder);

// The lines of the prize window.
QStringList prizeLines(const QString& name, const QDateTime& when, int prize);
// The results sheet of a game not fully won.
pim::PrintDocument numberSheet(const QDateTime& when);

}  // namespace tavelo
