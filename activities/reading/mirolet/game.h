// Mirolet's rules: the four letters and the thirty-six words, the game and the display time chosen in
// the menu or proposed from a pupil's record, the draw of each turn, the judging of a choice, and the
// lines of the hand-off and of the results sheet. No widget here: the windows show what this decides.
#pragma once

#include "handoff.h"
#include "platform/services.h"

#include <QString>
#include <QStringList>
#include <array>

namespace mirolet {

inline constexpr int kLetterCount = 4;
inline constexpr int kWordCount = 36;
inline constexpr int kTurns = 10;

enum GameType { LetterGame = 0, WordGame = 1 };
enum Display { Unlimited = 0, ThreeSeconds = 1, OneSecond = 2 };

// "p", "b", "q", "d" by index.
QString letter(int i);
// The thirty-six words, nine for each letter (p, b, d, q in this order).
const QStringList& words();
// The one letter of p, b, q, d the text holds first (its index), -1 when none.
int letterIn(const QString& text);

// "lettre" or "mot".
QString typeWord(int type);
// "illimité.", "limité à 3 secondes." or "limité à une seconde.".
QString displayText(int display);
// The time the model stays alone on screen: 3000 or 1000 ms; 0 when unlimited.
int displayMs(int display);
// "lettre.wav", "lettre2.wav", "mot.wav", "mot2.wav".
QString instructionSound(int type, int display);
// Every sound the program plays, relative to the installation folder.
QStringList allSounds();

// The game chosen in the menu, or proposed from a pupil's record.
struct Settings {
    int type = LetterGame;
    int display = Unlimited;
};
Settings& settings();
// A pupil who has won this many games: the game and the display of his level (successes 5 and more
// give level 6; a negative count reads 0).
Settings levelSettings(double successes);
// The level of a game: 1 to 3 letters (unlimited, 3 s, 1 s), 4 to 6 words.
int levelOf(const Settings& s);

// One turn as the sheet prints it: the model, the letter chosen, the evaluation.
struct TurnRecord {
    QString model;
    QString answer;
    QString evaluation = QStringLiteral("Abandon");
};

class Game {
public:
    enum class Phase {
        Over,        // no game, or the game has ended
        Blinking,    // the frame blinks before the model shows
        Showing,     // the model alone on screen (3 s or 1 s)
        Answering,   // "?", the four choices wait for a click
        Feedback,    // the turn is decided; the next one after the pause
    };
    enum class Answer { Ignored, Right, Wrong };

    // A new game: nothing played, every turn "Abandon".
    void start(const Settings& s);
    // The next turn: reseeds, draws the model and the order of the four choices. False when the ten
    // turns are played (the game is over) or no game runs.
    bool nextTurn();
    // The blinking is over: the model shows (and is recorded). Answers open at once when unlimited.
    bool showModel();
    // The display time is over: the model hides, the choices open.
    bool openAnswers();
    // A click on choice k: judged once per turn.
    Answer choose(int k);
    void abandon();

    Phase phase() const { return m_phase; }
    bool over() const { return m_phase == Phase::Over; }
    bool abandoned() const { return m_abandoned; }
    bool won() const { return !m_abandoned && m_turn == kTurns && m_successes == kTurns; }
    const Settings& gameSettings() const { return m_settings; }
    int turn() const { return m_turn; }
    int successes() const { return m_successes; }
    // The model of this turn: a letter, or a word of the word game.
    QString model() const;
    int modelIndex() const { return m_model; }
    // The letter (index) of each choice.
    const std::array<int, kLetterCount>& choices() const { return m_choices; }
    // The choice that is right: the one equal to the model letter, or the first whose letter the word holds.
    int rightChoice() const;
    // The evaluation of the last decided turn.
    QString lastEvaluation() const;
    // The interval of the pause after the answer: 1000 ms after a right one, 3000 after a wrong one.
    int pauseMs() const { return m_lastRight ? 1000 : 3000; }
    const std::array<TurnRecord, kTurns>& turns() const { return m_turns; }

private:
    Settings m_settings;
    Phase m_phase = Phase::Over;
    int m_turn = 0, m_successes = 0, m_model = 0;
    std::array<int, kLetterCount> m_choices{0, 1, 2, 3};
    std::array<TurnRecord, kTurns> m_turns{};
    bool m_abandoned = false, m_lastRight = false;
};

// ---- After a game ----

QString subject();   // "Lecture: Mirolet"
// "Tu dois reconnaître la lettre p, b, d ou q dans le mot affiché." or "Tu dois retouver la lettre affichée."
QString taskLine(int type);
// "Le temps d'affichage de chaque lettre est illimité."
QString displayLine(const Settings& s);
// The hand-off of a game won 10 out of 10; name, options and pupil values are the frame's.
pim::HandOff handOff(const Settings& s);

struct SheetData {
    pim::SheetPupil pupil;
    Settings settings;
    std::array<TurnRecord, kTurns> turns{};
    int successes = 0;
};
// The rule that frames the table, long enough for its widest row.
QString sheetRule();
pim::PrintDocument resultsSheet(const SheetData& d);

QStringList progressionLines();
QStringList rulesLines();
QStringList aboutLines();

}  // namespace mirolet
