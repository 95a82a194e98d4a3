// Guettal's rules: the three games on one bank of 19 drawings (the sequence, Kim's game, the hidden
// pictures), the number of drawings asked by hand, the row drawn each turn, the judging of the answer
// slots, the game proposed from a pupil's successes, the hand-off record and the results sheet.
// No widget here: the game window shows what this module decides.
#pragma once

#include "handoff.h"
#include "platform/services.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace guettal {

inline constexpr int kDrawingCount = 19;   // d(0) to d(18)
inline constexpr int kMaxElements = 4;     // model and answer slots
inline constexpr int kTurns = 8;
inline constexpr int kBlinks = 5;          // the red frame blinks five times before a turn shows
inline constexpr int kLevelRows = 16;

enum GameKind { HiddenPictures = 1, Kim = 2, Sequence = 3 };
enum DrawingSet { VeryDifferent = 0, Orientation = 1 };

// A kind read from anywhere brought into 1..3 (anything else is the sequence game).
int validGame(int game);
int validSet(int set);
// The first and last drawing index of a set: 0–10 or 11–18.
int firstDrawing(int set);
int lastDrawing(int set);
bool inSet(int set, int drawing);
// "avec des dessins très différents." or "sur l'orientation d'un dessin."
QString difficultyText(int set);
// The name chosen on the menu: "Cache dessins", "Kim", "la suite".
QString menuGameName(int game);
// The name set from a pupil's record: "Cache dessins", "Kim", "la Suite".
QString recordGameName(int game);
// The spoken instruction: cache1.wav, cache.wav, kim.wav, suite1.wav, suite.wav.
QString instructionSound(int game, int count);
// Every sound the program can play from its own folder.
QStringList allInstructionSounds();

// ---- The number of drawings, asked by hand ----

// The smallest number of drawings: 2 in Kim's game, 1 otherwise. It is also the box's default text.
int minimumCount(int game);
struct CountAnswer {
    enum Verdict { Accepted, TooSmall, TooBig } verdict = TooSmall;
    int count = 0;   // when accepted: a whole number from the minimum to 4
};
// The entry is read as the number it begins with (an empty or non-numeric entry reads 0); a fractional
// entry counts by its integer part, which is then bounded.
CountAnswer judgeCount(const QString& text, int game);

// ---- What the program plays ----

// The game chosen in the menu window (or proposed by tracking); it lives for the whole run.
struct ProgramChoice {
    int game = Sequence;
    QString gameName = menuGameName(Sequence);
    int set = VeryDifferent;
    int count = 1;
    // Set by the menu's drawing-set buttons: the game window asks the number of drawings when it opens.
    bool askCount = false;
};
ProgramChoice& choice();

struct Level {
    int game = Sequence;
    int set = VeryDifferent;
    int count = 1;
};
// The row of the level table for a pupil's successes (below 0 reads 0, from 15 on the last row).
Level levelFor(double successes);
// The level recorded after a game: successes + 1 (the 1-based row the next game plays).
double recordedLevel(double successesAfter);

// ---- A game ----

class Game {
public:
    enum class Phase { Idle, Blinking, Display, Answering, Judged, Over };
    struct Check {
        std::array<bool, kMaxElements> right{};   // per answer slot (Kim's game: only the erased one)
        bool turnRight = false;
    };

    void configure(int game, int set, int count);
    int game() const { return m_game; }
    int set() const { return m_set; }
    int count() const { return m_count; }

    // A new game: turn 1, score 0.
    void start();
    // A new turn: reseeds the generator, clears the row, the answers and the cursors; the blink starts.
    void startTurn();
    // One blink of the red frame counted (when it lights up).
    void countBlink() { ++m_blinks; }
    // After the frame went dark: true while it is to blink again.
    bool moreBlinks() const { return m_blinks < kBlinks; }
    int blinks() const { return m_blinks; }
    // The display phase opens (after the blink).
    void startDisplay();

    // Hidden pictures: draws the model under the cursor (repeats allowed) and returns its drawing.
    int drawHiddenModel();
    // Hidden pictures: the model cursor moves on; true when another model is to be shown.
    bool nextHiddenModel();
    int modelCursor() const { return m_modelCursor; }
    // Kim's game: the whole row, all drawings different.
    void drawKimRow();
    // Kim's game: draws the slot erased and points the answer cursor at it.
    int eraseKimSlot();
    int erasedSlot() const { return m_erased; }
    // The sequence game: the whole row, repeats allowed.
    void drawSequenceRow();

    // The answer phase: the choice pictures answer.
    void openAnswers();
    // A click on choice picture j: the slot it went into, or -1 when no answer is taken (outside the
    // answer phase, a picture of the other set, the turn already decided).
    int answer(int drawing);
    bool answersComplete() const { return m_phase == Phase::Answering && m_answerCursor >= m_count; }
    int answerCursor() const { return m_answerCursor; }
    // Judges the answer slots; a right turn adds one to the score.
    Check judge();

    // After the pause that follows a check: true when another turn is to be played.
    bool moreTurns() const { return m_turn < kTurns; }
    void nextTurn() { ++m_turn; }
    void abandon();
    void finish() { m_phase = Phase::Over; }

    Phase phase() const { return m_phase; }
    int turn() const { return m_turn; }
    int score() const { return m_score; }
    bool abandoned() const { return m_abandoned; }
    bool won() const { return m_score == kTurns; }
    int model(int slot) const { return m_models[size_t(slot)]; }
    int answerAt(int slot) const { return m_answers[size_t(slot)]; }

private:
    int drawInSet() const;
    int m_game = Sequence;
    int m_set = VeryDifferent;
    int m_count = 1;
    Phase m_phase = Phase::Idle;
    int m_turn = 1;
    int m_score = 0;
    bool m_abandoned = false;
    int m_blinks = 0;
    int m_modelCursor = 0;
    int m_answerCursor = 0;
    int m_erased = 0;
    std::array<int, kMaxElements> m_models{-1, -1, -1, -1};
    std::array<int, kMaxElements> m_answers{-1, -1, -1, -1};
};

// ---- After a game ----

// The instruction sentence of the hand-off record.
QString instructionSentence(int game, int count);
// The two instruction lines of the results sheet.
QStringList sheetInstructionLines(int game, int count);
// The hand-off of a game won eight out of eight; name, options and pupil values are the frame's.
pim::HandOff handOff(int game, const QString& gameName, int set, int count);

struct SheetData {
    pim::SheetPupil pupil;
    int game = Sequence;
    QString gameName;
    int set = VeryDifferent;
    int count = 1;
    int score = 0;
};
// The results sheet of a game played to its end and not won eight out of eight.
pim::PrintDocument resultsSheet(const SheetData& d);

// ---- Texts of the help windows ----

QStringList progressionLines();
// The rules page of a game, and its caption: "Cache dessins", "Jeu de Kim", "Jeu de la suite".
QStringList rulesLines(int game);
QString rulesCaption(int game);
QStringList aboutLines();

// ---- Pictures ----

// The catalogue name of drawing j (0 to 18), and the marks under the answer slots.
QString drawingPicture(int j);
QString foundMark();
QString notFoundMark();
// Adds the marks to the catalogue (once).
void registerPictures();

}  // namespace guettal
