/*
 * Keeps the scores of the two counting games. ObjectsGame counts clicks per shown object and flags
 * any second click on one; BoxesGame counts drops per box. Both derive result, win and verdict
 * sound from those counts alone.
 */
#include "counting.h"

#include "game.h"
#include "random.h"

namespace mirelune {

void ObjectsGame::start(int count) {
    // Clamps to 1..30: 0 gives 1, 45 gives 30.
    m_count = count < 1 ? 1 : (count > kPlaces ? kPlaces : count);
    m_clicks.fill(0);
    m_repeat = false;
    pim::Randomize();
    m_picture = pim::RndInt(kObjectBank);
}

void ObjectsGame::click(int i) {
    // Clicks on places beyond count are ignored, so hidden places never score.
    if (i < 0 || i >= m_count)
        return;
    if (++m_clicks[size_t(i)] > 1)
        m_repeat = true;
}

int ObjectsGame::result() const {
    int n = 0;
    for (int i = 0; i < m_count; ++i)
        n += m_clicks[size_t(i)] > 0 ? 1 : 0;
    return n;
}

QString ObjectsGame::verdictSound() const {
    if (won())
        return QStringLiteral("bravobj.wav");
    if (!m_repeat)
        return QStringLiteral("fauxobj0.wav");
    // After a repeat, the sound depends on whether every object was still clicked.
    return allClicked() ? QStringLiteral("fauxobj1.wav") : QStringLiteral("fauxobj2.wav");
}

const std::array<QRect, BoxesGame::kBoxes>& BoxesGame::boxes() {
    static const std::array<QRect, kBoxes> r = {
        QRect(3600, 3000, 1455, 1335), QRect(5520, 3000, 1455, 1335), QRect(7440, 3000, 1455, 1335),
        QRect(1680, 4200, 1455, 1335), QRect(3600, 5280, 1455, 1335), QRect(5520, 5280, 1455, 1335),
        QRect(7440, 5280, 1455, 1335), QRect(9240, 4320, 1455, 1335)};
    return r;
}

void BoxesGame::start() {
    m_counts.fill(0);
    pim::Randomize();
    m_picture = pim::RndInt(kBoxBank);
}

bool BoxesGame::drop(int x, int y, const std::array<QRect, kBoxes>& rects, int margin) {
    bool held = false;
    for (int b = 0; b < kBoxes; ++b) {
        const QRect& r = rects[size_t(b)];
        const int right = r.x() + r.width(), bottom = r.y() + r.height();
        // Overlapping boxes each count the same drop. With margin 60 the first box accepts x from
        // 3660 to 4995.
        if (x >= r.x() + margin && x <= right - margin && y >= r.y() + margin && y <= bottom - margin) {
            ++m_counts[size_t(b)];
            held = true;
        }
    }
    return held;
}

int BoxesGame::result() const {
    int n = 0;
    for (int c : m_counts)
        n += c == 1 ? 1 : 0;
    return n;
}

bool BoxesGame::repeat() const {
    for (int c : m_counts)
        if (c > 1)
            return true;
    return false;
}

QString BoxesGame::verdictSound() const {
    if (won())
        return QStringLiteral("bravo0.wav");
    return repeat() ? QStringLiteral("fauxallum.wav") : QStringLiteral("faux0.wav");
}

}  // namespace mirelune
