/*
 * Game rules for two letter-tile exercises, kept apart from the widgets that show them. TileGame
 * holds what both games share: the turn records, the word drawn for the turn, the tiles, which
 * tiles are used and which one is selected. drawTurnWord starts each turn, and each derived
 * nextWord then lays out the tiles. A turn runs from nextWord through selectTile and place until
 * it is Won or Failed, and the caller keeps asking for words until Over comes back. MixedWordsGame
 * counts placed letters and wrong attempts against the word length; HiddenLettersGame counts found
 * letters against its hidden cells and allows twice that many tries.
 */
#include "tiles.h"

#include <algorithm>

namespace livrano {

namespace {
// Maps a random draw to a place in 0..n-1. The clamp keeps the result in range even if n times the
// draw reaches n, and an n of zero or less gives 0.
int draw(pim::RandomSource& r, int n) {
    return n <= 0 ? 0 : std::clamp(int(n * r.next()), 0, n - 1);
}
// A free place among n for a letter: drawn again while taken (and never the one forbidden).
int freePlace(pim::RandomSource& r, const std::vector<bool>& taken, int n, int forbidden = -1) {
    // Random redraws come first, at most 1000 of them, so the place stays random even when few
    // places are free.
    int k = draw(r, n);
    for (int tries = 0; (taken[size_t(k)] || k == forbidden) && tries < 1000; ++tries)
        k = draw(r, n);
    // Fallback when every redraw missed: step forward with wrap-around, at most n steps. With n 4,
    // k 2 and places 2 and 3 taken, it stops at 0. If no place is free, the loop ends after n
    // steps and returns where it stopped.
    for (int step = 0; (taken[size_t(k)] || k == forbidden) && step < n; ++step)
        k = (k + 1) % n;
    return k;
}
}  // namespace

// The games' start replaces the whole object before calling this, so the turn and success counters
// are already zero here.
void TileGame::startTurns(int count, bool upper) {
    m_upper = upper;
    m_turnsToPlay = count;
    // Each turn record starts with an empty word and the evaluation "Abandon", so a turn never
    // reached or left unfinished keeps that evaluation on the sheet.
    m_turns.assign(size_t(count), Turn());
}

TileGame::Next TileGame::drawTurnWord(const QStringList& words, pim::RandomSource& r, int maxLength,
                                     const std::function<void()>& resetWord) {
    // The previous word is closed and its selection dropped first, so an Over or NoWord result
    // also leaves no word open.
    m_open = false;
    m_selected = -1;
    if (m_over)
        return Next::Over;
    // m_turn counts the turns begun. Once it reaches the number to play the game is marked over,
    // so with 5 turns the sixth call returns Over.
    if (m_turn >= m_turnsToPlay) {
        m_over = true;
        return Next::Over;
    }
    r.reseed();
    m_wrong = 0;
    // The game's own per-word counters are reset before the draw, so they are zero even when
    // NoWord is returned.
    resetWord();
    // Words need at least 2 letters. On NoWord the turn counter does not move.
    if (!chooseWord(words, r, 2, maxLength))
        return Next::NoWord;
    // Turn numbers are 1-based, so the current turn's record is at m_turn - 1.
    ++m_turn;
    m_turns[size_t(m_turn - 1)].word = m_word;
    return Next::Ready;
}

bool TileGame::chooseWord(const QStringList& words, pim::RandomSource& r, int minLength, int maxLength) {
    if (words.isEmpty())
        return false;
    // Draws with replacement, 13 at most. A list with no word of the right length always fails,
    // and a list where few words fit may fail too.
    for (int tries = 0; tries < 13; ++tries) {
        const QString& w = words[randomPosition(r, int(words.size())) - 1];
        if (w.size() >= minLength && w.size() <= maxLength) {
            // The word is stored in the game's case, so tile letters compared with it later share
            // that case.
            m_word = m_upper ? w.toUpper() : w.toLower();
            return true;
        }
    }
    return false;
}

QChar TileGame::randomLetter(pim::RandomSource& r) const {
    // draw gives 0 to 25, which is added to the code of 'A' or 'a', so the letter is one of the 26
    // Latin letters in the game's case.
    return QChar(char16_t(draw(r, 26) + (m_upper ? 65 : 97)));
}

bool TileGame::selectTile(int t) {
    // Refused while no word is open, for an index out of range, for a tile already placed and for
    // an empty tile. A valid click replaces any earlier selection.
    if (!m_open || t < 0 || t >= int(m_tiles.size()) || m_tileUsed[size_t(t)] || m_tiles[size_t(t)].isEmpty())
        return false;
    m_selected = t;
    return true;
}

void TileGame::abandon() {
    // Marks the game both abandoned and over, so resultText gives "Abandon" and the windows'
    // endGame sends no workshop result.
    m_abandoned = true;
    m_over = true;
    m_open = false;
}

QString TileGame::resultText() const {
    if (m_abandoned)
        return QStringLiteral("Abandon");
    // The win text needs every turn begun to have succeeded: 5 successes in 5 turns give "Bravo!
    // Tu as gagné!", while 4 in 5 give "Fin de la partie".
    return m_successes == m_turn ? QStringLiteral("Bravo! Tu as gagné!") : QStringLiteral("Fin de la partie");
}

// ---------------------------------------------------------------------------------------------------

void MixedWordsGame::start(int mode, int display, int letters, bool upper) {
    *this = MixedWordsGame();
    m_mode = mode;
    m_display = display;
    m_letters = letters;
    // The assignment above has already reset every field, base fields included, so a replayed game
    // starts at turn 0 with no leftover records.
    startTurns(kMixedTurns, upper);
}

MixedWordsGame::Next MixedWordsGame::nextWord(const QStringList& words, pim::RandomSource& r) {
    // Words of up to 10 letters, one per answer cell. The reset clears the letters placed and the
    // next cell to copy for the new word.
    if (const Next n = drawTurnWord(words, r, 10, [this] { m_placed = m_next = 0; }); n != Next::Ready)
        return n;
    const int n = int(m_word.size());
    // The extra-letters option adds four tiles: a 6-letter word gives 10 tiles, 6 carrying its
    // letters and 4 random ones.
    const int count = m_letters == 1 ? n + 4 : n;
    m_tiles.assign(size_t(count), QString());
    m_tileUsed.assign(size_t(count), false);
    m_filled.assign(size_t(n), false);
    m_answer.assign(size_t(n), QString());
    std::vector<bool> taken(size_t(count), false);
    for (int i = 0; i < n; ++i) {
        // The first letter is never on the first tile: the word is never laid out as it is written.
        const int t = freePlace(r, taken, count, i == 0 ? 0 : -1);
        taken[size_t(t)] = true;
        m_tiles[size_t(t)] = QString(m_word[i]);
    }
    // Filler letters may repeat letters of the word. place compares tile text only, so any tile
    // with the right letter is accepted.
    for (int t = 0; t < count; ++t)
        if (!taken[size_t(t)])
            m_tiles[size_t(t)] = QString(randomLetter(r));
    m_open = true;
    return Next::Ready;
}

Placed MixedWordsGame::place(int cell) {
    const int n = int(m_word.size());
    if (!m_open || cell < 0 || cell >= n || m_filled[size_t(cell)])
        return Placed::Ignored;
    // In copy mode, a click on any cell other than the next one in order is a wrong attempt, even
    // with no tile selected.
    if (m_mode == 1 && cell != m_next) {
        // Copying follows the writing order: another cell is a wrong attempt and takes nothing.
        ++m_wrong;
    } else {
        // Outside that case a selected tile is needed; a click without one is ignored and not
        // counted.
        if (m_selected < 0)
            return Placed::Ignored;
        if (m_tiles[size_t(m_selected)] == QString(m_word[cell])) {
            m_answer[size_t(cell)] = m_tiles[size_t(m_selected)];
            m_tileUsed[size_t(m_selected)] = true;
            m_selected = -1;
            m_filled[size_t(cell)] = true;
            // m_next advances in both modes but is checked only in copy mode, where cells fill
            // from left to right.
            ++m_next;
            // Counted at once: two letters placed in quick succession both count.
            ++m_placed;
            // The word is won when every cell holds its letter. The turn record gets "Bravo" and
            // the success is counted once.
            if (m_placed == n) {
                m_open = false;
                ++m_successes;
                m_turns[size_t(m_turn - 1)].evaluation = QStringLiteral("Bravo");
                return Placed::Won;
            }
            return Placed::Right;
        }
        ++m_wrong;
    }
    // The number of wrong attempts allowed equals the word length, so a 5-letter word fails at the
    // fifth wrong attempt in either mode.
    if (m_wrong >= n) {
        m_open = false;
        // Unfilled cells get their correct letter so the window can show the whole word after a
        // failure.
        for (int i = 0; i < n; ++i)
            if (!m_filled[size_t(i)])
                m_answer[size_t(i)] = QString(m_word[i]);
        m_turns[size_t(m_turn - 1)].evaluation = QStringLiteral("Erreur");
        return Placed::Failed;
    }
    return Placed::Wrong;
}

namespace {
// Only the sheet version of the half-second line ends with a period. Any display value other than
// 1 to 3 reads as the permanent model.
QString copyDisplayLine(int display, bool sheet) {
    switch (display) {
    case 1: return sheet ? QStringLiteral("Le modèle n'est visible qu'une demie seconde.")
                         : QStringLiteral("Le modèle n'est visible qu'une demie seconde");
    case 2: return QStringLiteral("Le modèle n'est visible que 2 secondes.");
    case 3: return QStringLiteral("Le modèle est visible à volonté.");
    default: return QStringLiteral("Le modèle est visible en permanence.");
    }
}
// Option 1 means extra letters; any other value reads as the word's letters only.
QString lettersLine(int letters) {
    return letters == 1 ? QStringLiteral("L'ordinateur te propose plus de lettres que nécessaire")
                        : QStringLiteral("L'ordinateur ne te propose que les lettres du mot");
}
}  // namespace

pim::HandOff MixedWordsGame::handOff() const {
    pim::HandOff h;
    h.subject = QStringLiteral("Lecture : ");
    h.game = QStringLiteral("Mots Mêlés");
    h.objective = m_mode == 0 ? QStringLiteral("Tu dois retrouver un mot à partir des lettres proposées.")
                              : QStringLiteral("Tu dois recopier un mot avec les lettres proposées. Tu dois respecter "
                                               "le sens de l'écriture.");
    // The task line is filled only in copy mode, where the model's display matters; in rebuild
    // mode it is empty.
    h.task = m_mode == 1 ? copyDisplayLine(m_display, false) : QString();
    h.level = lettersLine(m_letters);
    return h;
}

pim::PrintDocument MixedWordsGame::sheet(const pim::SheetPupil& pupil) const {
    pim::PrintDocument doc(QStringLiteral("livrano"));
    pim::ResultsSheet s(doc, {1, 20});
    s.header(pupil);
    s.blank();
    s.line(QStringLiteral("Lecture: Mots Mêlés"));
    s.blank(2);
    if (m_mode == 0) {
        s.line(QStringLiteral("Tu dois retrouver un mot à partir des lettres proposées."));
    } else {
        s.line(QStringLiteral("Tu dois recopier un mot avec les lettres proposées"));
        s.line(QStringLiteral("Tu dois respecter le sens de l'écriture."));
        s.line(copyDisplayLine(m_display, true));
    }
    s.line(lettersLine(m_letters));
    s.blank();
    s.tableHeader({QStringLiteral("Mots"), QStringLiteral("Evaluation ")});
    // One row per turn record, so turns never played still appear with an empty word and
    // "Abandon".
    for (const Turn& t : m_turns)
        s.tableRow({t.word, t.evaluation});
    s.blank();
    // Score and bar count against the fixed 5 turns, not the turns played.
    s.score(m_successes, kMixedTurns);
    s.bar(m_successes, kMixedTurns);
    return doc;
}

// ---------------------------------------------------------------------------------------------------

void HiddenLettersGame::start(int letters, bool upper) {
    *this = HiddenLettersGame();
    // The option is clamped to 0..3, that is 1 to 4 hidden letters.
    m_letters = std::clamp(letters, 0, 3);
    startTurns(kHiddenTurns, upper);
}

HiddenLettersGame::Next HiddenLettersGame::nextWord(const QStringList& words, pim::RandomSource& r) {
    // Words of up to 12 letters, the number of word cells. Only the found counter needs resetting
    // for each word.
    if (const Next n = drawTurnWord(words, r, kMaxHiddenCells, [this] { m_found = 0; }); n != Next::Ready)
        return n;
    Turn& turn = m_turns[size_t(m_turn - 1)];
    const int n = int(m_word.size());
    // One more hidden letter than the option, but at least one letter of the word stays shown:
    // option 3 gives 4 hidden letters, cut to 2 for a 3-letter word.
    m_hiddenCount = m_letters + 1;
    if (m_hiddenCount >= n)
        m_hiddenCount = n - 1;
    m_hidden.assign(size_t(n), false);
    m_cellFound.assign(size_t(n), false);
    m_filled.assign(size_t(n), false);
    std::vector<int> cells;
    for (int i = 0; i < m_hiddenCount; ++i) {
        // m_hidden serves as the taken list, so each hidden cell is a different place in the word.
        // Its letter is appended to the turn record in draw order.
        const int c = freePlace(r, m_hidden, n);
        m_hidden[size_t(c)] = true;
        cells.push_back(c);
        turn.hidden += m_word[c];
    }
    // There are always 12 tiles: the hidden letters go on random tiles and the rest get random
    // letters, so with 2 hidden letters 10 tiles are fillers.
    m_tiles.assign(size_t(kHiddenTiles), QString());
    m_tileUsed.assign(size_t(kHiddenTiles), false);
    std::vector<bool> taken(size_t(kHiddenTiles), false);
    for (int c : cells) {
        const int t = freePlace(r, taken, kHiddenTiles);
        taken[size_t(t)] = true;
        m_tiles[size_t(t)] = QString(m_word[c]);
    }
    for (int t = 0; t < kHiddenTiles; ++t)
        if (!taken[size_t(t)])
            m_tiles[size_t(t)] = QString(randomLetter(r));
    m_open = true;
    return Next::Ready;
}

Placed HiddenLettersGame::place(int cell) {
    const int n = int(m_word.size());
    // A cell already found takes no second letter; a letter of the word that is shown takes none.
    if (!m_open || cell < 0 || cell >= n || m_filled[size_t(cell)] || !m_hidden[size_t(cell)] || m_selected < 0)
        return Placed::Ignored;
    // The selected tile must carry this cell's letter. Another hidden cell with the same letter
    // would accept the same tile.
    if (m_tiles[size_t(m_selected)] == QString(m_word[cell])) {
        m_cellFound[size_t(cell)] = true;
        m_filled[size_t(cell)] = true;
        m_tileUsed[size_t(m_selected)] = true;
        m_selected = -1;
        // Counted at once: two letters placed in quick succession both count.
        ++m_found;
        // Won when every hidden cell is found.
        if (m_found == m_hiddenCount) {
            m_open = false;
            ++m_successes;
            m_turns[size_t(m_turn - 1)].evaluation = QStringLiteral("Bravo");
            return Placed::Won;
        }
        return Placed::Right;
    }
    // A wrong tile costs one try and is deselected, so the next cell click needs a new tile.
    ++m_wrong;
    m_selected = -1;
    // triesAllowed is twice the hidden count: with 2 hidden letters, the fourth wrong tile fails
    // the word.
    if (m_wrong >= triesAllowed()) {
        m_open = false;
        m_turns[size_t(m_turn - 1)].evaluation = QStringLiteral("Erreur");
        return Placed::Failed;
    }
    return Placed::Wrong;
}

pim::PrintDocument HiddenLettersGame::sheet(const pim::SheetPupil& pupil) const {
    pim::PrintDocument doc(QStringLiteral("livrano"));
    pim::ResultsSheet s(doc, {1, 16, 32});
    s.header(pupil);
    s.blank();
    s.line(QStringLiteral("Lecture: Lettres Cachées"));
    s.blank(2);
    s.line(QStringLiteral("Tu dois retrouver les lettres manquantes d'un mot et leur place."));
    // The sheet computes the count from the option alone, before any cut for short words. The
    // tries line is twice that count.
    const int count = m_letters + 1;
    s.line(count == 1 ? QStringLiteral("1 lettre est cachée dans chaque mot.")
                      : QStringLiteral("%1 lettres sont cachées dans chaque mot.").arg(count));
    s.line(QStringLiteral("Tu disposes de %1 essais pour réussir.").arg(2 * count));
    s.blank();
    s.tableHeader({QStringLiteral("Mots"), QStringLiteral("Lettres cachées"), QStringLiteral("Evaluation ")});
    for (const Turn& t : m_turns) {
        QString letters;
        // Each hidden letter is followed by a dot, so r and t print as "r.t.".
        for (QChar c : t.hidden)
            letters += QString(c) + QLatin1Char('.');
        s.tableRow({t.word, letters, t.evaluation});
    }
    s.blank();
    s.score(m_successes, kHiddenTurns);
    s.bar(m_successes, kHiddenTurns);
    return doc;
}

}  // namespace livrano
