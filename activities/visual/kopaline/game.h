// Kopaline's rules: the elements (eight colours, four shapes), the settings chosen in the menu or
// proposed from a pupil's record, the draw of a model row, the judging of each answer box, and the
// lines of the hand-off and of the results sheet. No widget here: the windows show what this decides.
#pragma once

#include "handoff.h"
#include "platform/services.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace kopaline {

inline constexpr int kBoxes = 10;         // boxes of the model row and of the answer row
inline constexpr int kColours = 8;
inline constexpr int kShapes = 4;
inline constexpr int kErrorsToLose = 5;

enum GameKind { Colours = 0, Shapes = 1, ColoursAndShapes = 2, Sequence = 3 };
enum ShapeIndex { RectangleShape = 0, SquareShape = 1, OvalShape = 2, CircleShape = 3 };
enum ColourIndex { Blue = 0, Yellow = 1, Red = 2, Green = 3, Cyan = 4, White = 5, Pink = 6, Orange = 7 };
// Length codes: a unit of 2, a unit of 3, a sequence of ten.
inline constexpr int kUnitOf2 = 1, kUnitOf3 = 2, kSequenceCode = 9;
// The trial element's colour before one is chosen: the window's ground.
inline constexpr int kGroundColour = -1;

// A game kind read from anywhere brought into 0..3.
int validGame(int game);
// "Jeu des couleurs", "Jeu des formes", "Jeu Couleurs et Formes", "Reproduire une suite de couleurs et de formes".
QString gameName(int game);
// "Suite" for the sequence, "Rythme" otherwise.
QString kindWord(int game);
// "coul.wav", "form.wav", "formcoul.wav", "rsuit.wav".
QString instructionSound(int game);
// Every sound the program plays, relative to the installation folder.
QStringList allSounds();

// Captions of the menu's check boxes ("Bleu clair"), names on the sheet ("Cyan"), the colours drawn.
QString colourCaption(int colour);
QString colourName(int colour);
QColor colourValue(int colour);
QString shapeName(int shape);

// The settings of the run: chosen in the menu (or the settings window), or from the level table.
struct Settings {
    int game = Colours;
    int lengthCode = kUnitOf2;
    std::array<bool, kColours> colours{true, false, false, false, false, false, false, false};
    std::array<bool, kShapes> shapes{false, true, false, false};
    int markers = 0;   // 1: the answer row is divided into groups of one unit
};
Settings& settings();

// A game button of the menu: the game, "Bleu" and "Carré" alone allowed; for the sequence, ten boxes
// and no markers.
void chooseGame(Settings& s, int game);
// Which check boxes the menu shows for a game.
bool showsColours(int game);
bool showsShapes(int game);
// The "&Ok" of the menu: enough elements ticked for the game. Games 2 and 3 need three elements with
// at least one colour and one shape (with no colour or no shape the draw could never find an element).
bool enoughElements(const Settings& s);
// The row of the level table for a pupil who has won this many games (brought into 0..10); the
// sequence is never proposed.
Settings levelSettings(double successes);

// The unit's number of elements (ten for the sequence), and the answers a game needs.
int unitSize(int lengthCode);
int answersNeeded(int lengthCode);
int markerCount(int lengthCode);   // five for a unit of 2, three for a unit of 3, none for the sequence

struct Element {
    int shape = SquareShape;
    int colour = Blue;
    bool operator==(const Element& o) const { return shape == o.shape && colour == o.colour; }
};
using Row = std::array<Element, kBoxes>;

// The model row: the unit (or the ten boxes of the sequence) drawn element by element, shape then
// colour, each drawn again while it is not allowed; a uniform unit of a rhythm game is drawn again
// whole; the unit then repeated over the row. Draws from the program's random source.
Row drawModel(const Settings& s);
// The unit is uniform for this game (all of one colour, all of one shape, or all identical).
bool uniformUnit(const Row& row, int unit, int game);

// ---- A game ----

class Game {
public:
    enum class Phase {
        Over,        // no game, or the game has ended
        Showing,     // the model is shown; the answer phase opens 2 s later
        Answering,   // the child builds the element of the box at the cursor
        Right,       // a right answer: the next box 1 s later
        Wrong,       // a wrong answer: the same box again 1 s later
    };
    enum class Answer { Ignored, Right, Wrong };

    // A new game on these settings: reseeds, draws the model, nothing answered yet.
    void start(const Settings& s);
    // Minuterie2: the answer phase opens. False when nothing was waiting for it.
    bool openAnswers();
    // The choices: they set the trial element and make "ok" available.
    bool chooseColour(int colour);
    bool chooseShape(int shape);
    // "ok": judges the trial element against the model box at the cursor.
    Answer validate();
    // Minuterie1 after a right answer: the next box. Returns false (and does nothing) when no right
    // answer is waiting, so a tick left over from another game never moves this one.
    bool nextBox();
    // Minuterie3 after a wrong answer: the same box again. Same rule.
    bool retryBox();
    void abandon();

    Phase phase() const { return m_phase; }
    bool over() const { return m_phase == Phase::Over; }
    // The game ended by its last right answer or the fifth error (not by an abandon).
    bool finished() const { return m_finished; }
    bool abandoned() const { return m_abandoned; }
    bool won() const { return m_rights == m_needed; }
    bool okEnabled() const { return m_phase == Phase::Answering && m_okEnabled; }
    bool choicesEnabled() const { return m_phase == Phase::Answering; }

    const Settings& gameSettings() const { return m_settings; }
    int game() const { return m_settings.game; }
    const Row& model() const { return m_model; }
    const Element& trial() const { return m_trial; }
    int cursor() const { return m_cursor; }
    int rights() const { return m_rights; }
    int errors() const { return m_errors; }
    int needed() const { return m_needed; }
    // The element the child gave for the box at the cursor (shown until the next box or the retry).
    const std::optional<Element>& answer() const { return m_answer; }

    // The trial element at the start of each box: a square on the ground (colours), a blue rectangle
    // (shapes), a rectangle on the ground (the other games).
    static Element freshTrial(int game);

private:
    void finishIfDone();
    Settings m_settings;
    Row m_model{};
    Element m_trial;
    std::optional<Element> m_answer;
    Phase m_phase = Phase::Over;
    int m_cursor = 0, m_rights = 0, m_errors = 0, m_needed = kBoxes;
    bool m_okEnabled = false, m_abandoned = false, m_finished = false;
};

// ---- After a game ----

// The hand-off of a won game; name, options and pupil values are the frame's.
pim::HandOff handOff(const Settings& s);

struct SheetData {
    pim::SheetPupil pupil;
    Settings settings;
    Row model{};
    int rights = 0;
    int errors = 0;
};
pim::PrintDocument resultsSheet(const SheetData& d);

QStringList progressionLines();
QStringList rulesLines();
QStringList aboutLines();
// The printed rules: the same text under a banner.
pim::PrintDocument rulesDocument();

}  // namespace kopaline
