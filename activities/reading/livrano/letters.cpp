/*
 * Holds the rules of two games, with no widgets: LetterInWordGame asks for ten turns whether a
 * letter is in a drawn word, and WordPairsGame deals words twice each on face-down cards and
 * judges clicks two cards at a time. Each is reset by start, reseeds its pim::RandomSource before
 * drawing, and ends either by playing out or by abandon, which makes over() true without a win.
 * Each builds its own results sheet, and word pairs also its hand-off record.
 */
#include "letters.h"

#include <algorithm>

namespace livrano {

namespace {
// A 0-based index below n: n = 26 with next() = 0.5 gives 13. The clamp keeps the index within 0
// to n − 1 whatever next() returns, and n of 0 or less gives 0.
int draw(pim::RandomSource& r, int n) {
    return n <= 0 ? 0 : std::clamp(int(n * r.next()), 0, n - 1);
}
}  // namespace

// Assigning a default object first clears every turn, score and flag of the last game before the
// options are set.
void LetterInWordGame::start(int displayMs, int mode, const QString& letter, bool upperCase) {
    *this = LetterInWordGame();
    m_displayMs = displayMs;
    m_mode = mode;
    m_letter = letter;
    m_upper = upperCase;
}

bool LetterInWordGame::nextTurn(const QStringList& words, pim::RandomSource& r) {
    // Both flags are cleared on every call, so a false return leaves no turn open and
    // wordsMissing() describes only this call.
    m_open = false;
    m_missing = false;
    if (m_over)
        return false;
    if (m_turn >= kLetterTurns) {
        m_over = true;
        return false;
    }
    // An empty list does not end the game or count a turn; the caller decides what follows.
    if (words.isEmpty()) {
        m_missing = true;
        return false;
    }
    r.reseed();
    ++m_turn;
    // Mode 1 draws 0 to 25 and adds the code of A or a: a draw of 2 gives C in capitals, c
    // otherwise.
    if (m_mode == 1)
        m_letter = QString(QChar(char16_t(draw(r, 26) + (m_upper ? 65 : 97))));
    // randomPosition is 1-based, hence the − 1. The shown word follows the capitals option, while
    // the turn record keeps the word as listed.
    const QString& w = words[randomPosition(r, int(words.size())) - 1];
    m_shown = m_upper ? w.toUpper() : w;
    Turn& t = m_turns[size_t(m_turn - 1)];
    t.letter = m_letter;
    t.word = w;
    m_open = true;
    return true;
}

bool LetterInWordGame::letterInWord(const QString& letter, const QString& word) {
    return !letter.isEmpty() && word.contains(letter, Qt::CaseInsensitive);
}

LetterInWordGame::Answer LetterInWordGame::answer(bool yes) {
    // Only the first answer to an open turn counts, and it closes the turn.
    if (!m_open || m_over)
        return Answer::Ignored;
    m_open = false;
    Turn& t = m_turns[size_t(m_turn - 1)];
    t.answer = yes ? QStringLiteral("oui") : QStringLiteral("non");
    // Right when the answer matches the truth: letter a with shown word CHAT answered yes, or
    // letter e with the same word answered no.
    if (yes == letterInWord(m_letter, m_shown)) {
        t.evaluation = QStringLiteral("Bravo");
        ++m_successes;
        return Answer::Right;
    }
    t.evaluation = QStringLiteral("Erreur");
    ++m_errors;
    return Answer::Wrong;
}

void LetterInWordGame::abandon() {
    m_abandoned = true;
    m_over = true;
    m_open = false;
}

QString LetterInWordGame::resultText() const {
    // The count takes two characters: 7 gives "Tu as réussi  7 fois sur 10".
    return QStringLiteral("Tu as réussi %1 fois sur 10").arg(m_successes, 2);
}

pim::PrintDocument LetterInWordGame::sheet(const pim::SheetPupil& pupil) const {
    pim::PrintDocument doc(QStringLiteral("livrano"));
    pim::ResultsSheet s(doc, {1, 9, 27, 37});
    s.header(pupil);
    s.blank();
    s.line(QStringLiteral("Lecture: Vimalo"));
    s.blank(2);
    s.line(QStringLiteral("Tu dois indiquer si la lettre proposée est dans le mot."));
    // Only 1000 and 3000 are named; any other time, the 2000 of Permanent included, prints as
    // unlimited.
    s.line(QStringLiteral("Temps d'affichage du mot:") + (m_displayMs == 1000   ? QStringLiteral(" 1 seconde.")
                                                            : m_displayMs == 3000 ? QStringLiteral(" 3 secondes.")
                                                                                  : QStringLiteral(" illimité.")));
    s.blank(2);
    s.tableHeader({QStringLiteral("Lettre"), QStringLiteral("Mot"), QStringLiteral("Réponse"), QStringLiteral("Evaluation")});
    // All ten rows print; a turn never played keeps an empty letter, word and answer with the
    // evaluation Abandon!.
    for (const Turn& t : m_turns)
        s.tableRow({t.letter, t.word, t.answer, t.evaluation});
    s.blank();
    s.score(m_successes, kLetterTurns);
    s.bar(m_successes, kLetterTurns);
    return doc;
}

// ---------------------------------------------------------------------------------------------------

void WordPairsGame::start(int cards) {
    *this = WordPairsGame();
    // Any count other than 12 or 18 becomes 6, so the number of cards is always even and the
    // vectors are sized to it.
    m_cards = cards == 12 || cards == 18 ? cards : 6;
    m_values.assign(size_t(m_cards), QString());
    m_paired.assign(size_t(m_cards), false);
}

bool WordPairsGame::deal(const QStringList& words, pim::RandomSource& r) {
    const int pairs = m_cards / 2;
    const int n = int(words.size());
    // Each pair needs its own word: 18 cards need at least 9 words.
    if (n < pairs)
        return false;
    r.reseed();
    std::vector<int> chosen;
    // Up to 1000 redraws look for an unused position; after that the position steps forward,
    // wrapping n back to 1. With fewer chosen than pairs and pairs at most n, a free one exists.
    while (int(chosen.size()) < pairs) {
        int p = randomPosition(r, n);
        for (int tries = 0; std::find(chosen.begin(), chosen.end(), p) != chosen.end() && tries < 1000; ++tries)
            p = randomPosition(r, n);
        while (std::find(chosen.begin(), chosen.end(), p) != chosen.end())
            p = p % n + 1;   // fewer pairs than words: a free position exists
        chosen.push_back(p);
    }
    std::vector<bool> used(size_t(m_cards), false);
    // The same search over card places. avoid keeps a pair's second card off its first, which is
    // not yet marked used; with two cards per pair, two places are free before each pair.
    const auto freePlace = [&](int avoid) {
        int k = draw(r, m_cards);
        for (int tries = 0; (used[size_t(k)] || k == avoid) && tries < 1000; ++tries)
            k = draw(r, m_cards);
        while (used[size_t(k)] || k == avoid)
            k = (k + 1) % m_cards;
        return k;
    };
    for (int p : chosen) {
        const int a = freePlace(-1);
        const int b = freePlace(a);
        used[size_t(a)] = used[size_t(b)] = true;
        m_values[size_t(a)] = m_values[size_t(b)] = words[p - 1];
    }
    return true;
}

WordPairsGame::Click WordPairsGame::click(int k) {
    // Clicks out of range, on a paired card, or after the end do nothing.
    if (m_over || k < 0 || k >= m_cards || m_paired[size_t(k)])
        return Click::Ignored;
    // triesAllowed is the pair count squared (9, 36, 81). With none left the next click loses:
    // with 6 cards, a click after the ninth try gives Lost.
    if (m_tries >= triesAllowed()) {
        m_over = true;
        m_lost = true;
        return Click::Lost;
    }
    // A third card while two are up waits for turnBack, and clicking the same card twice makes no
    // try.
    if (m_try.size() >= 2 || std::find(m_try.begin(), m_try.end(), k) != m_try.end())
        return Click::Ignored;
    m_try.push_back(k);
    if (m_try.size() < 2)
        return Click::Shown;
    // A try counts when its second card is turned, matched or not.
    ++m_tries;
    if (m_values[size_t(m_try[0])] == m_values[size_t(m_try[1])]) {
        m_paired[size_t(m_try[0])] = m_paired[size_t(m_try[1])] = true;
        m_try.clear();
        ++m_pairs;
        if (m_pairs == m_cards / 2) {
            m_over = true;
            m_won = true;
            return Click::Won;
        }
        return Click::Pair;
    }
    // Both cards stay in the try, so later clicks are ignored until turnBack clears them.
    return Click::Miss;
}

WordPairsGame::Click WordPairsGame::turnBack() {
    // Cleared first, so even an ended game is left with no card up.
    m_try.clear();
    if (m_over)
        return Click::Ignored;
    // After the last try missed, turning back is where the loss shows.
    if (m_tries >= triesAllowed()) {
        m_over = true;
        m_lost = true;
        return Click::Lost;
    }
    return Click::Ignored;
}

void WordPairsGame::abandon() {
    m_abandoned = true;
    m_over = true;
    m_try.clear();
}

QString WordPairsGame::resultText() const {
    // Abandon is checked first: it ends the game with neither won nor lost set.
    if (m_abandoned)
        return QStringLiteral("Abandon");
    return m_won ? QStringLiteral("Bravo! Tu as gagné!") : QStringLiteral("Désolé! Tu as perdu!");
}

QString WordPairsGame::closingMessage() const {
    if (m_abandoned)
        return QStringLiteral("Tu as abandonné! C'est dommage!");
    if (m_won)
        return QStringLiteral("Tu as réussi en %1 essais.").arg(m_tries);
    return QStringLiteral("Tu n'as pas réussi! Essaie de trouver une stratégie!");
}

QString WordPairsGame::counterText() const {
    // Widths 2 and 3: 4 tries of 36 read " 4 / 36".
    return QStringLiteral("%1 /%2").arg(m_tries, 2).arg(triesAllowed(), 3);
}

pim::HandOff WordPairsGame::handOff() const {
    pim::HandOff h;
    h.subject = QStringLiteral("Lecture : ");
    h.game = QStringLiteral("Retorne Mots");
    h.objective = QStringLiteral("Tu dois retrouver les paires de mots identiques.");
    h.task = QStringLiteral("Tu joues avec %1 cartes.").arg(m_cards);
    h.level = QStringLiteral("Tu disposes de %1 essais pour réussir").arg(triesAllowed());
    return h;
}

// The sheet carries no turn table, only the settings and the closing message.
pim::PrintDocument WordPairsGame::sheet(const pim::SheetPupil& pupil) const {
    pim::PrintDocument doc(QStringLiteral("livrano"));
    pim::ResultsSheet s(doc);
    s.header(pupil);
    s.blank();
    s.line(QStringLiteral("Lecture: Retorne Mots"));
    s.blank(2);
    s.line(QStringLiteral("Tu dois retrouver les paires de mots identiques."));
    s.line(QStringLiteral("Tu joues avec %1 cartes.").arg(m_cards));
    s.line(QStringLiteral("Tu disposes de %1 essais pour réussir").arg(triesAllowed()));
    s.blank(2);
    s.line(closingMessage());
    return doc;
}

}  // namespace livrano
