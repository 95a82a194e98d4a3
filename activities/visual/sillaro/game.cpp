/*
 * Holds Sillaro's rules and texts: the speed and line settings, a progression table indexed by
 * successes, the drawn logo, the per-turn state machine, and the printed results sheet and rules
 * pages. A Game moves through phases: startTurn draws a target and sets Running, step advances the
 * marker until it reaches the target (Holding), vanish opens Answering, answer judges and scores
 * (Judged), and endOfTurn returns to Idle or ends in Over. Step, vanish and answer do nothing
 * outside their own phase, and abandon can end a game from any phase. settings() is a single
 * static shared by every caller.
 */
#include "game.h"

#include "pictures/catalogue.h"
#include "random.h"

#include <QLocale>
#include <QPainter>
#include <cmath>

namespace sillaro {

// Milliseconds per speed; the return after the switch covers a value outside the three enumerators
// and treats it as slow.
int speedMs(Speed s) {
    switch (s) {
    case Speed::Slow: return 900;
    case Speed::Medium: return 350;
    case Speed::Fast: return 150;
    }
    return 900;
}

QString speedName(Speed s) {
    switch (s) {
    case Speed::Slow: return QStringLiteral("lente");
    case Speed::Medium: return QStringLiteral("normale");
    case Speed::Fast: return QStringLiteral("rapide");
    }
    return QStringLiteral("lente");
}

// NaN gives 1; any other value is floored and then clamped to 1..kMaxLines. For example, 2.7 gives
// 2, 0 gives 1, and -3 gives 1.
int validLines(double lines) {
    if (std::isnan(lines))
        return 1;
    return int(std::clamp(std::floor(lines), 1.0, double(kMaxLines)));
}

// A function-local static, built on the first call; every caller reads and writes this same
// object.
Settings& settings() {
    static Settings s;
    return s;
}

// Picks a row by the whole number of successes. For example, 4.6 floors to 4 and selects {3,
// Medium, 5}, and 12 clamps to 9 and selects the last row. The table has exactly ten rows, so the
// clamp to 0..9 keeps the index in bounds.
Settings levelForSuccesses(double successes) {
    // s: lines, speed, level. Two rows for each number of lines.
    static const Settings table[] = {
        {1, Speed::Slow, 1},   {1, Speed::Medium, 2}, {2, Speed::Slow, 3},   {2, Speed::Medium, 4},
        {3, Speed::Medium, 5}, {3, Speed::Fast, 6},   {4, Speed::Medium, 7}, {4, Speed::Fast, 8},
        {5, Speed::Medium, 9}, {5, Speed::Fast, 10},
    };
    // An empty or damaged value reads 0; nine successes and more stay on the last row.
    const double s = std::isnan(successes) ? 0.0 : std::clamp(std::floor(successes), 0.0, 9.0);
    return table[int(s)];
}

QString instructionSound() { return QStringLiteral("sill.wav"); }

// ---- Pictures ----

QString neutralPicture() { return QStringLiteral("visage:attente"); }
QString successPicture() { return QStringLiteral("visage:content"); }

// k is clamped to 0..kTurns-1, so an out-of-range turn gets the first or last entry instead of
// reading past the array.
QString rewardPicture(int k) {
    static const char* const rewards[kTurns] = {"🍓", "🎈", "🐞", "🌻", "🍦", "🚗", "🐟", "⭐"};
    return QStringLiteral("emoji:") + QString::fromUtf8(rewards[std::clamp(k, 0, kTurns - 1)]);
}

QString logoPicture() { return QStringLiteral("sillaro:logo"); }

namespace {
// Three lines of light yellow squares, the magenta marker on the second, and an arrow to the right.
void paintLogo(QPainter& p, const QRectF& r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(r.width(), r.height());
    const QRectF box(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    p.fillRect(box, QColor(0, 0, 128));
    const double pitch = side / 6.5, sq = pitch * 0.72;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 5; ++col) {
            // Only the middle square of the second row (row 1, column 2) takes the marker colour.
            const bool marker = row == 1 && col == 2;
            p.setPen(QPen(Qt::black, std::max(1.0, side / 120)));
            p.setBrush(marker ? QColor(255, 0, 255) : QColor(255, 255, 0));
            p.drawRect(QRectF(box.left() + pitch * (0.75 + col), box.top() + pitch * (0.6 + row * 1.05), sq, sq));
        }
    // The arrow sits below the three rows: its shaft runs from one pitch in from the left to 1.1
    // pitch from the right, and a triangular head is drawn on top.
    const double y = box.top() + pitch * 4.6;
    p.setPen(QPen(Qt::white, std::max(2.0, side / 30), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(box.left() + pitch, y), QPointF(box.right() - pitch * 1.1, y));
    QPolygonF head{QPointF(box.right() - pitch * 0.6, y), QPointF(box.right() - pitch * 1.3, y - pitch * 0.45),
                   QPointF(box.right() - pitch * 1.3, y + pitch * 0.45)};
    p.setBrush(Qt::white);
    p.drawPolygon(head);
    p.restore();
}
}  // namespace

// Binds the logo's picture name to paintLogo, so that name can be drawn by the picture registry.
void registerPictures() {
    pim::registerPicture(logoPicture(), paintLogo);
}

// ---- A game ----

void Game::start(int lines) {
    // Resets a whole game: the line count passes through validLines, all turn records are cleared,
    // and the phase becomes Idle so that startTurn can open turn 1.
    m_lines = validLines(lines);
    m_turns.fill(TurnRecord{});
    m_turn = 1;
    m_score = 0;
    m_target = 0;
    m_position = 0;
    m_abandoned = false;
    m_phase = Phase::Idle;
}

void Game::startTurn() {
    // Does nothing once the game is over or when the turn counter is outside 1..kTurns, which
    // happens after the last answer.
    if (m_phase == Phase::Over || m_turn < 1 || m_turn > kTurns)
        return;
    pim::Randomize();
    const int n = squares();
    int t = pim::RndInt(n);
    // Drawn again while below 2. A source that keeps giving 0 or 1 cannot hold the game forever.
    for (int tries = 0; t < kFirstTarget && tries < 10000; ++tries)
        t = pim::RndInt(n);
    m_target = std::clamp(t, kFirstTarget, n - 1);
    // Turns are counted from 1, so the record of turn t is at index t-1.
    m_turns[size_t(m_turn - 1)].target = m_target;
    m_position = 0;
    m_phase = Phase::Running;
}

Game::Step Game::step() {
    if (m_phase != Phase::Running)
        return Step::Ignored;
    // One square per call. With a target of 5, calls one to four return Moved and the fifth
    // returns Arrived, leaving the position on the target and holding it there.
    m_position += 1;
    if (m_position >= m_target) {
        m_position = m_target;
        m_phase = Phase::Holding;
        return Step::Arrived;
    }
    return Step::Moved;
}

// Only a marker that has arrived can vanish; this is the single way into Answering.
bool Game::vanish() {
    if (m_phase != Phase::Holding)
        return false;
    m_phase = Phase::Answering;
    return true;
}

Game::Answer Game::answer(int j) {
    // Clicks outside the phase or outside 0..squares()-1 are ignored and leave the turn open.
    if (m_phase != Phase::Answering || j < 0 || j >= squares())
        return Answer::Ignored;
    TurnRecord& r = m_turns[size_t(m_turn - 1)];
    r.clicked = j;
    m_phase = Phase::Judged;
    // The turn counter advances at judging time, so after this call m_turn already names the next
    // turn while the phase stays Judged.
    m_turn += 1;
    if (j == m_target) {
        m_score += 1;
        r.result = QStringLiteral("Bravo");
        return Answer::Right;
    }
    r.result = QStringLiteral("Erreur");
    return Answer::Wrong;
}

bool Game::endOfTurn() {
    // Outside Judged this only reports whether the game is already over; it never changes the
    // phase.
    if (m_phase != Phase::Judged)
        return m_phase == Phase::Over;
    // finishing() decides between Over and Idle; Idle lets the next startTurn run.
    if (finishing()) {
        m_phase = Phase::Over;
        return true;
    }
    m_phase = Phase::Idle;
    return false;
}

// Ends the game from any phase. Turns not yet played keep the default records that start() gave
// them.
void Game::abandon() {
    m_abandoned = true;
    m_phase = Phase::Over;
}

// ---- After a game ----

namespace {
// Singular only for exactly one line.
QString linesWord(int lines) { return lines == 1 ? QStringLiteral("ligne.") : QStringLiteral("lignes."); }
}  // namespace

QString linesAndSpeedText(int lines, Speed speed) {
    const int n = validLines(lines);
    return QStringLiteral("Tu joues avec %1 %2 / Vitesse de défilement %3").arg(n).arg(linesWord(n), speedName(speed));
}

// The game field is left empty; the other fields repeat the sheet's texts, and the level comes
// from linesAndSpeedText.
pim::HandOff handOff(int lines, Speed speed) {
    pim::HandOff h;
    h.subject = QStringLiteral("SILLARO");
    h.game = QString();
    h.objective = QStringLiteral("Apprendre le sens de l'écriture et de la lecture");
    h.task = QStringLiteral("Tu dois suivre un repère se déplaçant de gauche à droite et de haut en bas .");
    h.level = linesAndSpeedText(lines, speed);
    return h;
}

QString squareName(int square) {
    // Squares outside 0..kSquares-1 give an empty string, which leaves that cell blank on the
    // sheet.
    if (square < 0 || square >= kSquares)
        return QString();
    // Row and column both count from 1. For example, square kColumns+2 gives "ligne 2 : 3".
    return QStringLiteral("ligne %1 : %2").arg(square / kColumns + 1).arg(square % kColumns + 1);
}

pim::PrintDocument resultsSheet(const SheetData& d) {
    pim::PrintDocument doc(QStringLiteral("Sillaro"));
    // The three columns lie within the 52 hyphens of the rules as the sheet's font draws them: a hyphen
    // is about half as wide as the digit that sets a column, so the rule spans some 29 columns.
    pim::ResultsSheet sheet(doc, {1, 11, 21});
    const QString rule(52, QLatin1Char('-'));
    // The month in words, in French.
    const QDate date = d.pupil.day();
    // Using the French locale makes "MMMM" write the month name in French.
    const QLocale fr(QLocale::French, QLocale::France);
    const int n = validLines(d.lines);
    doc.setFont(QString::fromLatin1(pim::ResultsSheet::kFont), 12);
    sheet.blank()
        .line(d.pupil.name)
        .line(fr.toString(date, QStringLiteral("dd MMMM yyyy")) + QLatin1Char(' ') + d.pupil.time())
        .blank(2)
        .line(QStringLiteral("SILLARO"))
        .blank()
        .line(QStringLiteral("Exercice préparatoire à la lecture et l'écriture"))
        .line(QStringLiteral("Apprendre le sens de l'écriture et de la lecture"))
        .blank()
        .line(QStringLiteral("Tu dois suivre un repère se déplaçant de gauche à droite"))
        .line(QStringLiteral("et de haut en bas puis indiquer l'endroit où il s'est arrêté."))
        .blank()
        .line(QStringLiteral("Tu joues avec %1 %2").arg(n).arg(linesWord(n)))
        .line(QStringLiteral("Vitesse de défilement ") + speedName(d.speed));
    // Adds the pupil's tracking lines between the header and the table.
    sheet.tracking(d.pupil);
    sheet.blank().line(rule);
    // The first title takes two lines so that the three titles fit within the rule.
    sheet.row({QStringLiteral("Position"), QStringLiteral("Réponse"), QStringLiteral("Evaluation")});
    sheet.row({QStringLiteral("du repère")});
    sheet.line(rule);
    // One row per turn record, each followed by a rule, so every turn prints whether it was played
    // or not.
    for (const TurnRecord& r : d.turns) {
        sheet.row({squareName(r.target), squareName(r.clicked), r.result});
        sheet.line(rule);
    }
    // The score is clamped to 0..8 before it sets the count of stars, so a bad value never gives a
    // negative or overlong row. For example, a score of 3 prints "***".
    const int score = std::clamp(d.score, 0, kTurns);
    sheet.blank()
        .line(QStringLiteral("   Tu as réussi %1 fois sur 8.").arg(score))
        .blank()
        .line(QStringLiteral("--------"))
        .line(QString(score, QLatin1Char('*')))
        .blank()
        .line(QStringLiteral("--------"));
    return doc;
}

QStringList progressionLines() {
    return {QStringLiteral("1 à 5 lignes avec modulation de la vitesse de défilement:"),
            QStringLiteral("Alternance vitesse lente/moyenne pour 1 et 2 lignes"),
            QStringLiteral("puis vitesse moyenne/rapide pour plus de 2 lignes")};
}

namespace {
// The body shared by the screen and printed rules; the two versions differ only in the ear line
// passed in.
QStringList rulesBody(const QString& earLine) {
    return {
        QStringLiteral("OBJECTIFS"),
        QStringLiteral("Pré-lecture/pré-écriture"),
        QStringLiteral("Sens de l'écriture et de la lecture"),
        QString(),
        QStringLiteral("QUE DEVEZ-VOUS FAIRE?"),
        QStringLiteral("Suivre des yeux un carré se déplaçant de gauche à droite et de haut en bas."),
        QStringLiteral("Indiquer l'endroit où il a disparu."),
        QStringLiteral("Vous pouvez choisir:"),
        QStringLiteral("-le nombre de lignes sur lesquelles il se déplacera."),
        QStringLiteral("-sa vitesse de défilement."),
        QString(),
        QStringLiteral("Avant de jouer vous devez indiquer:"),
        QStringLiteral("Le nombre de lignes ( de 1 à 5)."),
        QStringLiteral("La vitesse de défilement (lent, moyen, rapide)"),
        QStringLiteral("Si vous utilisez une imprimante."),
        earLine,
        QString(),
        QStringLiteral("COMMENT FAIRE?"),
        QStringLiteral("ATTENTION! L'usage de la souris est obligatoire pour ce jeu!"),
        QString(),
        QStringLiteral("Cliquer avec la souris l'endroit où le carré a disparu."),
        QStringLiteral("L'ordinateur corrige immédiatement."),
        QStringLiteral("Si vous avez choisi l'option impression, l'ordinateur imprimera automatiquement"),
        QStringLiteral("le déroulement du jeu en fin de partie."),
    };
}
QStringList authorLines() {
    return {QStringLiteral("Pimelo — logiciels éducatifs pour l'école maternelle"),
            QStringLiteral("et le début de l'école élémentaire")};
}
}  // namespace

QStringList rulesLines() {
    QStringList out{QStringLiteral("SILLARO Version 4.0a 32bits"), QString()};
    return out + rulesBody(QStringLiteral("La consigne peut être écoutée en cliquant sur l'oreille"));
}

// The printed version frames the title and author lines between two hash banners, then adds the
// body.
QStringList printedRulesLines() {
    // The banner spans the page at the size it is printed in, never wrapping.
    const QString hashes = pim::pageWideRule(QLatin1Char('#'), QStringLiteral("MS Sans Serif"), 12);
    QStringList out{hashes, QStringLiteral("SILLARO Version 4.0a 32bits")};
    out += authorLines();
    out << hashes << QString();
    return out + rulesBody(QStringLiteral("La consigne peut être écouter en cliquant sur l'oreille"));
}

QStringList aboutLines() {
    QStringList out{QStringLiteral("SILLARO Version 4.0a 32bits"), QString()};
    return out + authorLines();
}

}  // namespace sillaro
