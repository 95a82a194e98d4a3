// Tuilard's rules: the settings chosen in the menu, the board of twenty cells paired into ten pieces,
// the draw of the given halves of a complete game, the judging of a placement against its touching
// half, the end of a game, the game proposed from a pupil's successes, the hand-off record and the
// results sheet. No widget here: the game window shows what this module decides.
#pragma once

#include "handoff.h"
#include "platform/services.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace tuilard {

inline constexpr int kCellCount = 20;      // cells 2k and 2k + 1 make piece k
inline constexpr int kPieceCount = 10;
inline constexpr int kRowSize = 10;        // pictures in the row under the board
inline constexpr int kBankSize = 20;       // 0–9 drawings, 10–19 colours
inline constexpr int kBlank = -1;          // an empty cell
inline constexpr int kEasyLastCell = 7;    // a line of four pieces
inline constexpr int kDifficultLastCell = 19;   // a closed rectangle of ten pieces

// DominoGame
enum DominoGame { Create = 1, Complete = 2 };
// PictureKind
enum Kind { Drawings = 0, Colours = 1 };

// Values read from anywhere brought into range.
int validGame(int game);
int validKind(int kind);
int validLastCell(int lastCell);   // 19 stays 19, anything else is the easy line

// The words of the settings.
QString taskText(int game);          // "créer un jeu de dominos." / "compléter un jeu de dominos."
QString kindText(int kind);          // "Dominos des dessins" / "Dominos des couleurs"
QString levelWord(int lastCell);     // "facile." / "difficile."
int cellsToFill(int lastCell);       // 4 or 10
int allowedErrors(int game, int lastCell);   // create: 4 or 10; complete: 2 or 5
// The spoken instruction of a game: "creer.wav" or "compl.wav".
QString instructionSound(int game);

// The settings chosen in the menu window (or by tracking); they live for the whole run.
struct Settings {
    int dominoGame = Create;
    int pictureKind = Drawings;
    int lastCell = kEasyLastCell;
};
Settings& choice();

// The game a tracked pupil plays, from the games won: always the complete game.
struct Proposal {
    int pictureKind = Drawings;
    int lastCell = kEasyLastCell;
    int recordLevel = 1;
};
Proposal proposalFor(double successes);
// The level written in a pupil's record for a kind and a level: 1 to 4.
int recordLevelOf(int kind, int lastCell);

// ---- Pictures ----

// The catalogue name of bank picture index ("tuilard:N"), and the blank picture of an empty cell.
QString bankPicture(int index);
QString blankPicture();
// The name a reader gives a picture ("pomme", "rouge"), for tool tips.
QString pictureWord(int index);
// The first bank picture of a kind's row (0 or 10).
int firstPictureOf(int kind);
// A domino of two drawings, for the presentation window and the menu.
QString dominoPicture();
// Adds the bank pictures and the domino to the catalogue (once).
void registerPictures();

// ---- The board ----

// The cell a placement in cell i is checked against; -1 for a free end of the easy line.
int touchingCell(int cell, int lastCell);

// ---- A game ----

class Game {
public:
    enum class Placement {
        Right,     // the touching half is blank or shows the same picture: the cell is fixed
        Wrong,     // it must be emptied after the move; counts as an error
        Ignored,   // no move possible now, or a fixed or given cell (the selection is spent)
    };
    enum class Outcome { Continue, Won, Lost };
    enum class Phase { Idle, Setup, Choosing, Moving, Over };

    // A new game: counters cleared, the board set up (the given halves drawn in the complete game).
    // The caller reseeds first.
    void start(const Settings& s);
    // The start pause is over: the child may choose pictures.
    void open();
    // A picture of the row becomes the selection. False (nothing changes) outside the choosing phase or
    // for a picture not in the row of the game's kind.
    bool choose(int picture);
    // The selection put in cell i: judged against its touching half.
    Placement place(int cell);
    // End of the move pause: a wrong picture is taken away, then won, lost or go on.
    Outcome endMove();
    void abandon();

    Phase phase() const { return m_phase; }
    bool choosing() const { return m_phase == Phase::Choosing; }
    bool over() const { return m_phase == Phase::Over; }
    bool abandoned() const { return m_abandoned; }
    bool won() const { return m_won; }
    QString resultWord() const { return m_result; }   // "réussi.", "échoué." or empty

    const Settings& settings() const { return m_settings; }
    int lastCell() const { return m_settings.lastCell; }
    bool inUse(int cell) const { return cell >= 0 && cell <= m_settings.lastCell; }
    int picture(int cell) const { return valid(cell) ? m_cells[size_t(cell)] : kBlank; }
    bool isGiven(int cell) const { return valid(cell) && m_given[size_t(cell)]; }
    bool isFixed(int cell) const { return valid(cell) && m_fixed[size_t(cell)]; }
    // The given half of piece k in the complete game (drawn at every start).
    int givenCellOf(int piece) const { return m_givenOfPiece[size_t(piece)]; }
    std::optional<int> selection() const { return m_selection; }
    int cellToEmpty() const { return m_toEmpty; }
    int errorCount() const { return m_errors; }
    int rightCount() const { return m_rights; }
    int allowedErrors() const { return m_allowed; }
    int cellsToFill() const { return tuilard::cellsToFill(m_settings.lastCell); }

private:
    static bool valid(int cell) { return cell >= 0 && cell < kCellCount; }
    void setUpComplete();

    Settings m_settings;
    Phase m_phase = Phase::Idle;
    std::array<int, kCellCount> m_cells{};
    std::array<bool, kCellCount> m_given{};
    std::array<bool, kCellCount> m_fixed{};
    std::array<int, kPieceCount> m_givenOfPiece{};
    std::optional<int> m_selection;
    int m_toEmpty = -1;
    int m_errors = 0;
    int m_rights = 0;
    int m_allowed = 0;
    bool m_abandoned = false;
    bool m_won = false;
    QString m_result;
};

// ---- After a game ----

// The hand-off of a won game; name, options and pupil values are the frame's.
pim::HandOff handOff(const Settings& s);

struct SheetData {
    pim::SheetPupil pupil;
    Settings settings;
    QString resultWord;
    int errorCount = 0;
    int rightCount = 0;
};
// The results sheet of a game played to its end and not won.
pim::PrintDocument resultsSheet(const SheetData& d);

// The progression lines of the tracking information window.
QStringList progressionLines();
// The lines of the rules window, by mode.
QStringList rulesLines();
QStringList aboutLines();

}  // namespace tuilard
