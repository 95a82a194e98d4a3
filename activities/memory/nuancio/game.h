// Nuancio's rules: the model checks, the board of 50 cells with its ten model cells, the judging of a
// click, the end of a game, the texts of the games, the hand-off record and the results sheet. No widgets.
#pragma once

#include "handoff.h"
#include "platform/services.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

namespace nuancio {

enum Kind { Digits = 0, Letters = 1, Symbols = 2 };
constexpr int kCells = 50;
constexpr int kColumns = 10;
constexpr int kRows = 5;
constexpr int kModelCells = 10;
constexpr int kMaxErrors = 4;

// A picture set of the symbols game.
struct PictureSet {
    int first = 0;
    int count = 0;
    QString caption;   // its button
    QString text;      // the model line of the game
};
constexpr int kSets = 3;
const PictureSet& pictureSet(int index);   // 0 colours, 1 shapes, 2 shapes and colours (brought into range)
// Every picture number of the three sets (the files of the dessins folder).
QList<int> allPictureNumbers();

// The program-wide choice: the game kind, the model typed by the teacher, the picture set.
struct Choice {
    int kind = Digits;
    QString model = QStringLiteral("1");   // replaced by the model typed before the first game
    int set = 0;
};
Choice& choice();

int validKind(int kind);

// The message that refuses a typed model, or an empty text when the entry is accepted.
QString modelError(int kind, const QString& entry);

// The texts of a game.
QString gameTitle(int kind);
QString instruction(int kind);
// "Tu dois reconnaitre le 7" for digits and letters; the set text for symbols.
QString modelLine(int kind, const QString& model, int set);
QString domain();          // "Discrimination visuelle"
QString programTitle();    // "Nuancio"
QString instructionSound();   // "modele.wav"

// What a cell holds: a character (digits, letters) or a picture number (symbols).
struct Cell {
    QString text;
    int picture = 0;
};

class Game {
public:
    enum class Outcome { Ignored, Right, Wrong };

    // Starts a game: draws the board (and, for symbols, the model picture from the set).
    void start(int kind, const QString& model, int set);
    // A click on a cell: each cell answers once, and nothing answers once the game is over.
    Outcome click(int cell);
    // An abandon ends the game as nothing more (no record, no sheet, no reward).
    void abandon();

    int kind() const { return m_kind; }
    const QString& modelText() const { return m_model; }
    int modelPicture() const { return m_modelPicture; }
    int set() const { return m_set; }
    const Cell& cell(int i) const { return m_cells[size_t(i)]; }
    bool isModel(int i) const;
    bool clicked(int i) const { return m_clicked[size_t(i)]; }
    int successes() const { return m_successes; }
    int errors() const { return m_errors; }
    int clickCounter() const { return m_counter; }
    // The caption of each cell clicked, in the order of the clicks (text games).
    const QStringList& answers() const { return m_answers; }
    bool running() const { return m_running; }
    bool over() const { return !m_running; }
    bool won() const { return m_successes >= kModelCells; }
    bool lost() const { return m_errors >= kMaxErrors; }
    bool abandoned() const { return m_abandoned; }
    QString modelLineText() const { return modelLine(m_kind, m_model, m_set); }

private:
    int m_kind = Digits;
    QString m_model;
    int m_modelPicture = 0;
    int m_set = 0;
    std::array<Cell, kCells> m_cells{};
    std::array<bool, kCells> m_clicked{};
    int m_successes = 0;
    int m_errors = 0;
    int m_counter = 1;
    QStringList m_answers;
    bool m_running = false;
    bool m_abandoned = false;
};

// The hand-off record of a won game (name, printer and tracking values are filled in by the frame).
pim::HandOff handOff(const Game& g);

// The results sheet of a lost game.
pim::PrintDocument resultsSheet(const Game& g, const pim::SheetPupil& pupil);

// The rules page.
QStringList rulesHeadings();
QStringList rulesLines();

}  // namespace nuancio
