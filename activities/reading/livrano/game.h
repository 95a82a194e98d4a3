// Livrano's rules: the workshop's options and working word list, the word-list files, and the fast
// reading and recognising exercises (draws, judging, scores, the results sheet and the hand-off record).
// No widgets here.
#pragma once

#include "handoff.h"
#include "platform/services.h"
#include "random.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace livrano {

// The program-wide code of the current exercise.
enum ExerciseKind {
    FastReading = 0,
    WordPairs = 1,
    LetterInWord = 2,
    HiddenLetters = 3,
    MixedWords = 4,
    RecogniseEasy = 5,
    RecogniseHard = 6,
    RecogniseLetters = 7,
    GeneralInfo = 10
};

constexpr int kMaxWords = 300;
constexpr int kMinSavedWords = 10;   // a list of 9 words or fewer cannot be saved
constexpr int kCells = 20;
constexpr int kWordCells = 10;
constexpr int kMaxLettersWord = 20;  // code 7 places each letter in one of twenty cells
constexpr int kPermanentMs = 100;

// The options and the working word list, kept until the program ends.
struct Workshop {
    int kind = FastReading;
    int upperCase = 7;           // 6: words in capitals (letter games), 7: not
    int ownList = 0;             // 1: the exercises use the working list as it is
    QStringList words;           // the working word list, positions 1 to N
    int displayMs = 500;         // fast reading's display time
    bool exerciseMenu = false;   // the menu opens on the current exercise's own choices
    int letterMs = 2000;         // letter-in-word: 1000, 3000, or 2000 for "Permanent"
    int letterMode = 0;          // 0: always the same letter, 1: a new letter each turn
    QString letter = QStringLiteral("A");
    int cards = 6;               // word pairs: 6, 12 or 18
    int mixedMode = 0;           // Mots Mêlés: 0 rebuild, 1 copy
    int mixedDisplay = 0;        // copy: 0 permanent, 1 half a second, 2 two seconds, 3 at will
    int mixedLetters = 0;        // 0: as many tiles as letters, 1: four more
    int hiddenLetters = 0;       // Lettres cachées: 0 to 3 for 1 to 4 hidden letters
};
Workshop& workshop();

// The 24 words of the built-in list, in order.
const QStringList& builtinWords();
// At the start of an exercise: the built-in list unless the teacher works with her own.
void loadWordsForExercise();

// Word-list files (".pim"): one quoted word a line, CR LF, Windows-1252, then the empty record "".
// Why a word cannot go into a list (a double quote, a line break, a character outside the code page);
// empty when it can.
QString wordRefusal(const QString& word);
// The list sorted as the window's list box shows it.
QStringList sortedWords(QStringList words);
// The bytes of a saved list: the words in the order given, then "". Nullopt when a word cannot be stored.
std::optional<QByteArray> wordListBytes(const QStringList& sortedWords);
// The words of a file: every record but the empty ones, in file order. Nullopt for a damaged file
// (a quote never closed, a NUL byte); the words read before the damage are left in partial.
std::optional<QStringList> parseWordList(const QByteArray& bytes, QStringList* partial = nullptr);
// The message that refuses a save of count words, empty when the list can be saved.
QString saveRefusal(int count);

// Int(n × Rnd) + 1: a position of the working list.
int randomPosition(pim::RandomSource& r, int n);

// One game of fast reading or recognising (codes 0, 5, 6, 7).
class FastReadingGame {
public:
    enum class Answer { Ignored, Right, Wrong, Found, Retry, Lost };
    struct Turn {
        QString word;
        QString answer;
        QString evaluation = QStringLiteral("Abandon!");
    };

    void start(int kind, int displayMs);
    int kind() const { return m_kind; }
    int displayMs() const { return m_displayMs; }
    int turnsToPlay() const { return m_kind == RecogniseLetters ? 5 : 10; }
    int turn() const { return m_turn; }
    int successes() const { return m_successes; }
    int errors() const { return m_errors; }
    bool abandoned() const { return m_abandoned; }
    bool over() const { return m_over; }
    bool turnOpen() const { return m_open; }
    const std::array<Turn, 10>& turns() const { return m_turns; }

    // Starts the next turn: false when the game is over (every turn played). The words must not be empty.
    bool nextTurn(const QStringList& words, pim::RandomSource& r);
    // Code 7 only: false when no word of the list has 1 to 20 letters (the turn cannot be built).
    bool turnBuilt() const { return m_built; }
    const QString& model() const { return m_model; }
    const std::array<QString, kCells>& cells() const { return m_cells; }
    // Code 7: the cell holds a letter of the word / has been found.
    bool holdsWordLetter(int cell) const { return m_wordCell[size_t(cell)]; }
    bool found(int cell) const { return m_found[size_t(cell)]; }
    int clicks() const { return m_clicks; }
    int lettersFound() const { return m_lettersFound; }

    // A click on a cell: codes 0, 5, 6 give Right or Wrong; code 7 gives Found (a right letter, turn
    // going on), Retry (a wrong letter, the cell answers again), Right (the word complete) or Lost.
    // Once the turn is decided, or on an empty cell, Ignored.
    Answer click(int cell);
    // The answer is right: the model, in capitals or in small letters.
    static bool sameWord(const QString& answer, const QString& model);
    void abandon();
    void end() { m_over = true; m_open = false; }
    bool fullyWon() const { return !m_abandoned && m_over && m_successes == turnsToPlay(); }

    // The result label at the end.
    QString resultText() const;
    pim::HandOff handOff() const;
    pim::PrintDocument sheet(const pim::SheetPupil& pupil) const;

private:
    void fillWords(const QStringList& words, pim::RandomSource& r);
    void fillNearWords(pim::RandomSource& r);
    void fillLetters(pim::RandomSource& r);

    int m_kind = FastReading;
    int m_displayMs = 500;
    int m_turn = 0;
    int m_successes = 0;
    int m_errors = 0;
    bool m_abandoned = false;
    bool m_over = false;
    bool m_open = false;
    bool m_built = true;
    std::array<Turn, 10> m_turns{};
    QString m_model;
    std::array<QString, kCells> m_cells{};
    std::array<bool, kCells> m_wordCell{};
    std::array<bool, kCells> m_found{};
    int m_nextLetter = 0;   // 0-based index of the next letter to find
    int m_lettersFound = 0;
    int m_clicks = 0;
};

// The instruction of an exercise code ("flash.wav", "reclet.wav").
QString instructionSound(int kind);
// Every sound the program can play.
QStringList allSounds();
// The rules window of an exercise code: its caption and lines; the about text.
QString infoCaption(int kind);
QStringList infoLines(int kind);
QStringList infoHeadings();
QStringList aboutLines();

}  // namespace livrano
