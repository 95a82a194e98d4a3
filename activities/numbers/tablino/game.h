// Tablino's rules: the settings chosen in the menu, the draw of a question, the judging of a typed
// answer, the countdown, the table and response time proposed from a pupil's successes, and the
// results sheet. No widget here: the game window shows what this module decides.
#pragma once

#include "handoff.h"
#include "platform/services.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace tablino {

inline constexpr int kQuestions = 10;          // ten questions make a game
inline constexpr int kLargestMaximum = 9999;   // a typed maximum is brought into 0..9999
inline constexpr int kSecondOperandMax = 10;   // multiplications: b from 0 to 10
inline constexpr int kAllTables = 11;          // from 16 successes on, each question draws 0..11
inline constexpr int kRightPauseMs = 2000;
inline constexpr int kWrongPauseMs = 4000;
inline constexpr int kTapOpenMs = 1000;
inline constexpr int kWrongBeeps = 6;

enum Operation { Addition = 0, Subtraction = 1, Multiplication = 2 };
// "+", "-", "x".
QString operatorSymbol(int op);

// Response-time options, as the four buttons of the menu give them.
enum TimeOption { Unlimited = 0, TenSeconds = 1, FiveSeconds = 2, TwoSeconds = 3 };
struct TimeLimit {
    int countdown = 0;     // seconds shown at the start of a question; 0 without a limit
    int timerMs = 0;       // interval of Minuterie1; 0 without a limit
    QString text;          // "limité à 10 secondes." ... "illimité."
    bool limited() const { return timerMs > 0; }
};
TimeLimit timeLimit(int option);

// A text read by its leading numeric part: blanks are skipped, then an optional sign, digits and a
// decimal part. Empty or not numeric gives 0; numeric tells whether any digit was read.
double leadingNumber(const QString& text, bool* numeric = nullptr);
// A maximum typed in the menu: its leading numeric part, whole, brought into 0..kLargestMaximum (a
// negative maximum would leave no pair of operands to draw).
int readMaximum(const QString& typed);

// The game settings chosen in the menu window; they live for the whole run.
struct Settings {
    int count = 1;                          // K: 1, 2 or 3 operations
    std::array<bool, 3> operations{};      // additions, subtractions, multiplications
    int additionMax = 10;                   // S: largest total
    int subtractionMax = 10;                // M: largest first term
    int tableMax = 2;                       // T: largest table
    int timeOption = Unlimited;
};
Settings& settings();
int chosenCount(const Settings& s);

// With tracking: the table and the response time proposed from the games won 10 out of 10. Successes
// read from a file are brought into range (below 0 counts as 0, a fraction is dropped).
struct TrackingLevel {
    int table = 2;
    int timeOption = TenSeconds;
    bool allTables = false;   // each question draws its table from 0 to 11
};
TrackingLevel trackingLevel(double successes);

struct Question {
    int operation = Multiplication;
    int a = 0, b = 0, result = 0;
    QString text() const;   // "7x3"
};

// One line of the game's record: the question, the answer typed (empty when none) and the feedback.
struct QuestionRecord {
    QString text;
    QString answer;
    QString feedback = QStringLiteral("Abandon");
};

class Game {
public:
    struct Judgement {
        bool right = false;
        QString feedback;   // "Bravo!", or the error prefix followed by the result
        int pauseMs = 0;    // before the next question
    };

    // The settings of the game about to start; with tracking, the pupil's successes decide instead.
    void configure(const Settings& s, std::optional<double> trackedSuccesses = std::nullopt);
    // A new game: question 1, no score, timed out cleared, the ten records reset.
    void start();
    // Draws the current question (the caller has reseeded at the start of the game).
    const Question& ask();
    // Minuterie1 ran out: the question is judged as timed out.
    void markTimedOut() { m_timedOut = true; }
    // Judges the box's text; nullopt when the question was already judged.
    std::optional<Judgement> judge(const QString& boxText);
    // The pause is over: the next question. False at question 11, the game is over.
    bool nextQuestion();
    void abandon() { m_abandoned = true; m_judged = true; }

    int questionNumber() const { return m_question; }
    int score() const { return m_score; }
    bool judged() const { return m_judged; }
    bool timedOut() const { return m_timedOut; }
    bool over() const { return m_question > kQuestions; }
    bool abandoned() const { return m_abandoned; }
    bool won() const { return m_score == kQuestions; }
    bool tracked() const { return m_tracked; }
    const Question& question() const { return m_current; }
    const Settings& activeSettings() const { return m_settings; }
    int table() const { return m_settings.tableMax; }
    TimeLimit limit() const { return timeLimit(m_settings.timeOption); }
    const std::array<QuestionRecord, kQuestions>& records() const { return m_records; }

private:
    int drawOperation();
    Settings m_settings;
    bool m_tracked = false;
    bool m_allTables = false;
    bool m_fixedTable = false;   // tracked below 16 successes: a is always the table
    int m_question = 1;
    int m_score = 0;
    bool m_judged = true;
    bool m_timedOut = false;
    bool m_abandoned = false;
    Question m_current;
    std::array<QuestionRecord, kQuestions> m_records{};
};

// Draws one question of the given operation by the rules of the settings (uniform draws from 0 to X;
// additions draw b again until a + b ≤ S, subtractions until b ≤ a).
Question drawQuestion(int operation, const Settings& s, bool fixedTable);

// ---- After a game ----

struct SheetData {
    pim::SheetPupil pupil;
    bool tracked = false;
    int count = 1;                 // K
    int timeOption = Unlimited;
    std::array<QuestionRecord, kQuestions> records{};
    int score = 0;
};
// The results sheet of a game played to its end.
pim::PrintDocument resultsSheet(const SheetData& d);
QString sheetRule();   // 48 hyphens

// The progression lines of the tracking information window, the rules and the about text.
QStringList progressionLines();
QStringList rulesLines();
QStringList aboutLines();

// The spoken instruction.
inline QString instructionSound() { return QStringLiteral("tablm.wav"); }

// Adds the tap, the glass, its water levels and the wall to the picture catalogue.
void registerPictures();
QString tapPicture(bool open);         // "tablino:robinet-ferme", "tablino:robinet-ouvert"
QString glassPicture();                // the empty glass
QString waterPicture(int level);       // level 1 (bottom) to 10 (top)
QString wallPicture();
QString logoPicture();                 // the tap filling the glass, for the presentation window

}  // namespace tablino
