// Tassino's rules: a number is spoken or written, the child drags that many pictures from the supply
// into the white box and validates. Eight turns; numbers up to Q (2 to 19). Draws, the acceptance of a
// drop, judging, the score, the kind and Q proposed from a pupil's record, the hand-off record and the
// results sheet. No widget here: the game window shows what this module decides.
#pragma once

#include "evaluation_files.h"
#include "handoff.h"
#include "platform/services.h"

#include <QDate>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace tassino {

inline constexpr int kTurns = 8;
inline constexpr int kSupply = 22;        // supply pictures, two rows of eleven
inline constexpr int kObjects = 25;       // objects a turn's picture is drawn from
inline constexpr int kMinQ = 2;
inline constexpr int kMaxQ = 19;
inline constexpr int kDefaultQ = 5;
inline constexpr int kEdgeMargin = 200;   // units: a drop this close to the box's right or bottom edge is refused

enum Kind { Spoken = 0, Written = 1 };

// The program-wide game choice: the kind and the largest number Q.
struct Settings {
    int kind = Spoken;
    int q = kDefaultQ;
};
Settings& settings();

// Q from anywhere (settings, an evaluation file) brought into 2 to 19; an empty value reads 0.
int validQ(double q);

// What a tracked pupil plays: an even count of successes plays the spoken number, one more after a
// perfect game; an odd count plays the written number at the same level.
struct Proposal {
    int kind = Spoken;
    int q = kDefaultQ;
};
Proposal proposalFor(const pim::EvalRecord& record);

// A drop in design units: inside the box and not within 200 units of its right or bottom edge.
bool dropAccepted(const QRect& boxUnits, const QPoint& dropUnits);

// One game of eight turns.
class Game {
public:
    struct TurnRecord {
        QString asked;                 // the number requested, as text
        std::optional<int> given;      // the count validated
        QString result;                // "Bravo" or "Erreur"
    };
    enum class Answer { None, Right, Wrong };

    // A new game: turn 0, no right answers, no retry, the records cleared.
    void start(int kind, int q);
    // The next turn, or the same again after the eraser. Returns false when the eight turns are
    // played (the game is then over).
    bool startTurn();
    // The eraser: the current turn is started again with the same object and number. False (nothing
    // done) when no turn is open.
    bool erase();
    // A picture dropped in the box: counted while the turn is open.
    bool place();
    // "&OK": the count judged. None when no turn is open (after an answer, an end or an abandon).
    Answer validate();
    // The end of the game, played to its end or abandoned.
    void end(bool abandoned);

    int kind() const { return m_kind; }
    int q() const { return m_q; }
    int turn() const { return m_turn; }
    int number() const { return m_n; }
    int object() const { return m_object; }
    int count() const { return m_count; }
    int score() const { return m_score; }
    bool turnOpen() const { return m_open; }
    bool over() const { return m_over; }
    bool abandoned() const { return m_abandoned; }
    bool won() const { return m_score == kTurns; }
    const std::array<TurnRecord, kTurns>& records() const { return m_records; }

private:
    int m_kind = Spoken;
    int m_q = kDefaultQ;
    int m_turn = 0;
    int m_n = 0;
    int m_object = 0;
    int m_count = 0;
    int m_score = 0;
    bool m_retry = false;
    bool m_open = false;
    bool m_over = true;
    bool m_abandoned = false;
    std::array<TurnRecord, kTurns> m_records{};
};

// Sounds of the folder sonpom, heard to their end.
QString numberSound(int n);   // "7.wav"
// The instruction of a turn: spoken, "consigne0.wav", the number, "consigne.wav" in turn 1 and the
// number alone later; written, "consigne1.wav".
QStringList instructionSounds(int kind, int turn, int n);
QString wrongSound();         // "non.wav"
QStringList allSounds();

// Pictures: the objects, the marker of the correction, the eraser.
QString objectPicture(int i);   // 0 to 24
QString markerPicture();
QString eraserPicture();
QString writtenPicture();       // the written number of the menu
QString logoPicture();
void registerPictures();

// After a game.
pim::HandOff handOff(int kind, int q);
pim::PrintDocument resultsSheet(const pim::SheetPupil& pupil, const Game& game);

// Texts.
QString versionText();
QStringList rulesLines();
QStringList aboutLines();
QStringList progressionLines();

}  // namespace tassino
