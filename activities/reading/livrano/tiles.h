// The rules of the two letter-tile games: "Mots Mêlés" (rebuild or copy a word from its letters, five
// words) and "Lettres cachées" (find the hidden letters of a word, ten words). No widgets here.
#pragma once

#include "game.h"

#include <functional>
#include <vector>

namespace livrano {

constexpr int kMixedTurns = 5;
constexpr int kHiddenTurns = 10;
constexpr int kHiddenTiles = 12;
constexpr int kMaxHiddenCells = 12;

// What happens to a letter put into a cell of the word.
enum class Placed { Ignored, Right, Won, Wrong, Failed };

// Common to both games: the word of the turn, the tiles and the selected tile.
class TileGame {
public:
    enum class Next { Ready, NoWord, Over };
    struct Turn {
        QString word;
        QString hidden;   // Lettres cachées: the letters hidden in this turn
        QString evaluation = QStringLiteral("Abandon");
    };
    int turn() const { return m_turn; }
    int successes() const { return m_successes; }
    int wrongAttempts() const { return m_wrong; }
    bool over() const { return m_over; }
    bool abandoned() const { return m_abandoned; }
    bool wordOpen() const { return m_open; }
    const QString& word() const { return m_word; }
    const std::vector<QString>& tiles() const { return m_tiles; }
    bool tileUsed(int t) const { return m_tileUsed[size_t(t)]; }
    int selected() const { return m_selected; }
    bool filled(int cell) const { return m_filled[size_t(cell)]; }
    const std::vector<Turn>& turns() const { return m_turns; }
    // A click on a tile: it becomes the selected one (false for a used or missing tile).
    bool selectTile(int t);
    void abandon();
    void end() { m_over = true; m_open = false; }
    // "Bravo! Tu as gagné!", "Fin de la partie" or "Abandon".
    QString resultText() const;

protected:
    // Up to 13 draws of a word of min to max letters, cased by the upper-case flag.
    bool chooseWord(const QStringList& words, pim::RandomSource& r, int minLength, int maxLength);
    QChar randomLetter(pim::RandomSource& r) const;
    void startTurns(int count, bool upper);
    // The word of the next turn, of 2 to maxLength letters: Over after the last turn, NoWord when the
    // list has none (the game's own counts of the word are reset then too), else the turn begins.
    Next drawTurnWord(const QStringList& words, pim::RandomSource& r, int maxLength, const std::function<void()>& resetWord);
    bool m_upper = false;
    int m_turnsToPlay = 5;
    int m_turn = 0, m_successes = 0, m_wrong = 0;
    bool m_over = false, m_abandoned = false, m_open = false;
    QString m_word;
    std::vector<QString> m_tiles;
    std::vector<bool> m_tileUsed;
    std::vector<bool> m_filled;
    int m_selected = -1;
    std::vector<Turn> m_turns;
};

class MixedWordsGame : public TileGame {
public:
    // mode 0 rebuild, 1 copy; display 0 permanent, 1 half a second, 2 two seconds, 3 at will;
    // letters 0: as many tiles as letters, 1: four more.
    void start(int mode, int display, int letters, bool upper);
    Next nextWord(const QStringList& words, pim::RandomSource& r);
    Placed place(int cell);
    int mode() const { return m_mode; }
    int display() const { return m_display; }
    int lettersOption() const { return m_letters; }
    int nextCell() const { return m_next; }
    int lettersPlaced() const { return m_placed; }
    // The text an answer cell shows.
    const QString& answer(int cell) const { return m_answer[size_t(cell)]; }
    pim::HandOff handOff() const;
    pim::PrintDocument sheet(const pim::SheetPupil& pupil) const;

private:
    int m_mode = 0, m_display = 0, m_letters = 0;
    int m_next = 0, m_placed = 0;
    std::vector<QString> m_answer;
};

class HiddenLettersGame : public TileGame {
public:
    // letters: 0 to 3 for 1 to 4 hidden letters.
    void start(int letters, bool upper);
    Next nextWord(const QStringList& words, pim::RandomSource& r);
    Placed place(int cell);
    int hiddenCount() const { return m_hiddenCount; }
    int triesAllowed() const { return 2 * m_hiddenCount; }
    int lettersFound() const { return m_found; }
    bool isHidden(int cell) const { return m_hidden[size_t(cell)]; }
    bool found(int cell) const { return m_cellFound[size_t(cell)]; }
    int lettersOption() const { return m_letters; }
    pim::PrintDocument sheet(const pim::SheetPupil& pupil) const;

private:
    int m_letters = 0;
    int m_hiddenCount = 1;
    int m_found = 0;
    std::vector<bool> m_hidden, m_cellFound;
};

}  // namespace livrano
