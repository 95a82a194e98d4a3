// Pomiro's rules: the counting game (a collection of identical pictures, the child clicks how many
// there are) and the digits game (a digit, eight boxes of pictures, the child clicks the four boxes that
// hold that many). Draws, judging, scores, the level proposed from a pupil's record, the hand-off record
// and the results sheets. No widget here: the game windows show what this module decides.
#pragma once

#include "handoff.h"
#include "platform/services.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace pomiro {

inline constexpr int kMinN = 2;             // the smallest maximum of the settings
inline constexpr int kMaxCountingN = 19;    // counting: quantities 0 to 19
inline constexpr int kMaxDigitsN = 9;       // digits: 0 to 9
inline constexpr int kModels = 9;           // kinds of object of the counting game
inline constexpr int kPlaces = 19;          // picture places of the counting game
inline constexpr int kMaxTurns = 15;
inline constexpr int kBoxes = 8;            // boxes of the digits game
inline constexpr int kBoxPlaces = 9;        // picture places of a box
inline constexpr int kRightBoxes = 4;       // boxes holding the digit, and clicks of a turn

enum GameKind { CountingGame = 1, DigitsGame = 2 };

// The program-wide settings: the maximum N, the digit order, the game being played.
struct Settings {
    int maxN = 3;
    bool shuffled = false;
    int game = CountingGame;
};
Settings& settings();

// The evaluation-file extension of a game: ".pmd" counting, ".pmc" digits in order, ".pmx" shuffled.
QString extensionFor(int game, bool shuffled);

// A maximum from anywhere (settings, an evaluation file) brought into the range of a game.
int countingRange(double n);   // 2 to 19
int digitsRange(double n);     // 2 to 9

// Turns of a counting game: 15 when N is above 5, otherwise 8.
int countingTurns(int n);

// The maximum proposed to a tracked pupil from the record's level and score.
// Counting: one more after a perfect game (8 below level 6, 15 from level 6), up to 19.
int proposedCountingN(double level, double score);
// Digits: one more when the score equals level + 1, up to 9.
int proposedDigitsN(double level, double score);

// Sounds of the folder sonpom.
QString instructionSound(int game);   // "compter.wav", "chiffre.wav"
QString numberSound(int n);           // "7.wav"
QString wrongSound();                 // "non.wav"
// Every sound the program can play, relative to its sound folder.
QStringList allSounds();

// ---- The counting game ----

class Counting {
public:
    enum class Answer { Right, Wrong, Ignored };
    struct TurnRecord {
        int quantity = 0;
        std::optional<int> answer;
        QString result = QStringLiteral("Abandon");
    };

    // A new game at maximum n (brought into range): turn 1, no right answer, the records reset.
    void start(int n);
    // The draws of the current turn: the quantity (N in turn 1), the model, the start place, and
    // the places that show the model. The turn then waits for an answer.
    void drawTurn();
    // The child's number k: judged once; any later answer of the same turn is ignored.
    Answer answer(int k);
    // After the pause: the next turn number.
    void nextTurn();
    void abandon() { m_abandoned = true; m_waiting = false; }

    bool finished() const { return m_turn > m_turns; }
    bool abandoned() const { return m_abandoned; }
    bool waiting() const { return m_waiting; }
    bool won() const { return !m_abandoned && m_score == m_turns; }
    int n() const { return m_n; }
    int turns() const { return m_turns; }
    int turn() const { return m_turn; }
    int score() const { return m_score; }
    int quantity() const { return m_quantity; }
    int model() const { return m_model; }
    int startPlace() const { return m_start; }
    bool placeShown(int place) const { return m_places[size_t(place)]; }
    const std::array<TurnRecord, kMaxTurns>& records() const { return m_records; }

private:
    int m_n = 3;
    int m_turns = 8;
    int m_turn = 1;
    int m_score = 0;
    int m_quantity = 0;
    int m_model = 0;
    int m_start = 0;
    bool m_waiting = false;
    bool m_abandoned = false;
    std::array<bool, kPlaces> m_places{};
    std::array<TurnRecord, kMaxTurns> m_records{};
};

// The places of a collection: from start + 1 on, q places, back to 0 after the last.
std::array<bool, kPlaces> countingPlaces(int start, int q);

// ---- The digits game ----

class Digits {
public:
    enum class Click {
        Right,        // a box holding the digit, the turn goes on
        Wrong,        // a box holding another quantity, the turn goes on
        Perfect,      // fourth click, all four right
        TurnLost,     // fourth click, not all right
        Ignored,      // no turn waiting, or a box already found
    };
    struct ClickRecord {
        int digit = 0;
        int quantity = 0;
        QString result;   // "Bravo" or "Erreur"
    };
    struct Box {
        int quantity = 0;
        bool right = false;
        bool found = false;
        std::array<bool, kBoxPlaces> places{};
    };

    // A new game at maximum n (brought into range), digits in order or shuffled.
    void start(int n, bool shuffled);
    // Reseeds, then draws the digit, the four right boxes, the other boxes' quantities and the places.
    void drawTurn();
    // A click on box (0 to 7).
    Click click(int box);
    // After the pause: one more finished turn.
    void nextTurn();
    void abandon() { m_abandoned = true; m_waiting = false; }

    bool finished() const { return m_finished == m_n + 1; }
    bool abandoned() const { return m_abandoned; }
    bool waiting() const { return m_waiting; }
    bool won() const { return !m_abandoned && m_clicks == m_rightClicks; }
    int n() const { return m_n; }
    bool shuffled() const { return m_shuffled; }
    int digit() const { return m_digit; }
    int finishedTurns() const { return m_finished; }
    int clicks() const { return m_clicks; }             // C
    int rightClicks() const { return m_rightClicks; }   // R
    int perfectTurns() const { return m_perfect; }      // P
    int turnClicks() const { return m_turnClicks; }
    int turnRightClicks() const { return m_turnRight; }
    const Box& box(int b) const { return m_boxes[size_t(b)]; }
    const std::vector<ClickRecord>& records() const { return m_records; }
    const std::vector<int>& askedDigits() const { return m_asked; }

private:
    int m_n = 3;
    bool m_shuffled = false;
    int m_digit = -1;
    int m_finished = 0;
    int m_clicks = 0, m_rightClicks = 0, m_perfect = 0;
    int m_turnClicks = 0, m_turnRight = 0;
    bool m_waiting = false;
    bool m_abandoned = false;
    std::array<Box, kBoxes> m_boxes{};
    std::vector<ClickRecord> m_records;
    std::vector<int> m_asked;
};

// The places of a box: from start + 1 on, q places, back to 0 after 8.
std::array<bool, kBoxPlaces> boxPlaces(int start, int q);

// ---- After a game ----

pim::HandOff countingHandOff(int n);
pim::HandOff digitsHandOff(int n);

pim::PrintDocument countingSheet(const pim::SheetPupil& p, const Counting& game);
pim::PrintDocument digitsSheet(const pim::SheetPupil& p, const Digits& game);

// ---- Texts ----

QString versionText();
QStringList countingRulesLines();
QStringList digitsRulesLines();
QStringList aboutLines();
QStringList progressionLines();

// ---- Pictures ----

// The nine objects of the counting game and the eight kinds of the boxes, as catalogue names.
QString modelPicture(int model);
QString boxPicture(int box);
QString rightPicture();
QString wrongPicture();
QString markerPicture();
QString framePicture();
QString menuPicture(int game);
// Adds the program's own pictures to the catalogue.
void registerPictures();

}  // namespace pomiro
