// Raisona's rules: the six colours, the hidden order drawn for a game, the pencil taken and the card
// coloured, the check that follows, the rocket's climb, the number of cards proposed from a pupil's
// successes, and the results sheet. No widget here: the game window shows what this module decides.
#pragma once

#include "handoff.h"
#include "platform/services.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace raisona {

inline constexpr int kMinCards = 3;
inline constexpr int kMaxCards = 6;
inline constexpr int kColours = 6;
inline constexpr int kHistoryRows = 22;

// The rocket, in design units: it starts with its top at 5640 and climbs 120 a tick until its top
// reaches -720.
inline constexpr int kRocketStartTop = 5640;
inline constexpr int kRocketStep = 120;
inline constexpr int kRocketEndTop = -720;

inline constexpr int kCheckMs = 600;
inline constexpr int kRocketMs = 50;

// The colour table: 0 noir, 1 rouge, 2 jaune, 3 vert, 4 bleu, 5 blanc.
QColor colourValue(int index);
QString colourName(int index);

// A number of cards read from anywhere brought into 3..6.
int validCardCount(int n);
// N(N+1)/2: 6, 10, 15 or 21 tries for 3, 4, 5 or 6 cards.
int triesAllowed(int cards);
// The cards proposed to a tracked pupil: two more successes, one card more (0–1: 3, 2–3: 4, 4–5: 5,
// 6 and more: 6).
int proposedCardCount(double successes);

// The number of cards chosen in the menu window or proposed by tracking; it lives for the whole run.
struct ProgramChoice {
    int cardCount = kMinCards;
};
ProgramChoice& choice();

// ---- Pictures ----

// "raisona:crayon:<colour>", "raisona:fusee", "raisona:cartes:<n>" (the menu's small row of cards).
QString pencilPicture(int colour);
QString rocketPicture();
QString cardsPicture(int cards);
// Adds the program's pictures to the catalogue (once; later calls do nothing).
void registerPictures();

// ---- The hidden order ----

struct HiddenOrder {
    int cards = kMinCards;
    std::array<int, kMaxCards> pencilColour{};   // colour index of pencil i, distinct between pencils
    std::array<int, kMaxCards> pencilTarget{};   // the card that expects pencil i's colour
    // The colour index card c expects.
    int expectedColour(int card) const;
};

// Draws the colour and the target card of each pencil in turn from the program's random source. The
// first pencil draws both again while its target equals its colour index; every other pencil draws its
// colour again while an earlier pencil has it, then its target again while an earlier pencil has it.
HiddenOrder drawOrder(int cards);

// ---- A game ----

struct Try {
    QString colour;                                   // the colour name used
    QString card;                                     // " sur la carte N° " and the card number
    QString result = QStringLiteral("Abandon");       // "Bravo", "Erreur!"; "Abandon" until judged
};

class Game {
public:
    enum class Colouring { Ignored, Right, Wrong };
    enum class Check { None, GoOn, Won, Over };   // Over: the last allowed try is used

    // A new game with a freshly drawn order.
    void start(int cards);
    // The same with a given order (tests, and start() itself).
    void start(const HiddenOrder& order);

    // Takes pencil p. Refused while a colouring waits for its check, after the end and for a pencil not
    // in play.
    bool takePencil(int p);
    // Colours card c with the pencil taken: one try used, judged at once; the try is written in the
    // history and the check is pending. Ignored without a pencil, on a solved card, while a check is
    // pending and after the end.
    Colouring colourCard(int card);
    // The check after a colouring: the history gets the result; a right card is solved.
    Check check();
    void abandon();
    // The end of the game, whatever ended it: no pencil, no card answers any more.
    void finish() { m_over = true; m_chosen = -1; m_checking = false; }

    const HiddenOrder& order() const { return m_order; }
    int cards() const { return m_order.cards; }
    int triesAllowed() const { return raisona::triesAllowed(m_order.cards); }
    int triesUsed() const { return m_triesUsed; }
    int rightCount() const { return m_rightCount; }
    int chosenPencil() const { return m_chosen; }
    bool solved(int card) const { return card >= 0 && card < kMaxCards && m_solved[size_t(card)]; }
    bool checking() const { return m_checking; }
    bool lastColouringRight() const { return m_lastRight; }
    int lastCard() const { return m_lastCard; }
    bool over() const { return m_over; }
    bool abandoned() const { return m_abandoned; }
    bool won() const { return m_rightCount == m_order.cards; }
    const std::array<Try, kHistoryRows>& history() const { return m_history; }

private:
    HiddenOrder m_order;
    std::array<bool, kMaxCards> m_solved{};
    std::array<Try, kHistoryRows> m_history{};
    int m_chosen = -1;
    int m_triesUsed = 0;
    int m_rightCount = 0;
    int m_lastCard = -1;
    bool m_lastRight = false;
    bool m_checking = false;
    bool m_over = true;
    bool m_abandoned = false;
};

// The rocket's climb, in design units.
class Rocket {
public:
    void reset() { m_top = kRocketStartTop; }
    int top() const { return m_top; }
    // One tick: up by one step. True when the top has reached the end height.
    bool climb() {
        m_top -= kRocketStep;
        return m_top <= kRocketEndTop;
    }
private:
    int m_top = kRocketStartTop;
};

// ---- After a game ----

struct SheetData {
    pim::SheetPupil pupil;
    HiddenOrder order;
    int triesUsed = 0;
    bool won = false;
    std::vector<Try> tries;   // the tries made, in order
};
// The game's part of the sheet; the pupil block is filled by the caller.
SheetData sheetData(const Game& game);
// The results sheet of a game played to its end.
pim::PrintDocument resultsSheet(const SheetData& d);

// The progression line of the tracking information window.
QStringList progressionLines();
// The lines of the rules window, by mode.
QStringList rulesLines();
QStringList aboutLines();
QString versionText();

}  // namespace raisona
