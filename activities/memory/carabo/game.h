// Carabo's rules: the eight lotto domains and their pools, the card and the models drawn, the judging
// of a click on a card cell or on the cross, the level of a tracked pupil, the hand-off record and the
// results sheet. No widget here: the game windows show what this module decides.
#pragma once

#include "handoff.h"
#include "platform/services.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <array>
#include <optional>

namespace carabo {

inline constexpr int kCardSize = 8;
inline constexpr int kMaxErrors = 4;
inline constexpr int kDomainCount = 8;
inline constexpr int kBankSize = 110;
inline constexpr int kTopLevel = 17;
inline constexpr int kLetterDomain = 6;
inline constexpr int kWordDomain = 7;

// The constants of a domain: first index of its pool, R (pool size − 1), its label.
struct DomainInfo {
    int first = 0;
    int range = 0;
    QString caption;   // the menu button
    QString label;     // sheet and hand-off
};
int validDomain(int domain);
const DomainInfo& domainInfo(int domain);
bool isTextDomain(int domain);

// The letter and word tables, entries 1 to 24 (entry 0 is empty).
const QStringList& letterTable();
const QStringList& wordTable();
// The text of entry k of a text domain, in upper case (accents kept) or lower case.
QString textItem(int domain, int k, int caseOption);

// Display time of the model: 0 unlimited, 1 four seconds, 2 one second.
int validDisplay(int option);
// Interval of the timer that hides the model: 4000 ms, 1000 ms, 0 when unlimited.
int displayMs(int option);

// Levels 0 to 17: domain = 2 × (L div 6) + (L mod 2), display = (L mod 6) div 2.
int validLevel(double level);
int domainOfLevel(int level);
int displayOfLevel(int level);
// The level played by a pupil from the stored record: the stored level, one more after a full card.
int proposedLevel(double storedLevel, double storedScore);

// The choices that live for the whole run.
struct ProgramChoice {
    int domain = 0;
    int display = 0;     // 0 unlimited, 1 = 4 s, 2 = 1 s
    int caseOption = 0;  // 0 upper case, 1 lower case
    int level = 0;       // the level played (tracking)
};
ProgramChoice& choice();

// The instruction sound of the ear: carab1 (pictures, unlimited), carab2 (pictures with a limited time,
// or letters), carab3 (words).
QString instructionSound(int domain, int display);

// One game of lotto.
class Game {
public:
    enum class Answer {
        Match,       // the cell shows the model: found and emptied
        Mismatch,    // a wrong cell, or the cross while the model is on the card
        RightCross,  // the cross while the model is not on the card
        Ignored,     // no model waiting for an answer, or a cell already found
    };

    explicit Game(int domain = 0) : m_domain(validDomain(domain)) {}
    void setDomain(int domain) { m_domain = validDomain(domain); }
    int domain() const { return m_domain; }

    // "Commencer": counters to 0, drawn flags cleared, the card drawn (the caller has reseeded).
    void start();
    // The next model: false when the game is over (four errors or the whole pool shown). Otherwise
    // reseeds, draws an item never shown in this game and waits for an answer.
    bool nextModel();
    Answer clickCell(int cell);
    Answer clickCross();
    void abandon() { m_abandoned = true; m_waiting = false; }

    bool over() const { return m_matches >= kCardSize || m_errors >= kMaxErrors || poolShown(); }
    bool poolShown() const { return m_shown >= domainInfo(m_domain).range + 1; }
    bool won() const { return m_matches >= kCardSize; }
    bool abandoned() const { return m_abandoned; }
    bool waiting() const { return m_waiting; }
    int model() const { return m_model; }
    int cellItem(int cell) const { return m_card[size_t(cell)]; }
    bool found(int cell) const { return m_found[size_t(cell)]; }
    bool modelOnCard() const;
    bool drawn(int k) const { return k >= 0 && k < int(m_drawn.size()) && m_drawn[size_t(k)]; }
    int matches() const { return m_matches; }
    int errors() const { return m_errors; }
    int shown() const { return m_shown; }

private:
    Answer error();
    int m_domain = 0;
    std::array<int, kCardSize> m_card{};
    std::array<bool, kCardSize> m_found{};
    std::array<bool, 128> m_drawn{};
    int m_model = -1;
    int m_matches = 0;
    int m_errors = 0;
    int m_shown = 0;
    bool m_waiting = false;
    bool m_abandoned = false;
};

// The hand-off of a completed card (the frame fills name, options and pupil values).
pim::HandOff handOff(int domain, std::optional<int> trackedLevel);

struct SheetData {
    pim::SheetPupil pupil;
    int domain = 0;
    int display = 0;
    int matches = 0;
};
pim::PrintDocument resultsSheet(const SheetData& d);

QStringList progressionLines();
QStringList rulesLines();
QStringList aboutLines();

}  // namespace carabo
