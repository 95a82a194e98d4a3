// Ouinon's rules: the palette, the three exercises, the draw of a turn (the proposed colour, the
// buildings that have it, the windows of each building), the judging of a click on a building, the
// turn won or corrected, and the lines of the results sheet. No widget here.
#pragma once

#include "handoff.h"
#include "platform/services.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <array>

namespace ouinon {

inline constexpr int kBuildings = 5;
inline constexpr int kWindowsPerBuilding = 8;
inline constexpr int kTurns = 8;
inline constexpr int kPaletteSize = 7;

enum Exercise { Negation = 0, Affirmation = 1, OuinonExercise = 2 };
enum Mode { AffirmationMode = 0, NegationMode = 1 };

// The palette, indexes 1 to 7: rouge, vert, jaune, blanc, bleu clair, rose, bleu.
QColor paletteColour(int index);
QString colourName(int index);

// "NEGATION", "AFFIRMATION", "OUINON".
QString exerciseTitle(int exercise);
// The game window's caption of the exercise.
QString exerciseCaption(int exercise);
// "ouin2.wav" (negation), "ouin1.wav" (affirmation), "ouin3.wav" (ouinon).
QString instructionSound(int exercise);
// Every sound the program plays, relative to the installation folder.
QStringList allSounds();

// The exercise chosen in the menu.
int& exercise();

class Game {
public:
    enum class Phase {
        Over,      // no game, or the game has ended
        Playing,   // the buildings wait for clicks
        Deciding,  // every right building is found: the turn is won when the pause after the click ends
        Won,       // the turn is won: the next one after a pause
    };
    enum class Click { Ignored, Right, Wrong };

    // A new game of the exercise: reseeds; the exercise "Ouinon" draws its first mode.
    void start(int exercise);
    // The next turn, from a won turn or a corrected one (or the start of the game): reseeds, draws the
    // colour and the buildings. Returns false (the game is over) once eight turns are played, and
    // false without change when nothing waits for a next turn, so that two timers never start two.
    bool nextTurn();
    // A click on building b.
    Click click(int b);
    // The pause after a right click is over: the turn is won if every right building is found.
    bool decide();
    void abandon();

    Phase phase() const { return m_phase; }
    bool over() const { return m_phase == Phase::Over; }
    bool abandoned() const { return m_abandoned; }
    // Started: the first turn has not come yet.
    bool waitingFirstTurn() const { return m_phase == Phase::Playing && m_turn == 0; }
    int exercise() const { return m_exercise; }
    int mode() const { return m_mode; }
    int turn() const { return m_turn; }
    int successes() const { return m_successes; }
    int colour() const { return m_colour; }
    int colourCount() const { return m_count; }
    int found() const { return m_found; }
    int errors() const { return m_errors; }
    bool hasColour(int b) const { return m_has[size_t(b)]; }
    bool taken(int b) const { return m_taken[size_t(b)]; }
    bool isRight(int b) const { return (m_mode == AffirmationMode) == m_has[size_t(b)]; }
    // The right buildings of the turn: those with the colour, or those without it.
    int needed() const { return m_mode == AffirmationMode ? m_count : kBuildings - m_count; }
    // The correction shows at exactly the second error.
    bool correctionDue() const { return m_errors == 2; }
    bool corrected() const { return m_corrected; }
    // The palette index of window j (0 to 39).
    int window(int j) const { return m_windows[size_t(j)]; }

private:
    int m_exercise = Negation;
    int m_mode = NegationMode;
    int m_turn = 0, m_successes = 0, m_colour = 1, m_count = 1, m_found = 0, m_errors = 0;
    std::array<bool, kBuildings> m_has{}, m_taken{};
    std::array<int, kBuildings * kWindowsPerBuilding> m_windows{};
    Phase m_phase = Phase::Over;
    bool m_abandoned = false;
    bool m_corrected = false;
};

// ---- After a game ----

struct SheetData {
    pim::SheetPupil pupil;
    int exercise = Negation;
    int successes = 0;
};
pim::PrintDocument resultsSheet(const SheetData& d);

QStringList rulesLines();
QStringList aboutLines();

}  // namespace ouinon
