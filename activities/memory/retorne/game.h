// Retorne's rules: the picture bank of three sets, the deal of the cards, the judging of a try (two
// cards turned), the end of a game won or lost, the level proposed from a pupil's successes, the
// hand-off record and the results sheet. No widget here: the game window shows what this module decides.
#pragma once

#include "handoff.h"
#include "platform/services.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace retorne {

inline constexpr int kPictureCount = 27;   // three sets of nine
inline constexpr int kSetSize = 9;
inline constexpr int kPlaces = 16;         // a 4 × 4 grid, numbered row by row
inline constexpr int kColumns = 4;

// A set is given by its first picture.
enum Set { Drawings = 0, Arrows = 9, Shapes = 18 };

// Any value brought to one of the three sets (drawings unless 9 or 18).
int validSet(int set);
// The word of a set in texts: "dessins", "flèches", "formes".
QString setWord(int set);
// 8, 12 or 16 (the nearest allowed count at or below, 8 at least).
int validCards(int cards);
// The tries allowed with a number of cards: 16, 36, 64.
int triesFor(int cards);
// The card counts of the menu's three buttons.
inline constexpr int kCardCounts[3] = {8, 12, 16};

// The game a tracked pupil plays, from his stored successes; level 1 to 9.
struct Level {
    int level = 1;
    int set = Drawings;
    int cards = 8;
    int tries = 16;
};
Level levelFor(double successes);

// The game chosen in the menu window; it lives for the whole run.
struct ProgramChoice {
    int set = Drawings;
    int cards = 8;
    int tries = 16;
};
ProgramChoice& choice();

// ---- Pictures ----

// The catalogue name of bank picture index 0..26.
QString bankPicture(int index);
// The back of a card.
QString backPicture();
// Adds the program's own pictures (arrows, shapes, the card back) to the catalogue, once.
void registerPictures();

// ---- The deal ----

struct Deal {
    int cards = 8;
    std::array<int, kPlaces / 2> pairPictures{};   // one picture per pair, all different
    std::array<int, kPlaces> places{};             // the picture of each place; -1 outside the game
};
// Draws the pictures of the pairs, then two free places for each pair (the caller reseeds first).
Deal deal(int set, int cards);

// ---- A game ----

class Game {
public:
    enum class Phase {
        Idle,        // no game dealt
        Playing,     // waiting for the first or the second card of a try
        Looking,     // the two cards of a try are shown, waiting for the judging
        TurningBack, // a wrong try is shown a moment more before its cards turn back
        Over,
    };
    enum class Click {
        Ignored,     // not a card that answers now: nothing changes
        FirstCard,   // the first card of a try turns face up
        SecondCard,  // the second card turns face up: the try is counted and shown
        Lost,        // the tries were used up: the game is lost at once
    };
    enum class Judgement { Pair, Won, Miss };

    void configure(int set, int cards, int tries);
    int set() const { return m_set; }
    int cards() const { return m_cards; }
    int triesAllowed() const { return m_triesAllowed; }

    // A new game: reseeds, deals; no try made, no pair found, no try in progress.
    void start();
    // A click on the back of place i.
    Click click(int place);
    // The end of the look at a try: a pair stays face up, otherwise the try is shown a moment more.
    Judgement judge();
    // After a wrong try: its cards turn back. True when it was the last try allowed (the game is lost).
    bool turnBack();
    void abandon();

    Phase phase() const { return m_phase; }
    bool playing() const { return m_phase == Phase::Playing || m_phase == Phase::Looking || m_phase == Phase::TurningBack; }
    bool won() const { return m_won; }
    bool lost() const { return m_lost; }
    bool abandoned() const { return m_abandoned; }
    int triesMade() const { return m_triesMade; }
    int pairsFound() const { return m_pairsFound; }
    int firstPlace() const { return m_first; }
    int secondPlace() const { return m_second; }
    int pictureAt(int place) const;
    bool faceUp(int place) const;           // found, or turned in the current try
    bool found(int place) const;
    const Deal& dealt() const { return m_deal; }
    // The score recorded: the tries made (the tries allowed when the game was lost).
    int score() const { return m_lost ? m_triesAllowed : m_triesMade; }
    // The line that closes the results sheet.
    QString closingMessage() const;
    // The result label: "Bravo! Tu as gagné!", "Désolé! Tu as perdu!", "Abandon".
    QString resultText() const;

private:
    void clearTry() { m_first = -1; m_second = -1; }
    void lose();
    int m_set = Drawings;
    int m_cards = 8;
    int m_triesAllowed = 16;
    Phase m_phase = Phase::Idle;
    Deal m_deal;
    std::array<bool, kPlaces> m_found{};
    int m_first = -1;
    int m_second = -1;
    int m_triesMade = 0;
    int m_pairsFound = 0;
    bool m_won = false;
    bool m_lost = false;
    bool m_abandoned = false;
};

// "Bravo! Tu as gagné!" and so on; the counter " 3 / 16".
QString counterText(int triesMade, int triesAllowed);

// ---- After a game ----

// The hand-off of a won game; name, options and pupil values are the frame's.
pim::HandOff handOff(int set, int cards, int tries);

struct SheetData {
    pim::SheetPupil pupil;
    int set = Drawings;
    int cards = 8;
    int tries = 16;
    QString closing;
};
// The results sheet of a game played to its end and lost.
pim::PrintDocument resultsSheet(const SheetData& d);

QStringList progressionLines();
QStringList rulesLines();
QStringList aboutLines();
// The rules headings (shown in blue, bold).
QStringList rulesHeadings();

}  // namespace retorne
