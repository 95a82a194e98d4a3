/*
 * Holds the rules of the collections game apart from any widget. startSeries clears the counters
 * and records; each startQuestion draws a colour, the number asked and, in complete mode, a run of
 * shapes already coloured, then appends a record. click, erase and clearClicks follow the answer,
 * and judge compares it with the request and fills that record. Both sound lists read this state,
 * so instructionSounds belongs after startQuestion and verdictSounds after judge.
 */
#include "collections.h"

#include "random.h"

namespace mirelune {

const QColor CollectionsGame::kPresetColour(255, 255, 160);

const QColor& CollectionsGame::colour(int index) {
    static const QColor c[8] = {QColor(255, 0, 0),   QColor(255, 255, 0), QColor(0, 0, 255),   QColor(0, 160, 0),
                                QColor(255, 0, 255), QColor(255, 255, 255), QColor(0, 255, 255), QColor(255, 140, 0)};
    // Wraps any index, negatives too, into 0..7: -1 gives (-1 + 8) % 8 = 7.
    return c[((index % 8) + 8) % 8];
}

void CollectionsGame::startSeries(bool complete, int collectionMax) {
    m_complete = complete;
    m_max = collectionMax < 1 ? 1 : collectionMax;
    m_question = 0;
    m_won = 0;
    m_previous = 0;
    m_lastWon = false;
    m_records.clear();
}

void CollectionsGame::startQuestion() {
    m_clicks = 0;
    m_colour = pim::RndInt(8);
    m_erases = 0;
    ++m_question;
    // The same number twice in a row is drawn again; with a single possible number it is kept.
    for (int attempt = 0;; ++attempt) {
        pim::Randomize();
        // With m_max 5 and Rnd giving 0.5: 1 + int(2.5) = 3.
        m_requested = 1 + int(m_max * pim::Rnd());
        m_preset = 0;
        m_presetStart = 0;
        if (m_complete) {
            if (m_requested < 2)
                m_requested = 2;
            pim::Randomize();
            // Leaves at least one shape for the child to add: asked 5 and Rnd 0.6 give int(4 ×
            // 0.6) = 2 preset, and a draw that truncates to 0 is raised to 1.
            m_preset = int((m_requested - 1) * pim::Rnd());
            if (m_preset < 1)
                m_preset = 1;
            m_presetStart = int((kShapes - m_requested) * pim::Rnd());
        }
        if (m_requested != m_previous || attempt >= 1000)
            break;
    }
    m_previous = m_requested;
    QuestionRecord r;
    r.asked = m_requested;
    r.preset = m_preset;
    m_records << r;
}

QStringList CollectionsGame::instructionSounds() const {
    // startQuestion leaves m_lastWon alone, so here it still holds the previous question's
    // verdict.
    const bool numberOnly = m_question >= 2 && m_lastWon;
    QStringList s;
    if (!numberOnly)
        s << (m_complete ? QStringLiteral("jeveux.wav") : QStringLiteral("colorie.wav"));
    s << QStringLiteral("%1.wav").arg(m_requested);
    if (!numberOnly)
        s << (m_complete ? QStringLiteral("decolor.wav") : QStringLiteral("forme.wav"));
    return s;
}

bool CollectionsGame::erase() { return ++m_erases >= 3; }

bool CollectionsGame::judge() {
    // In complete mode the computer's shapes count: asked 7, preset 3 and 4 clicks give 7, a win.
    const int total = m_complete ? m_clicks + m_preset : m_clicks;
    m_lastWon = total == m_requested;
    if (m_lastWon)
        ++m_won;
    if (!m_records.isEmpty()) {
        m_records.last().clicks = m_clicks;
        m_records.last().won = m_lastWon;
    }
    return m_lastWon;
}

QStringList CollectionsGame::verdictSounds() const {
    const QString asked = QStringLiteral("%1.wav").arg(m_requested);
    if (m_lastWon)
        return m_complete ? QStringList{QStringLiteral("bravocoll1.wav"), asked, QStringLiteral("bravocoll2.wav")}
                          : QStringList{QStringLiteral("bravocoll.wav"), asked, QStringLiteral("formes.wav")};
    if (m_complete)
        return {m_clicks + m_preset > m_requested ? QStringLiteral("tropformes.wav") : QStringLiteral("pasassez.wav")};
    // 25 clicks say 21.wav, the highest number sound allSounds lists.
    const int clicks = m_clicks > 20 ? 21 : m_clicks;
    return {QStringLiteral("trompecoll.wav"), QStringLiteral("%1.wav").arg(clicks), QStringLiteral("formeaulieu.wav"), asked};
}

}  // namespace mirelune
