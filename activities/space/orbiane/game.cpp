/*
 * Holds the texts, sound names and turn logic of a spatial-vocabulary exercise played on a grid
 * five cells wide, where the pupil clicks the cell named by a word such as "juste devant" or
 * "entre". Game is a small state machine: start() resets everything and enters Phase::Between,
 * nextTurn() draws a Turn and enters Answering, click() judges exactly one answer and returns to
 * Between, and once kTurns turns are done nextTurn() moves to Over. Each turn's word and its
 * "Bravo"/"Erreur" verdict are stored by turn number, so a SheetData can carry them to
 * resultsSheet(). fullInstruction() and wordSound() turn a Turn into the list of sound files to
 * play.
 */
#include "game.h"

#include "random.h"

#include <QFontDatabase>
#include <algorithm>

namespace orbiane {

QString gameText(int game) {
    // Anything not matched below, including out-of-range values, falls to the front/behind label.
    switch (game) {
    case RightLeft: return QStringLiteral("Juste à droite / Juste à gauche");
    case AboveBelow: return QStringLiteral("Juste au dessus / Juste au dessous");
    case BeforeAfter: return QStringLiteral("Juste avant / Juste après");
    case Between: return QStringLiteral("Entre");
    default: return QStringLiteral("Juste devant / Juste derrière");
    }
}

QString labelFamily() {
    // The font check runs once, on the first call; later calls return the cached choice even if
    // installed fonts change.
    static const QString family = QFontDatabase::families().contains(QStringLiteral("Comic Sans MS"))
                                      ? QStringLiteral("Comic Sans MS")
                                      : QStringLiteral("DejaVu Sans");
    return family;
}

QString objective() { return QStringLiteral("Se situer et se repérer dans l'espace"); }
QString task() { return QStringLiteral("Clique sur la case demandée."); }

QString objectName(int i) {
    static const QStringList names = {
        QStringLiteral("la banane"), QStringLiteral("le poisson"), QStringLiteral("le crayon"),
        QStringLiteral("le chien"), QStringLiteral("le téléphone"), QStringLiteral("l'ordinateur"),
        QStringLiteral("la poubelle"), QStringLiteral("le drapeau"), QStringLiteral("la fusée"),
        QStringLiteral("la clé"), QStringLiteral("la pompe à essence"), QStringLiteral("le marteau"),
        QStringLiteral("l'avion"), QStringLiteral("la cloche"), QStringLiteral("l'ampoule"),
    };
    // QStringList::value returns an empty string for an index outside 0–14 instead of failing.
    return names.value(i);
}

QStringList allSounds() {
    QStringList out;
    // The twelve word sounds come first, then one numbered file per object, so object i is always
    // "sonorbi/i.wav".
    for (const char* f : {"consigne", "devant", "derriere", "droite", "gauche", "dessus", "dessous", "avant", "apres",
                          "entre", "et", "clique"})
        out << QStringLiteral("sonorbi/%1.wav").arg(QString::fromLatin1(f));
    for (int i = 0; i < kObjects; ++i)
        out << QStringLiteral("sonorbi/%1.wav").arg(i);
    return out;
}

Settings& settings() {
    // A function-local static gives one shared Settings for the whole program, created on first
    // use.
    static Settings s;
    return s;
}

// Returns the five cells lined up from a train placed at position t on the grid border, with q[0]
// being the cell next to the train. Examples: t=2 gives 2,7,12,17,22; t=6 gives 9,8,7,6,5; t=12
// gives 22,17,12,7,2; t=17 gives 10,11,12,13,14.
std::array<int, 5> queueFor(int t) {
    std::array<int, 5> q{};
    for (int i = 0; i < 5; ++i) {
        if (t < 5)
            q[size_t(i)] = t + 5 * i;                     // column t, from the top down
        else if (t < 10)
            q[size_t(i)] = 5 * (t - 5) + 4 - i;           // row t − 5, from the right end
        else if (t < 15)
            q[size_t(i)] = (14 - t) + 5 * (4 - i);        // column 14 − t, from the bottom up
        else
            q[size_t(i)] = 5 * (19 - t) + i;              // row 19 − t, from the left end
    }
    return q;
}

// With a train, reference is an index into queue (clamped to 0–4) and is converted to a cell;
// without one (train negative) it is already a cell number.
int Turn::referenceCell() const { return train >= 0 ? queue[size_t(std::clamp(reference, 0, 4))] : reference; }

QString wordSound(int game, int d) {
    // Rows are indexed directly by game, so their order must follow the game numbering; a game
    // outside 0–3 is treated as "entre".
    static const char* const words[4][2] = {
        {"devant", "derriere"}, {"droite", "gauche"}, {"dessus", "dessous"}, {"avant", "apres"}};
    if (game < 0 || game > 3)
        return QStringLiteral("entre.wav");
    // Only d == 1 picks the second word; every other value picks the first.
    return QString::fromLatin1(words[game][d == 1 ? 1 : 0]) + QStringLiteral(".wav");
}

QStringList fullInstruction(int game, const Turn& t, int turnNumber) {
    if (game == Between) {
        QStringList out;
        // The "clique" prompt is spoken only on the first turn; for example first=5 then plays
        // entre, 5, et, 7.
        if (turnNumber == 1)
            out << QStringLiteral("clique.wav");
        out << QStringLiteral("entre.wav") << QStringLiteral("%1.wav").arg(t.first) << QStringLiteral("et.wav")
            << QStringLiteral("%1.wav").arg(t.first + 2);
        return out;
    }
    return {QStringLiteral("consigne.wav"), wordSound(game, t.direction)};
}

// show() and hide() must alternate: each show exposes step m_k, each hide advances it. With
// m_reference=2 and m_k=0 the hides return 0, 1, 2 and the third switches the walk off, after
// which both return -1.
int Walk::show() {
    if (!m_on)
        return -1;
    m_showing = true;
    return m_k;
}

int Walk::hide() {
    if (!m_on || !m_showing)
        return -1;
    m_showing = false;
    const int hidden = m_k++;
    if (m_k > m_reference)
        m_on = false;
    return hidden;
}

// ---- A game ----

void Game::start(const Settings& s) {
    // The game index is clamped to 0–4 so drawTurn's switch never sees an unexpected value;
    // m_reward -1 means no reward is pending.
    m_settings = s;
    m_settings.game = std::clamp(s.game, 0, 4);
    pim::Randomize();
    m_n = 0;
    m_successes = 0;
    m_reward = -1;
    m_abandoned = false;
    m_used.clear();
    m_words.fill(QString());
    m_evaluations.fill(QString());
    // Starting in Between is what lets the first nextTurn() proceed.
    m_phase = Phase::Between;
}

bool Game::nextTurn() {
    if (m_phase != Phase::Between)
        return false;
    // Reaching kTurns ends the game here rather than in click(), so the last answer is still
    // judged normally.
    if (m_n >= kTurns) {
        m_phase = Phase::Over;
        return false;
    }
    // m_n is 1-based after this increment, hence the m_n - 1 indexes into m_words and
    // m_evaluations.
    ++m_n;
    pim::Randomize();
    drawTurn();
    m_words[size_t(m_n - 1)] = m_turn.word;
    m_phase = Phase::Answering;
    return true;
}

void Game::drawTurn() {
    Turn t;
    const auto used = [this](int r) { return std::find(m_used.begin(), m_used.end(), r) != m_used.end(); };
    switch (m_settings.game) {
    case FrontBehind: {
        t.train = pim::RndInt(kPlaces);
        t.queue = queueFor(t.train);
        t.reference = pim::RndInt(5);
        t.direction = pim::RndInt(2);
        // Never "derrière" of the farthest cell nor "devant" of the cell next to the train.
        if (t.direction == 1 && t.reference == 4)
            t.direction = 0;
        if (t.direction == 0 && t.reference == 0)
            t.direction = 1;
        t.word = t.direction == 0 ? QStringLiteral("Devant") : QStringLiteral("Derrière");
        t.label = t.direction == 0 ? QStringLiteral("Juste devant") : QStringLiteral("Juste derrière");
        t.expected = t.queue[size_t(t.reference + (t.direction == 0 ? -1 : 1))];
        break;
    }
    case RightLeft: {
        do
            t.reference = pim::RndInt(kCells);
        while (t.reference % 5 < 1 || t.reference % 5 > 3 || used(t.reference));
        t.direction = pim::RndInt(2);
        t.label = t.direction == 0 ? QStringLiteral("juste à droite") : QStringLiteral("Juste à gauche");
        t.word = t.direction == 0 ? QStringLiteral("Droite") : QStringLiteral("Gauche");
        t.expected = t.reference + (t.direction == 0 ? 1 : -1);
        break;
    }
    case AboveBelow: {
        do {
            t.reference = pim::RndInt(kCells);
            t.direction = pim::RndInt(2);
        } while (t.reference / 5 < 1 || t.reference / 5 > 3 || used(t.reference));
        t.label = t.direction == 0 ? QStringLiteral("Juste au dessus") : QStringLiteral("Juste au dessous");
        t.word = t.direction == 0 ? QStringLiteral("Au dessus") : QStringLiteral("Au dessous");
        t.expected = t.reference + (t.direction == 0 ? -5 : 5);
        break;
    }
    case BeforeAfter: {
        // With lines == 1 the numbers run to 24 and repeats are excluded; otherwise only 1–4 are
        // drawn and may repeat. A reference of 1 asked "avant" expects 0.
        t.last = m_settings.lines == 1 ? 24 : 4;
        do
            t.reference = 1 + pim::RndInt(t.last);
        while (m_settings.lines == 1 && used(t.reference));
        t.direction = pim::RndInt(2);
        if ((t.reference == 4 || t.reference == 24) && t.direction == 1)
            t.direction = 0;
        t.label = t.direction == 0 ? QStringLiteral("Juste avant") : QStringLiteral("Juste après");
        t.word = t.direction == 0 ? QStringLiteral("Avant") : QStringLiteral("Après");
        t.expected = t.reference + (t.direction == 0 ? -1 : 1);
        break;
    }
    default: {
        int a = 0;
        do {
            a = pim::RndInt(12);
            // Folding 3–4 into 2 and 8–9 into 7 keeps a, a+1 and a+2 inside one row of five
            // objects (0–4, 5–9, 10–14), leaving eight possible values of a.
            if (a == 3 || a == 4)
                a = 2;
            else if (a == 8 || a == 9)
                a = 7;
        } while (used(a));
        t.first = a;
        t.reference = a;
        t.word = QStringLiteral("Entre");
        t.label = QStringLiteral("Entre ") + objectName(a) + QStringLiteral(" et ") + objectName(a + 2);
        t.expected = a + 1;
        break;
    }
    }
    // Only the games whose draw loops check used() record the reference, so front/behind and the
    // short before/after line can repeat cells.
    if (m_settings.game != FrontBehind && !(m_settings.game == BeforeAfter && m_settings.lines == 0))
        m_used.push_back(t.reference);
    m_turn = t;
}

Game::Answer Game::click(int cell) {
    // Clicks outside Answering or off the grid change nothing; any accepted click ends the turn,
    // so each turn allows one attempt.
    if (m_phase != Phase::Answering || cell < 0 || cell >= kCells)
        return Answer::Ignored;
    m_phase = Phase::Between;
    // Reset before judging so a wrong answer never leaves an earlier reward index behind.
    m_reward = -1;
    if (cell == m_turn.expected) {
        ++m_successes;
        m_evaluations[size_t(m_n - 1)] = QStringLiteral("Bravo");
        pim::Randomize();
        // The "entre" game never draws a reward; the other games draw one on every right answer.
        if (m_settings.game != Between)
            m_reward = pim::RndInt(kRewards);
        return Answer::Right;
    }
    m_evaluations[size_t(m_n - 1)] = QStringLiteral("Erreur");
    return Answer::Wrong;
}

void Game::abandon() {
    m_abandoned = true;
    // Abandon works from any phase and skips straight to Over, leaving unplayed turns with empty
    // words and evaluations.
    m_phase = Phase::Over;
}

// ---- After a game ----

pim::HandOff handOff(int game) {
    pim::HandOff h;
    h.subject = QStringLiteral("Orbiane");
    // game stays empty; the game's label goes in task and the instruction text in level.
    h.game = QString();
    h.objective = objective();
    h.task = gameText(game);
    h.level = task();
    return h;
}

pim::PrintDocument resultsSheet(const SheetData& d) {
    pim::PrintDocument doc(QStringLiteral("Orbiane"));
    // The rule as wide as the frame's, so that "Au dessous" and "Evaluation" stay inside it.
    pim::ResultsSheet sheet(doc, {1, 13});
    doc.setFont(QString::fromLatin1(pim::ResultsSheet::kFont), 12);
    sheet.line(d.pupil.name + QStringLiteral("   ") + d.pupil.date(QStringLiteral("dd/MM/yyyy")))
        .blank()
        .line(QStringLiteral("Orbiane"))
        .blank()
        .line(objective())
        .line(gameText(d.game))
        .line(task())
        .blank();
    sheet.tableHeader({QStringLiteral("Question"), QStringLiteral("Evaluation")});
    // One row per possible turn; turns never played show the empty strings set by start().
    for (int i = 0; i < kTurns; ++i)
        sheet.tableRow({d.words[size_t(i)], d.evaluations[size_t(i)]});
    // Clamping keeps the star line no longer than the hyphen lines; e.g. 5 successes out of 8
    // prints "--------", "*****", "--------".
    const int s = std::clamp(d.successes, 0, kTurns);
    const QString hyphens(kTurns, QLatin1Char('-'));
    sheet.blank().score(s, kTurns).blank().line(hyphens).blank().line(QString(s, QLatin1Char('*'))).blank().line(hyphens).blank();
    return doc;
}

QStringList rulesLines() {
    return {
        QStringLiteral("Orbiane"),
        QStringLiteral("Compétences visées :"),
        objective(),
        QStringLiteral("Ecouter, comprendre et exécuter une consigne énoncée"),
        QStringLiteral("Que faire ?"),
        QStringLiteral("Trouver la case demandée"),
        QStringLiteral("Chaque partie se joue en 8 coups."),
        QStringLiteral("Une belle image récompence un sans faute"),
        QString(),
        QStringLiteral("Comment faire ?"),
        QStringLiteral("Ecouter la consigne"),
        QStringLiteral("Cliquer sur la case"),
        QStringLiteral("L'ordinateur corrigera les erreurs."),
        QStringLiteral("On peut réécouter la consigne à tout moment en cliquant sur l'oreille"),
        QString(),
        QStringLiteral("Les différents paramètres :"),
        QStringLiteral("Vous pouvez choisir:"),
        QStringLiteral("      1 / Dans le menu PARAMETRER LE JEU :"),
        QStringLiteral("- imprimer automatiquement un rapport en fin d'exercice"),
        QStringLiteral("- travailler sans son (consigne écrite)"),
        QStringLiteral("        2 / La notion travaillée"),
        QStringLiteral("- Devant / Derrière"),
        QStringLiteral("- Droite / Gauche"),
        QStringLiteral("- Au-dessus / Au-dessous"),
        QStringLiteral("- Avant / Après"),
        QStringLiteral("- Entre"),
    };
}

// Each heading is also an entry of rulesLines(), so the two lists must be edited together.
QStringList rulesHeadings() {
    return {QStringLiteral("Orbiane"), QStringLiteral("Compétences visées :"), QStringLiteral("Que faire ?"),
            QStringLiteral("Comment faire ?"), QStringLiteral("Les différents paramètres :")};
}

QStringList aboutLines() {
    return {
        QStringLiteral("Orbiane Version 2004 32bits"),
        QString(),
        QStringLiteral("L'atelier de l'espace : devant, derrière, à droite, à gauche, au dessus, au dessous, entre"),
        QString(),
        QStringLiteral("Pimelo — logiciels éducatifs pour l'école maternelle"),
        QStringLiteral("et le début de l'école élémentaire"),
    };
}

}  // namespace orbiane
