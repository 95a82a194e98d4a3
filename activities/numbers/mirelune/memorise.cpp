/*
 * Holds the rules of the two memory games. The wagons game draws occupied places at random and
 * compares the drawings taken with the empty places left. The letters game draws a shuffled model
 * and checks the letters the child placed against it. Each start clamps its inputs and seeds the
 * shared random helpers before drawing.
 */
#include "memorise.h"

#include "random.h"

namespace mirelune {

void WagonsGame::start(int wagons, int occupiedPerWagon) {
    // Places are numbered four per wagon: wagon w owns places 4w to 4w+3, so five wagons use all
    // kPlaces = 20 places.
    m_wagons = wagons < 1 ? 1 : (wagons > kMaxWagons ? kMaxWagons : wagons);
    const int per = occupiedPerWagon < 0 ? 0 : (occupiedPerWagon > 3 ? 3 : occupiedPerWagon);
    m_occupied.fill(false);
    m_taken = 0;
    pim::Randomize();
    for (int w = 0; w < m_wagons; ++w)
        for (int k = 0; k < per; ++k) {
            // Redraws inside wagon w until it lands on a free place. With per capped at 3, each
            // wagon always keeps at least one of its four places free.
            int place;
            do
                place = 4 * w + pim::RndInt(4);
            while (m_occupied[size_t(place)]);
            m_occupied[size_t(place)] = true;
        }
}

int WagonsGame::emptyPlaces() const {
    int n = 4 * m_wagons;
    for (int p = 0; p < 4 * m_wagons; ++p)
        n -= m_occupied[size_t(p)] ? 1 : 0;
    return n;
}

WagonsGame::Verdict WagonsGame::verdict() const {
    // Example: 2 wagons with 2 occupied places each leave 4 empty places. Taking 4 drawings wins,
    // 5 gives TooMany and 3 gives TooFew.
    if (m_taken == emptyPlaces())
        return Verdict::Won;
    return m_taken > emptyPlaces() ? Verdict::TooMany : Verdict::TooFew;
}

QString WagonsGame::verdictSound(int eraseCount) const {
    switch (verdict()) {
    case Verdict::Won:
        return QStringLiteral("bravo1.wav");
    case Verdict::TooMany:
        // Both losing verdicts share the same sound once eraseCount is exactly 2.
        return eraseCount == 2 ? QStringLiteral("tropes.wav") : QStringLiteral("trop.wav");
    case Verdict::TooFew:
        return eraseCount == 2 ? QStringLiteral("tropes.wav") : QStringLiteral("moins.wav");
    }
    return {};
}

void LettersGame::start(int n, bool sameModel) {
    const int len = n < 1 ? 1 : (n > 19 ? 19 : n);
    // The answer is always cleared to blanks, even when the model is kept.
    m_answer = QString(len, QLatin1Char(' '));
    m_current = 0;
    // The old model is reused only if it already has this length, so changing the length draws a
    // new model even on the eraser's first use.
    if (sameModel && m_model.size() == len) {
        m_n = len;
        return;
    }
    m_n = len;
    pim::Randomize();
    QList<int> drawn;
    // Draws a permutation of 0 to n-1 by rejecting repeats. For n = 3 it could give 2, 0, 1, which
    // makes the model "CAB".
    for (int i = 0; i < m_n; ++i) {
        int k;
        do
            k = pim::RndInt(m_n);
        while (drawn.contains(k));
        drawn << k;
    }
    m_model.clear();
    for (int k : drawn)
        m_model += QChar(65 + k);
}

QChar LettersGame::currentLetter() const { return m_current < m_n ? QChar(65 + m_current) : QChar(); }

bool LettersGame::place(int cell) {
    // Refuses a cell outside the row, a row with every letter already placed, or a cell that
    // already holds a letter. A blank marks a free cell.
    if (cell < 0 || cell >= m_n || m_current >= m_n || m_answer[cell] != QLatin1Char(' '))
        return false;
    // Letters go out in order 'A', 'B', ... whatever cell the child picks, and m_current counts
    // how many are placed.
    m_answer[cell] = QChar(65 + m_current);
    ++m_current;
    return true;
}

int LettersGame::result() const {
    // Counts the positions where the answer matches the model. A blank cell never matches, because
    // the model holds only letters.
    int n = 0;
    for (int i = 0; i < m_n; ++i)
        n += m_answer[i] == m_model[i] ? 1 : 0;
    return n;
}

}  // namespace mirelune
