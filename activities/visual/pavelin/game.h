// Pavelin's rules: the size of the mosaic and its colours (chosen in the menu or proposed from a
// pupil's successes), the draw of the model, the judging of each painted cell, the errors allowed, the
// hand-off record and the results sheet. No widget here: the game window shows what this module decides.
#pragma once

#include "handoff.h"
#include "platform/services.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace pavelin {

inline constexpr int kColumns = 5;          // cells per line
inline constexpr int kMaxLines = 5;
inline constexpr int kMaxCells = kColumns * kMaxLines;
inline constexpr int kColours = 8;          // the palette
inline constexpr int kBaseColours = 4;      // red, yellow, blue, green

// Timings of the game window, in ms.
inline constexpr int kModelMs = 2000;       // the model alone, then the answer grid and the palette
inline constexpr int kNextMs = 1000;        // after an answer, "?" again

// The palette: 0 red, 1 yellow, 2 blue, 3 green, 4 pink, 5 white, 6 light blue, 7 orange.
QColor paletteColour(int index);
// The grey of an answer cell not painted yet.
inline const QColor kUnpainted{192, 192, 192};

// Any number of lines (a button, a value read from a file) brought into 1..5.
int validLines(double lines);

// What a game is played with; it lives for the whole run.
struct Settings {
    int lines = 1;
    bool eightColours = false;

    int cells() const { return kColumns * lines; }
    int lastCell() const { return cells() - 1; }                 // L
    int highestColour() const { return eightColours ? 7 : 3; }   // C
    int errorsAllowed() const { return lastCell() / 3 + 2; }      // E: the E-th error loses
    QString coloursText() const;
    bool operator==(const Settings&) const = default;
};
Settings& settings();

// The row of the level table for a pupil's number of successes.
Settings levelForSuccesses(double successes);

// The spoken instruction of the sound folder, and every sound this program plays (installation paths).
QString instructionSound();
QStringList allSounds();

// ---- Pictures ----
QString pencilPicture();   // the mark of the colour chosen in the palette
QString logoPicture();     // a small mosaic for the menu
void registerPictures();

class Game {
public:
    enum class Phase {
        Idle,       // no game
        Model,      // the model alone: nothing answers yet
        Painting,   // the palette and the cells answer
        Judged,     // a cell was judged: nothing answers until "?" comes back
        Over,       // won, lost or abandoned
    };
    enum class Answer { Ignored, Right, Wrong };

    // A new game with these settings: step 1, no right cell, no error, no colour chosen.
    void start(const Settings& s);
    // Reseeds and draws each model cell 0 .. L among the colours 0 .. C (repeats allowed).
    void drawModel();
    // The two seconds of the model are over: the palette answers.
    bool showAnswer();
    // A palette click: the colour chosen, while painting. False when ignored.
    bool selectColour(int colour);
    // Whether cell j answers a click now: while painting, with a colour chosen, not yet painted right.
    bool cellAnswers(int j) const;
    // A click on answer cell j with the chosen colour.
    Answer paint(int j);
    // The second after an answer is over: "?" again, one more step.
    bool nextStep();
    void abandon();

    Phase phase() const { return m_phase; }
    const Settings& gameSettings() const { return m_settings; }
    int model(int j) const { return j >= 0 && j < kMaxCells ? m_model[size_t(j)] : -1; }
    bool paintedRight(int j) const { return j >= 0 && j < kMaxCells && m_right[size_t(j)]; }
    int selected() const { return m_selected; }   // -1: none chosen yet
    int rightCells() const { return m_rightCells; }
    int errors() const { return m_errors; }
    int step() const { return m_step; }
    bool won() const { return m_phase == Phase::Over && !m_abandoned && m_rightCells == m_settings.cells(); }
    bool lost() const { return m_phase == Phase::Over && !m_abandoned && !won(); }
    bool abandoned() const { return m_abandoned; }
    bool over() const { return m_phase == Phase::Over; }
    // "réussi.", "échoué." or "abandonné." (empty while the game runs).
    QString resultWord() const;

private:
    Settings m_settings;
    std::array<int, kMaxCells> m_model{};
    std::array<bool, kMaxCells> m_right{};
    int m_selected = -1;
    int m_rightCells = 0;
    int m_errors = 0;
    int m_step = 1;
    bool m_abandoned = false;
    Phase m_phase = Phase::Idle;
};

// ---- After a game ----

// The hand-off of a won game; name, options and pupil values are filled in by the window.
pim::HandOff handOff(const Settings& s);

struct SheetData {
    pim::SheetPupil pupil;
    Settings settings;
    QString resultWord;
    int errors = 0;
    int rightCells = 0;
};
pim::PrintDocument resultsSheet(const SheetData& d);

QStringList progressionLines();
QStringList rulesLines();
QStringList aboutLines();

}  // namespace pavelin
