// Faldino's rules: the items and letter sets, the settings chosen in the menu, the draw of a round,
// the judging of an answer, the table of rounds, the moon that crosses the sky, and the results sheet.
// No widget here: the game windows show what this module decides.
#pragma once

#include "handoff.h"
#include "platform/services.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

namespace faldino {

inline constexpr int kItemCount = 16;     // 0–7 colour swatches, 8–15 drawings
inline constexpr int kLetterCount = 8;    // letters of one level, the captions of the answer buttons
inline constexpr int kSlotCount = 12;     // items scattered in the frame
inline constexpr int kRounds = 8;         // a game is eight rounds
inline constexpr int kTableRows = 10;     // the table of rounds keeps room for ten
inline constexpr int kMaxNameLength = 25;       // a longer first name is asked again
inline constexpr int kMaxPrintedNameLength = 15;  // the sheet is printed for a name of 1 to 15 characters

// GameKind
enum Kind { Pictures = 1, Colours = 2, Letters = 3 };
// DisplayMode
enum Display { Unlimited = 0, Limited = 1 };

// The game settings chosen in the menu window; they live for the whole run.
struct Settings {
    int GameKind = Pictures;
    int ItemLow = 8;
    int ItemHigh = 15;
    int LetterLevel = 1;
    int BandIndex = 2;      // 0 short band, 1 long band, 2 band of the second row
    int DisplayMode = Unlimited;
    QString GameText = QStringLiteral(" joues avec des dessins.");
    QString LevelText;
    QString DisplayText = QStringLiteral("Temps d'affichage de la question illimité.");
};
Settings& settings();

// The three steps of the menu. chooseGame returns true when a level step follows.
bool chooseGame(Settings& s, int kind);
// 1 easy, 2 difficult (colours) or difficult capitals (letters), 3 difficult small letters.
void chooseLevel(Settings& s, int level);
void chooseDisplay(Settings& s, int mode);
// Settings brought into range wherever they came from: a kind 1–3, a range of at least two items.
Settings validSettings(Settings s);

// ---- Items ----

// The name of item i, as the results sheet writes it ("rouge", "téléphone").
QString itemName(int item);
// The catalogue picture of item i.
QString itemPicture(int item);
// Letter i of a letter level (1 easy, 2 difficult capitals, 3 difficult small letters).
QString letter(int level, int i);
QStringList letterSet(int level);
// Adds the swatches, the moon and the starry sky to the catalogue (once).
void registerPictures();
QString moonPicture();
QString sunPicture();
QString starsPicture();

// ---- Timings and sounds ----

inline constexpr int kEarMs = 4000;
inline constexpr int kAnswerMs = 3000;
inline constexpr int kNextRoundMs = 1000;
// Time between showing the items and taking an answer: 1000 ms in the picture window with unlimited
// display, 3000 ms otherwise (with limited display the items therefore stay 3000 ms on screen).
int questionInterval(int kind, int displayMode);
// "jeu1.wav", "jeu12.wav", "jeu21.wav", "jeu22.wav", "jeu31.wav", "jeu32.wav".
QString instructionSound(int kind, int displayMode);
// The letter instructions hold the window until they end; the others do not.
bool instructionWaits(int kind);
// Every sound the program can play, relative to the installation folder.
QStringList allSounds();

// ---- A game ----

struct RoundRow {
    QString expected;
    QString answer;
    QString result = QStringLiteral("Abandon");
};

class Game {
public:
    enum class Verdict { Ignored, Right, Wrong };

    explicit Game(const Settings& s = Settings{}) { setSettings(s); }
    void setSettings(const Settings& s) { m_settings = validSettings(s); }
    const Settings& gameSettings() const { return m_settings; }

    // A new game: reseeds, no round played, the table reset ("Abandon" in every row).
    void start();
    // The next round: false when the eight rounds are played. Otherwise counts it and draws the odd
    // item, the common item and the odd position, all three again until the two items differ.
    bool nextRound();
    // The question time is over: the round takes one answer.
    void openAnswers();
    bool waitingForAnswer() const { return m_waiting; }
    // An answer by a slot of the frame: right on the odd position. Records the odd item's name when
    // right, the common item's when wrong.
    Verdict answerSlot(int slot);
    // An answer by an answer item (picture or letter button): right when it is the odd item.
    Verdict answerItem(int item);
    void abandon() { m_abandoned = true; m_waiting = false; }

    int RoundNumber = 0;
    int CorrectCount = 0;
    int CommonItem = 0;
    int OddItem = 0;
    int OddPosition = 0;

    // The item a slot shows in this round.
    int slotItem(int slot) const { return slot == OddPosition ? OddItem : CommonItem; }
    // The text of an item in this game: its name (pictures, colours) or its letter.
    QString itemText(int item) const;
    bool abandoned() const { return m_abandoned; }
    bool won() const { return CorrectCount == kRounds; }
    bool over() const { return m_abandoned || RoundNumber >= kRounds; }
    const std::array<RoundRow, kTableRows>& table() const { return m_table; }

private:
    Verdict judge(bool right, const QString& answer);
    Settings m_settings;
    bool m_waiting = false;
    bool m_abandoned = false;
    std::array<RoundRow, kTableRows> m_table{};
};

// ---- After a game ----

// The input box at the start of a game with the printer on: a name longer than 25 characters is
// refused (the error sound plays and it is asked again); an empty name is accepted.
bool nameAccepted(const QString& name);
// The sheet is printed only for a name of 1 to 15 characters.
bool nameIsPrinted(const QString& name);

struct SheetData {
    pim::SheetPupil pupil;
    Settings settings;
    int rounds = kRounds;      // rounds played
    int correct = 0;
    std::array<RoundRow, kTableRows> table{};
};
pim::PrintDocument resultsSheet(const SheetData& d);

// The rules window, by mode, and the rules as printed.
QStringList rulesLines();
QStringList aboutLines();
QStringList printedRulesLines();

}  // namespace faldino
