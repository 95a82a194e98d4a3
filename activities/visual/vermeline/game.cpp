/*
 * Holds the rules of both colour games, with no widgets. ShownGame runs as start, then drawTurn
 * and answer for each turn, then nextTurn after the pause, until the turn passes eight. AskedGame
 * runs as start, then nextTurn to draw twelve squares, then click until the turn is decided, then
 * nextTurn again. Each game keeps, for every turn, the colour name asked and a result word, and
 * sheet() prints these as a table with the score and a bar of stars. The colour tables, the
 * difficulties and the single Settings object are shared with the menu and the windows.
 */
#include "game.h"

#include "evaluation_files.h"
#include "random.h"

#include <algorithm>

namespace vermeline {

namespace {
QString s(const char* utf8) { return QString::fromUtf8(utf8); }

// Maps 1–16 onto the first game's table. An index out of range is clamped, so 0 gives Rouge and 20
// gives Orange clair instead of reading past the array.
const NamedColour& shownEntry(int index) {
    static const std::array<NamedColour, 16> table = {{
        {s("Rouge"), QColor(255, 0, 0)},
        {s("Vert"), QColor(0, 255, 0)},
        {s("Jaune"), QColor(255, 255, 0)},
        {s("bleu"), QColor(0, 0, 255)},
        {s("Magenta"), QColor(255, 0, 255)},
        {s("Cyan"), QColor(0, 255, 255)},
        {s("Blanc"), QColor(255, 255, 255)},
        {s("Noir"), QColor(0, 0, 0)},
        {s("Rouge clair"), QColor(255, 192, 192)},
        {s("Gris"), QColor(192, 192, 192)},
        {s("Jaune clair"), QColor(255, 255, 224)},
        {s("Vert clair"), QColor(192, 255, 192)},
        {s("Cyan clair"), QColor(192, 255, 255)},
        {s("Bleu clair"), QColor(192, 192, 255)},
        {s("Rose"), QColor(255, 128, 255)},
        {s("Orange clair"), QColor(255, 192, 128)},
    }};
    return table[size_t(std::clamp(index, 1, 16) - 1)];
}

// The second game's table, in the order of the settings boxes, indexed 0–11 and clamped at both
// ends. Entries 8–11 are the light forms of entries 0–3, which nextTurn relies on.
const NamedColour& askedEntry(int index) {
    static const std::array<NamedColour, kAskedColours> table = {{
        {s("Rouge"), QColor(255, 0, 0)},
        {s("Vert"), QColor(0, 255, 0)},
        {s("Jaune"), QColor(255, 255, 0)},
        {s("bleu"), QColor(0, 0, 255)},
        {s("Blanc"), QColor(255, 255, 255)},
        {s("Noir"), QColor(0, 0, 0)},
        {s("Gris"), QColor(192, 192, 192)},
        {s("Rose"), QColor(255, 128, 255)},
        {s("Rouge clair"), QColor(255, 192, 192)},
        {s("Vert clair"), QColor(192, 255, 192)},
        {s("Jaune clair"), QColor(255, 255, 224)},
        {s("Bleu clair"), QColor(192, 192, 255)},
    }};
    return table[size_t(std::clamp(index, 0, kAskedColours - 1))];
}

// The bar of stars under the score, each row after a blank line and the sheet's indent.
constexpr int kBarColumn = 6;
// Writes three rows at column kBarColumn, each after a line break, then one final break. With
// score 5 the middle row is five stars between two rows of eight dashes. A score outside 0–8 is
// clamped, so the stars never outgrow the dashes.
void scoreBar(pim::PrintDocument& doc, int score) {
    const QString rows[3] = {QString(kTurns, QLatin1Char('-')), QString(std::clamp(score, 0, kTurns), QLatin1Char('*')),
                             QString(kTurns, QLatin1Char('-'))};
    for (const QString& r : rows) {
        doc.line();
        doc.segments({pim::PrintSegment{kBarColumn, r}});
    }
    doc.line();
}
}  // namespace

// Both return copies of the static entries, with the same clamping.
NamedColour shownColour(int index) { return shownEntry(index); }
NamedColour askedColour(int index) { return askedEntry(index); }

QString askedCaption(int index) {
    static const QStringList captions = {s("Rouge"), s("Vert"), s("Jaune"), s("Bleu"), s("Blanc"), s("Noir"),
                                         s("Gris"), s("Rose"), s("Rouge clair"), s("Vert clair"), s("Jaune clair"),
                                         s("Bleu clair")};
    // QStringList::value gives an empty string for an index outside 0–11, so a wrong box number
    // shows no caption.
    return captions.value(index);
}

// Each difficulty has as many robots as colours in its range: 4 for 1–4, 8 for 1–8 and 8 for 9–16.
// drawTurn needs this so that every colour of the range stands on exactly one robot. The last
// field is the level written to the evaluation file.
Difficulty difficulty(int index) {
    switch (std::clamp(index, 0, 2)) {
    case 0: return {1, 4, 4, s(" de base."), 1};
    case 1: return {1, 8, 8, s(" de base."), 2};
    default: return {9, 16, 8, s(" pastel."), 3};
    }
}

int difficultyForSuccesses(double successes) {
    // The negated comparison also sends a NaN to difficulty 0. For example, 3.5 successes gives 1,
    // and 4 or more gives 2.
    if (!(successes >= 2))   // also a damaged, negative or missing value
        return 0;
    if (successes < 4)
        return 1;
    return 2;
}

// Counts the ticked boxes. The default Settings ticks the first four, the base colours.
int Settings::selectedCount() const { return int(std::count(selected.begin(), selected.end(), true)); }

// One Settings per process, built on first use and shared by the menu, the options window and both
// game windows.
Settings& settings() {
    static Settings st;
    return st;
}

// ---- First game -------------------------------------------------------------------------------
void ShownGame::start(int difficultyIndex) {
    // The index is clamped here, so m_diffIndex and m_diff always describe the same level.
    m_diffIndex = std::clamp(difficultyIndex, 0, 2);
    m_diff = difficulty(m_diffIndex);
    m_turn = 1;
    m_score = 0;
    m_lastAnswerRobot = -1;
    m_lastRight = false;
    m_awaiting = false;
    m_finished = false;
    m_abandoned = false;
    m_robots.fill(0);
    // Every record starts as "Abandon", so a turn that is never answered prints that word on the
    // sheet.
    for (int t = 0; t < kRecords; ++t) {
        m_results[size_t(t)] = s("Abandon");
        m_askedNames[size_t(t)].clear();
        m_answers[size_t(t)].clear();
    }
    pim::Randomize();
}

void ShownGame::drawTurn() {
    if (m_finished || m_turn > kTurns)
        return;
    const int n = m_diff.count();
    m_asked = pim::RndInt(n) + m_diff.first;
    m_askedNames[size_t(m_turn - 1)] = shownColour(m_asked).name;
    const int startIndex = pim::RndInt(n) + m_diff.first;
    for (int i = 0; i < kRobots; ++i)
        m_robots[size_t(i)] = i < m_diff.robots ? m_diff.first + (startIndex - m_diff.first + i) % n : 0;
    m_awaiting = true;
}

// Returns -1 only when no robot of the level holds the colour asked.
int ShownGame::rightRobot() const {
    for (int i = 0; i < m_diff.robots; ++i)
        if (m_robots[size_t(i)] == m_asked)
            return i;
    return -1;
}

bool ShownGame::answer(int robot) {
    // A second click, a click before drawTurn or a robot beyond the level returns false and leaves
    // the score and records untouched.
    if (!m_awaiting || robot < 0 || robot >= m_diff.robots)
        return false;
    m_awaiting = false;
    m_lastAnswerRobot = robot;
    m_answers[size_t(m_turn - 1)] = shownColour(m_robots[size_t(robot)]).name;
    m_lastRight = m_robots[size_t(robot)] == m_asked;
    if (m_lastRight) {
        ++m_score;
        m_results[size_t(m_turn - 1)] = s("Bravo");
    } else {
        m_results[size_t(m_turn - 1)] = s("Erreur");
    }
    return m_lastRight;
}

// Clears the wait even for a turn left unanswered. The ninth increment marks the game finished, so
// turn() then reads 9.
void ShownGame::nextTurn() {
    if (m_finished)
        return;
    m_awaiting = false;
    ++m_turn;
    if (m_turn > kTurns)
        m_finished = true;
}

// Leaves m_turn as it is, so the sheet lists turns up to the current one, and the unanswered turn
// reads "Abandon".
void ShownGame::abandon() {
    m_awaiting = false;
    m_abandoned = true;
    m_finished = true;
}

QString ShownGame::robotsText() const {
    // The level's text starts with a space, so the join puts two spaces before it.
    return QStringList{s("Tu joues avec"), QString::number(m_diff.robots), s("couleurs"), m_diff.text}.join(QLatin1Char(' '));
}

pim::HandOff ShownGame::handOff() const {
    pim::HandOff h;
    h.subject = s("Mathématiques: ");
    h.game = s("Les couleurs");
    h.objective = s("Discrimination visuelle");
    h.task = s("Tu dois retrouver la couleur affichée");
    h.level = robotsText();
    return h;
}

pim::PrintDocument ShownGame::sheet(const pim::SheetPupil& pupil) const {
    pim::PrintDocument doc;
    pim::ResultsSheet sh(doc);
    sh.header(pupil).blank().line(s("Mathématiques: LES COULEURS")).blank(2);
    sh.line(s("Tu dois retrouver la couleur affichée."));
    // The %1 line has no trailing space, so the level text's leading space is the only one.
    sh.line(s("Tu joues avec %1 couleurs").arg(m_diff.robots) + m_diff.text);
    sh.tracking(pupil);
    sh.blank(2);
    sh.tableHeader({s("Couleur"), s("Réponse"), s("Evaluation")}, {s("demandée")});
    // min keeps a finished game, whose turn is 9, to eight rows. A game abandoned in turn 3 prints
    // three rows.
    for (int t = 1; t <= std::min(m_turn, kTurns); ++t)
        sh.tableRow({askedName(t), answerName(t), result(t)});
    sh.blank().score(m_score, kTurns);
    scoreBar(doc, m_score);
    return doc;
}

// ---- Second game ------------------------------------------------------------------------------
void AskedGame::start(const std::array<bool, kAskedColours>& selected) {
    m_selected = selected;
    // A selection of fewer than two colours never reaches a game; a damaged one falls back on the
    // base colours rather than drawing forever.
    if (std::count(m_selected.begin(), m_selected.end(), true) < 1)
        m_selected = Settings{}.selected;
    // m_decided starts true, so click() ignores everything until nextTurn draws turn 1.
    m_turn = 0;
    m_score = 0;
    m_decided = true;
    m_finished = false;
    m_abandoned = false;
    m_right = m_wrong = 0;
    m_found.fill(false);
    // Results start empty here, unlike in the first game, so an undecided turn prints a blank
    // evaluation.
    for (int t = 0; t < kRecords; ++t) {
        m_askedNames[size_t(t)].clear();
        m_results[size_t(t)].clear();
    }
    pim::Randomize();
}

void AskedGame::nextTurn() {
    if (m_finished)
        return;
    pim::Randomize();
    ++m_turn;
    // Past the eighth turn the game ends with m_decided set, so no later click counts.
    if (m_turn > kTurns) {
        m_finished = true;
        m_decided = true;
        return;
    }
    int k = 0;
    // Redraws until the draw lands on a ticked colour. The fallback above keeps at least one
    // ticked.
    do
        k = pim::RndInt(kAskedColours);
    while (!m_selected[size_t(k)]);
    m_asked = k;
    m_askedNames[size_t(m_turn - 1)] = askedColour(k).name;

    for (int j = 0; j < 3; ++j) {
        int d = 0;
        bool again = true;
        while (again) {
            d = pim::RndInt(kAskedColours);
            // Each other colour must differ from the asked one and from the others already drawn.
            // When a base colour 0–3 is asked, it must also differ from that colour's light form
            // 8–11. For example, asking Rouge (0) never shows Rouge clair (8).
            again = d == k || (k <= 3 && d == k + 8);
            for (int e = 0; e < j; ++e)
                again = again || d == m_others[size_t(e)];
        }
        m_others[size_t(j)] = d;
    }

    // Builds a random order of the positions 0–11 by redrawing any position already taken.
    std::array<int, kSquares> perm{};
    std::array<bool, kSquares> used{};
    for (int i = 0; i < kSquares; ++i) {
        int p = 0;
        do
            p = pim::RndInt(kSquares);
        while (used[size_t(p)]);
        used[size_t(p)] = true;
        perm[size_t(i)] = p;
    }
    for (int i = 0; i < kSquares; ++i)
        m_squares[size_t(perm[size_t(i)])] = i < 3 ? k : m_others[size_t(i / 3 - 1)];
    m_found.fill(false);
    // The counters reset only here, so the allowance of two errors applies per turn.
    m_right = m_wrong = 0;
    m_decided = false;
}

AskedGame::Click AskedGame::click(int square) {
    // Clicks outside a live turn, out of range or on a square already found return Ignored and
    // change nothing.
    if (m_decided || m_finished || square < 0 || square >= kSquares || m_found[size_t(square)])
        return Click::Ignored;
    if (m_squares[size_t(square)] == m_asked) {
        m_found[size_t(square)] = true;
        // The first two right squares answer Exact. The third wins the turn and the point.
        if (++m_right < 3)
            return Click::Exact;
        ++m_score;
        m_results[size_t(m_turn - 1)] = s("Bravo");
        m_decided = true;
        return Click::TurnWon;
    }
    // A wrong square is not marked found. One error gives Wrong, and a second error, even on the
    // same square, ends the turn as lost with no point.
    if (++m_wrong < 2)
        return Click::Wrong;
    m_results[size_t(m_turn - 1)] = s("Erreur");
    m_decided = true;
    return Click::TurnLost;
}

// Lists the asked colour's squares not yet found, in square order. After a won turn the list is
// empty.
QList<int> AskedGame::missing() const {
    QList<int> out;
    for (int i = 0; i < kSquares; ++i)
        if (m_squares[size_t(i)] == m_asked && !m_found[size_t(i)])
            out << i;
    return out;
}

// The current turn's result is left as it is, so an undecided turn stays blank on the sheet.
void AskedGame::abandon() {
    m_decided = true;
    m_abandoned = true;
    m_finished = true;
}

pim::HandOff AskedGame::handOff() const {
    pim::HandOff h;
    h.subject = s("Mathématiques: ");
    h.game = s("Les couleurs");
    h.objective = s("Discrimination visuelle");
    h.task = s("Tu dois retrouver la couleur demandée.");
    // The second game has no level, so the level text is empty.
    h.level = QString();
    return h;
}

pim::PrintDocument AskedGame::sheet(const pim::SheetPupil& pupil) const {
    pim::PrintDocument doc;
    pim::ResultsSheet sh(doc);
    // This sheet writes its own header, with the name at column 1 and the date at column 29, and
    // it has no tracking line.
    doc.setFont(QString::fromLatin1(pim::ResultsSheet::kFont), 12);
    doc.segments({pim::PrintSegment{1, pupil.name}, pim::PrintSegment{29, pupil.date()}});
    sh.blank();
    sh.line(s("Mathématiques: LES COULEURS")).blank();
    sh.line(s("Tu dois retrouver la couleur demandée.")).blank();
    sh.tableHeader({s("Couleur"), s("Evaluation")}, {s("demandée")});
    // Same bound as the first game's sheet: at most eight rows, and only the turns reached so far.
    for (int t = 1; t <= std::min(m_turn, kTurns); ++t)
        sh.tableRow({askedName(t), result(t)});
    sh.score(m_score, kTurns);
    scoreBar(doc, m_score);
    return doc;
}

// ---- Help texts --------------------------------------------------------------------------------
QStringList rulesLines() {
    return {s("Vermeline Version 2004 - 32bits"),
            QString(),
            s("REGLE DU JEU"),
            QString(),
            s("Objectifs:"),
            s("Pré-mathématiques: Connaissance des couleurs "),
            QString(),
            s("Que devez-vous faire?"),
            s("Trouver la couleur affichée ou énoncée"),
            QString(),
            s("Trois niveaux de jeux:"),
            s("couleurs de base ( rouge, bleu, vert, jaune)"),
            s("8 couleurs ( couleurs de base + noir, blanc, cyan, magenta)"),
            s("8 couleurs claires( rouge, gris, jaune,vert,cyan,bleu,rose,orange)"),
            QString(),
            s("Pointer avec la souris le robot ayant la couleur demandée (jeu : couleurs affichées)."),
            s("ou"),
            s("Cliquer sur les crrés de la couleur demandée (jeu : couleur énoncée)"),
            QString(),
            s("Cliquer sur l'oreille pour écouter la consigne"),
            QString(),
            s("ATTENTION ! L'usage de la souris est indispensable !"),
            QString(),
            s("Vous avez la possibilité d'imprimer le déroulement de l'exercice")};
}

QStringList aboutLines() {
    return {s("Vermeline Version 2004 - 32bits"), QString(), s("Les couleurs"), QString(),
            s("Pimelo — logiciels éducatifs pour l'école maternelle"), s("et le début de l'école élémentaire"),
            QString(), s("Connaissance des couleurs: la couleur affichée, la couleur demandée.")};
}

QStringList progressionLines() { return {s("Couleurs de base, puis 8 couleurs, puis pastels")}; }

}  // namespace vermeline
