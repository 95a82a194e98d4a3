// Sorbane's rules, without widgets: the workshop's state and its series, the sort game (one box or two
// open boxes), the hand-off and the results sheet.
#pragma once

#include "handoff.h"

#include <QString>
#include <QStringList>
#include <array>

namespace sorbane {

constexpr int kCellCount = 44;      // four rows of eleven
constexpr int kBankSize = 40;       // four sets of ten
constexpr int kSetSize = 10;

enum Activity { Sort = 0, Classify = 1, Order = 2 };

// The program-wide state of the workshop.
struct Workshop {
    int workMode = 0;            // 0 learning, 1 evaluation
    int autoPrint = 0;           // 0 no printing, 1 automatic printing
    int activity = Sort;
    QString activityTitle = QStringLiteral("Trier des objets");
    int boxKind = 0;             // classify: 0 open boxes, 1 closed boxes
    int setBase = 0;             // 0, 10, 20 or 30
    QString setText = QStringLiteral(" avec des dessins.");
    // The series: its length and its mode are fixed when its first game starts, so that a change of mode
    // in the menu bar applies to the next series only.
    int seriesLength = 2;
    int seriesMode = 0;
    int gameNumber = 0;          // the game being played, 1 to seriesLength; 0 before a series
    int gamesWon = 0;
    int orderSize = 3;           // ordering: 3, 4 or 5 pictures
    int orderKind = 0;           // ordering: 0 small to big, 1 big to small, 2 mixed
    int collectionSize = 12;     // closed boxes: 12, 24 or 36 pictures
};
Workshop& workshop();

// Starts the next game of the series: the first game of a series fixes its mode and length.
void beginSeriesGame(Workshop& w);
// Evaluation mode: the set of each game of the series (0, 30, 10, 20, 20).
int evaluationSetBase(int gameNumber);

QString activityTitle(int activity);
QString setText(int setBase);
// The picture of the bank (0 to 39), drawn by the picture catalogue.
QString bankPicture(int index);
void registerPictures();

// The sort game: one model and one box, or two models and two open boxes.
class SortGame {
public:
    enum class Pick { Ignored, FirstModel, Same, Ready };
    enum class Drop { Ignored, Outside, Right, Wrong };

    // Draws the 44 cells: start s below 7, then each cell setBase + s + a random integer below 4.
    void start(bool twoBoxes, int setBase);
    bool twoBoxes() const { return m_twoBoxes; }
    int cell(int i) const { return m_cells[size_t(i)]; }
    void setCell(int i, int picture) { m_cells[size_t(i)] = picture; }

    // The model choice: a click on a cell.
    Pick pick(int cell);
    bool choosingModels() const { return m_phase == Phase::Models; }
    int modelCount() const { return m_modelCount; }
    int model(int k) const { return m_models[size_t(k)]; }

    // A cell dropped into box (0 or 1) or outside every box (-1).
    Drop drop(int cell, int box);
    bool placed(int cell) const { return m_placed[size_t(cell)]; }

    int found() const { return m_found; }
    int total() const { return m_total; }
    int errors() const { return m_errors; }
    int errorsAllowed() const { return m_allowed; }
    int errorsLeft() const { return m_allowed - m_errors; }
    bool over() const { return m_phase == Phase::Over; }
    bool won() const { return m_won; }
    bool abandoned() const { return m_abandoned; }
    void abandon();

private:
    enum class Phase { Idle, Models, Placing, Over };
    void startCount();
    Phase m_phase = Phase::Idle;
    bool m_twoBoxes = false;
    std::array<int, kCellCount> m_cells{};
    std::array<bool, kCellCount> m_placed{};
    std::array<int, 2> m_models{-1, -1};
    int m_modelCount = 0;
    int m_modelCell = -1;
    int m_found = 0, m_total = 0, m_errors = 0, m_allowed = 0;
    bool m_won = false, m_abandoned = false;
};

// The end of a game of a series.
struct SeriesEnd {
    bool nextGame = false;   // the next game of the series starts at once
    bool handOff = false;    // every game of the series won
    bool sheet = false;      // the results sheet (automatic printing, not all won, not abandoned)
};
// Counts a game that ended (won, lost or abandoned) into the series and says what follows. At the end of
// the series, the game number and the games won go back to 0 (the games won are given in wonInSeries).
SeriesEnd endSeriesGame(Workshop& w, bool won, bool abandoned, int* wonInSeries = nullptr);

QString subject(int mode);   // "Mathématiques: " or "Compétence évaluée: "
pim::HandOff seriesHandOff(const Workshop& w, const QString& name);

struct SheetData {
    pim::SheetPupil pupil;
    int mode = 0;
    QString activityTitle;
    QString setText;
    QString lastInstruction;
    int seriesLength = 2;
    int gamesWon = 0;
    int orderSize = 3;           // ordering: 3, 4 or 5 pictures
    int orderKind = 0;           // ordering: 0 small to big, 1 big to small, 2 mixed
    int collectionSize = 12;     // closed boxes: 12, 24 or 36 pictures
};
pim::PrintDocument seriesSheet(const SheetData& d);

// The ordering game: OrderSize copies of one model, each of its own size, put in a row of slots.
constexpr int kOrderModels = 8;
constexpr int kMaxOrder = 5;
QString orderPicture(int model);
// " avec  3 objets.": the number written with the blank of its sign.
QString orderSetText(int size);

class OrderGame {
public:
    enum class Drop { Ignored, Right, Wrong };
    // kind: 0 small to big, 1 big to small, 2 mixed (the direction drawn for this game).
    void start(int size, int kind);
    int size() const { return m_size; }
    int kind() const { return m_kind; }
    bool smallToBig() const { return m_kind == 0 || (m_kind == 2 && m_gameOrder == 0); }
    int model() const { return m_model; }
    int rank(int place) const { return m_ranks[size_t(place)]; }
    // The side of a place's square in 1/1440 inch, and its design left (all bottoms on one line).
    int side(int place) const;
    int left(int place) const;
    static constexpr int kBottom = 3000;
    // The slot under a picture whose left edge is at left: the slot's band, or, in the gaps and
    // beyond the bands, the slot under the picture's middle, within the slots in use.
    int slotFor(int left, int width) const;
    // A drop's point (in 1/1440 inch) within the slots' row.
    bool inSlotRow(int x, int y) const;
    Drop drop(int place, int slot);
    bool placed(int place) const { return m_placed[size_t(place)]; }
    int found() const { return m_found; }
    int errors() const { return m_errors; }
    int errorsAllowed() const { return m_size; }
    bool over() const { return m_found >= m_size || m_errors >= m_size || m_abandoned; }
    bool lost() const { return m_errors >= m_size; }
    bool won() const { return !m_abandoned && m_found >= m_size; }
    bool abandoned() const { return m_abandoned; }
    void abandon() { m_abandoned = true; }
    QString instruction() const;

private:
    int m_size = 3, m_kind = 0, m_gameOrder = 0, m_model = 0;
    std::array<int, kMaxOrder> m_ranks{};
    std::array<bool, kMaxOrder> m_placed{};
    int m_found = 0, m_errors = 0;
    bool m_abandoned = false;
};

// Classifying into three closed boxes: a collection of three kinds of pictures, each hidden once
// dropped into a box; the game is won when no box mixes two kinds.
constexpr int kMaxCollection = 36;
class ClosedGame {
public:
    enum class Check { NotFinished, Won, Lost, Ignored };
    void start(int size, int setBase);
    int size() const { return m_size; }
    int kindPicture(int kind) const { return m_kinds[size_t(kind)]; }
    int item(int i) const { return m_kinds[size_t(m_itemKind[size_t(i)])]; }
    // An item dropped into box 0 to 2, or outside them (-1: it goes back). True when it went in.
    bool place(int i, int box);
    int boxOf(int i) const { return m_box[size_t(i)]; }
    int placedCount() const { return m_placed; }
    Check validate();
    bool over() const { return m_over; }
    bool won() const { return m_won; }
    bool abandoned() const { return m_abandoned; }
    void abandon();

private:
    int m_size = 12;
    std::array<int, 3> m_kinds{};
    std::array<int, kMaxCollection> m_itemKind{};
    std::array<int, kMaxCollection> m_box{};
    int m_placed = 0;
    bool m_over = false, m_won = false, m_abandoned = false;
};
pim::HandOff closedHandOff(const QString& name);
pim::PrintDocument closedSheet(const pim::SheetPupil& pupil, int size);

QStringList rulesLines();
QStringList aboutLines();

}  // namespace sorbane
