// Eculane's rules: the bank of 33 pictures, words and noises, the board and the intruders, the order
// of the questions, the judging of an answer, the end texts, the hand-off record and the results sheet.
// No widget here: the game window shows and paces what this module decides.
#pragma once

#include "handoff.h"
#include "platform/services.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace eculane {

constexpr int kBankSize = 33;
constexpr int kBoardSize = 12;
constexpr int kIntruderCount = 6;
constexpr int kNeverDrawn = 20;      // the alarm clock is in the bank but never on a board
constexpr int kHeldPicture = 32;     // the maracas: drawn by the window, not read from the picture folder

enum GameKind { Words = 0, Noises = 1, Lotto = 2 };

struct ProgramChoice {
    int game = Words;
};
ProgramChoice& choice();
int validGame(int game);

// The bank.
QString bankName(int entry);
QString bankPicture(int entry);            // the catalogue picture of an entry
QString wordSound(int entry);              // "n.wav" of the program's sound folder
QString noiseSound(int entry);             // "bruiecu/n.wav" of the installation folder
QString pictureFile(int entry);            // "ima/n.jpg" of the installation folder
void registerPictures();                   // the bank's own painted pictures
QString instructionSound(int game);        // "cons0.wav" ...

// Texts of a game.
QString gameDescription(int game);
QString gameInstruction(int game);
QString objective();
QStringList rulesLines();
QStringList rulesHeadings();
QStringList aboutLines();

struct QuestionRecord {
    QString asked;
    QString answered;      // the picture's name, "Intrus" for the intruder box
    QString evaluation;    // "Bravo", "Erreur" or empty
    bool help = false;
};

class Game {
public:
    enum class Verdict { Ignored, Right, Wrong };

    void setKind(int game) { m_kind = validGame(game); }
    int kind() const { return m_kind; }
    int questionCount() const { return m_kind == Lotto ? kBoardSize + kIntruderCount : kBoardSize; }

    // A new game: the board, the intruders (in the lotto), the records cleared.
    void start();
    int boardEntry(int i) const { return m_items[size_t(i)]; }
    int intruderEntry(int j) const { return m_items[size_t(kBoardSize + j)]; }
    int itemEntry(int item) const { return m_items[size_t(item)]; }

    // Draws the next question among the items not asked yet. False when every question was asked.
    bool nextQuestion();
    // After an answer: the question number moves on (the next draw follows).
    void advance() { ++m_question; }
    int questionNumber() const { return m_question; }
    int currentItem() const { return m_current; }
    int currentEntry() const { return m_current < 0 ? -1 : m_items[size_t(m_current)]; }
    // A question is drawn and not answered yet: the board and the intruder box answer it.
    bool questionOpen() const { return m_open && !m_over; }
    // The sound of the current question, and whether it is a spoken word (program folder) or a noise.
    QString questionSound() const;
    bool questionIsWord() const { return m_kind == Words; }

    // A click on board picture k, or on the intruder box. Once the question is decided, further
    // answers are ignored until the next question.
    Verdict answerPicture(int k);
    Verdict answerIntruder();
    // The board picture to frame in red after a wrong answer (games 1 and 2), or -1.
    int missedPicture() const { return m_missed; }
    // The ear replayed the current question.
    void markHelp();

    int successes() const { return m_successes; }
    int errors() const { return m_errors; }
    const std::vector<QuestionRecord>& records() const { return m_records; }
    const std::vector<int>& order() const { return m_order; }

    void finish() { m_over = true; m_open = false; }
    void abandon() { m_abandoned = true; finish(); }
    bool over() const { return m_over; }
    bool abandoned() const { return m_abandoned; }
    // 12 out of 12 in games 1 and 2; no error in the lotto.
    bool perfect() const;
    QString endText() const;

    pim::HandOff handOff() const;
    pim::PrintDocument sheet(const pim::SheetPupil& pupil) const;

private:
    Verdict judge(bool right, const QString& answered);

    int m_kind = Words;
    std::array<int, kBoardSize + kIntruderCount> m_items{};
    std::vector<bool> m_asked;
    std::vector<int> m_order;
    std::vector<QuestionRecord> m_records;
    int m_question = 0;
    int m_current = -1;
    int m_missed = -1;
    int m_successes = 0;
    int m_errors = 0;
    bool m_open = false;
    bool m_over = false;
    bool m_abandoned = false;
};

}  // namespace eculane
