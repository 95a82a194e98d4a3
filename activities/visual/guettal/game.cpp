/*
 * Keeps Guettal's rules apart from any widget. It brings game kinds, drawing sets and counts read
 * from anywhere into range, and maps a pupil's successes to a row of the level table. Game runs
 * one game: start once, then for each turn startTurn, the blink counters, startDisplay, the
 * drawing calls of its kind, openAnswers, answer once per click and judge. The phase moves from
 * Blinking through Display and Answering to Judged, and to Over at the end. The remaining
 * functions build the spoken and printed texts, the hand-off record, the results sheet and the
 * catalogue pictures the window shows.
 */
#include "game.h"

#include "evaluation_files.h"
#include "pictures/catalogue.h"
#include "pictures/orientations.h"
#include "random.h"
#include "textnumber.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace guettal {

// Kinds 1 and 2 pass through unchanged; 0, 4 or any other value becomes the sequence game, so
// every switch on the result needs only three cases.
int validGame(int game) { return game == HiddenPictures || game == Kim ? game : Sequence; }
int validSet(int set) { return set == Orientation ? Orientation : VeryDifferent; }
// The bounds split the 19 drawings into two sets: 0 to 10, the eleven different objects, and 11 to
// 18, the eight orientations of one drawing.
int firstDrawing(int set) { return validSet(set) == Orientation ? 11 : 0; }
int lastDrawing(int set) { return validSet(set) == Orientation ? 18 : 10; }
// Both bounds are inclusive: set 0 accepts drawing 10 but not 11. Game::answer relies on this to
// refuse a click on the other set's row.
bool inSet(int set, int drawing) { return drawing >= firstDrawing(set) && drawing <= lastDrawing(set); }

QString difficultyText(int set) {
    return validSet(set) == Orientation ? QStringLiteral("sur l'orientation d'un dessin.")
                                        : QStringLiteral("avec des dessins très différents.");
}

QString menuGameName(int game) {
    switch (validGame(game)) {
    case HiddenPictures: return QStringLiteral("Cache dessins");
    case Kim: return QStringLiteral("Kim");
    default: return QStringLiteral("la suite");
    }
}

QString recordGameName(int game) {
    switch (validGame(game)) {
    case HiddenPictures: return QStringLiteral("Cache dessins");
    case Kim: return QStringLiteral("Kim");
    default: return QStringLiteral("la Suite");
    }
}

// The singular recording is used only for a count of 1, in the hidden pictures and sequence games;
// Kim's game has one recording because its count is never below 2.
QString instructionSound(int game, int count) {
    switch (validGame(game)) {
    case HiddenPictures: return count == 1 ? QStringLiteral("cache1.wav") : QStringLiteral("cache.wav");
    case Kim: return QStringLiteral("kim.wav");
    default: return count == 1 ? QStringLiteral("suite1.wav") : QStringLiteral("suite.wav");
    }
}

QStringList allInstructionSounds() {
    return {QStringLiteral("cache1.wav"), QStringLiteral("cache.wav"), QStringLiteral("kim.wav"),
            QStringLiteral("suite1.wav"), QStringLiteral("suite.wav")};
}

// ---------------------------------------------------------------------------------------------
int minimumCount(int game) { return validGame(game) == Kim ? 2 : 1; }

// The leading number is floored before it is bounded, so "2.9" reads 2 and "4.5" reads 4 and is
// accepted. In Kim's game "1" is TooSmall, and "5" is TooBig in any game. The count is filled in
// only on acceptance.
CountAnswer judgeCount(const QString& text, int game) {
    const double whole = std::floor(pim::leadingNumber(text));
    CountAnswer a;
    if (whole < minimumCount(game)) {
        a.verdict = CountAnswer::TooSmall;
    } else if (whole > kMaxElements) {
        a.verdict = CountAnswer::TooBig;
    } else {
        a.verdict = CountAnswer::Accepted;
        a.count = int(whole);
    }
    return a;
}

// A function-local static, built on the first call: every caller shares the same object, so a
// choice written by one window is read by the next.
ProgramChoice& choice() {
    static ProgramChoice c;
    return c;
}

// Sixteen rows indexed by successes: six sequence rows (counts 1 to 4), four Kim rows (3 and 4),
// then six hidden pictures rows (2 to 4). The last two games alternate the two sets row by row.
Level levelFor(double successes) {
    static const Level table[kLevelRows] = {
        {Sequence, VeryDifferent, 1},       {Sequence, VeryDifferent, 2},       {Sequence, VeryDifferent, 3},
        {Sequence, Orientation, 3},         {Sequence, VeryDifferent, 4},       {Sequence, Orientation, 4},
        {Kim, VeryDifferent, 3},            {Kim, Orientation, 3},              {Kim, VeryDifferent, 4},
        {Kim, Orientation, 4},              {HiddenPictures, VeryDifferent, 2}, {HiddenPictures, Orientation, 2},
        {HiddenPictures, VeryDifferent, 3}, {HiddenPictures, Orientation, 3},   {HiddenPictures, VeryDifferent, 4},
        {HiddenPictures, Orientation, 4},
    };
    // A count read from a file may be anything: not a number or below zero reads 0.
    const double s = std::isfinite(successes) ? std::floor(successes) : 0;
    // Floor, then clamp. For example 4.9 reads row 4, {Sequence, VeryDifferent, 4}; 20 reads row
    // 15, hidden pictures on orientation with 4 drawings; -3, NaN or infinity read row 0.
    const int row = int(std::clamp(s, 0.0, double(kLevelRows - 1)));
    return table[row];
}

double recordedLevel(double successesAfter) { return successesAfter + 1; }

// ---------------------------------------------------------------------------------------------
void Game::configure(int game, int set, int count) {
    // After this every stored value is in range, and the slot indexing and set bounds used later
    // depend on that. A Kim game asked with 1 drawing plays 2, and a count of 7 plays 4.
    m_game = validGame(game);
    m_set = validSet(set);
    m_count = std::clamp(count, minimumCount(m_game), kMaxElements);
}

// Only the game-wide counters are reset here. The row, the answers and the cursors are cleared by
// startTurn, which must run before any drawing or answering.
void Game::start() {
    m_turn = 1;
    m_score = 0;
    m_abandoned = false;
    m_phase = Phase::Idle;
}

void Game::startTurn() {
    m_blinks = 0;
    m_answerCursor = 0;
    m_modelCursor = 0;
    m_erased = 0;
    // -1 marks an empty slot. Models are drawing indices from 0 to 18, so an unanswered slot never
    // equals its model in judge.
    m_models.fill(-1);
    m_answers.fill(-1);
    pim::Randomize();
    m_phase = Phase::Blinking;
}

void Game::startDisplay() {
    m_phase = Phase::Display;
    m_modelCursor = 0;
}

// RndInt is given the set's size, 11 for very different or 8 for orientation, and the result is
// shifted by the set's first index.
int Game::drawInSet() const {
    const int first = firstDrawing(m_set);
    return first + pim::RndInt(lastDrawing(m_set) + 1 - first);
}

int Game::drawHiddenModel() {
    // The clamp keeps the write inside the slots in use even when the cursor has moved past the
    // last model.
    const int slot = std::clamp(m_modelCursor, 0, m_count - 1);
    m_models[size_t(slot)] = drawInSet();
    return m_models[size_t(slot)];
}

bool Game::nextHiddenModel() {
    // With 3 drawings the cursor goes to 1 and 2 (true), then 3 (false), which ends the hidden
    // display after three models.
    ++m_modelCursor;
    return m_modelCursor < m_count;
}

void Game::drawKimRow() {
    for (int i = 0; i < m_count; ++i) {
        int d = drawInSet();
        // Each slot is redrawn until it differs from every earlier slot. There are at most 4 slots
        // and at least 8 drawings per set, so a distinct drawing always exists.
        while (std::find(m_models.begin(), m_models.begin() + i, d) != m_models.begin() + i)
            d = drawInSet();
        m_models[size_t(i)] = d;
    }
}

int Game::eraseKimSlot() {
    // The answer cursor is moved to the erased slot, so the single answer Kim's game takes lands
    // there and not in slot 0.
    m_erased = pim::RndInt(m_count);
    m_answerCursor = m_erased;
    return m_erased;
}

void Game::drawSequenceRow() {
    for (int i = 0; i < m_count; ++i)
        m_models[size_t(i)] = drawInSet();
}

void Game::openAnswers() { m_phase = Phase::Answering; }

int Game::answer(int drawing) {
    // The click is refused outside the answer phase, once the last slot is filled, or for a
    // drawing of the other set. The caller reads -1 as "nothing taken".
    if (m_phase != Phase::Answering || m_answerCursor >= m_count || !inSet(m_set, drawing))
        return -1;
    const int slot = m_answerCursor;
    m_answers[size_t(slot)] = drawing;
    // Kim's game takes one answer: the cursor jumps straight to the count, so answersComplete
    // becomes true at once. The other games fill the slots left to right; with 3 drawings the
    // clicks fill slots 0, 1 and 2.
    m_answerCursor = m_game == Kim ? m_count : m_answerCursor + 1;
    return slot;
}

Game::Check Game::judge() {
    Check c;
    // Only the erased slot is judged; the other right flags stay false.
    if (m_game == Kim) {
        const auto k = size_t(m_erased);
        c.right[k] = m_answers[k] == m_models[k];
        c.turnRight = c.right[k];
    } else {
        // The turn is right only if every slot in use matches its model, in order. One wrong slot
        // out of 4 loses the turn, but each other slot keeps its own right flag.
        c.turnRight = true;
        for (int i = 0; i < m_count; ++i) {
            c.right[size_t(i)] = m_answers[size_t(i)] == m_models[size_t(i)];
            c.turnRight = c.turnRight && c.right[size_t(i)];
        }
    }
    if (c.turnRight)
        ++m_score;
    m_phase = Phase::Judged;
    return c;
}

void Game::abandon() {
    m_abandoned = true;
    m_phase = Phase::Over;
}

// ---------------------------------------------------------------------------------------------
namespace {
QString word(int count) { return count == 1 ? QStringLiteral("dessin") : QStringLiteral("dessins"); }
QString pronoun(int count) { return count == 1 ? QStringLiteral("le") : QStringLiteral("les"); }
// A number printed between two texts, as the old printer wrote it: a space on each side.
QString printed(int n) { return QStringLiteral(" %1 ").arg(n); }
}  // namespace

// The parts are joined with single spaces. In the sequence game a count of 1 ends with the
// sentence about finding one drawing instead of reproducing a row.
QString instructionSentence(int game, int count) {
    QStringList parts;
    switch (validGame(game)) {
    case HiddenPictures:
        parts = {QStringLiteral("L'ordinateur affiche puis efface"), QString::number(count), word(count),
                 QStringLiteral("Tu dois "), pronoun(count), QStringLiteral(" retrouver parmi d'autres.")};
        break;
    case Kim:
        parts = {QStringLiteral("L'ordinateur affiche"), QString::number(count), word(count),
                 QStringLiteral(" puis en efface un. Tu dois le retrouver.")};
        break;
    default:
        parts = {QStringLiteral("L'ordinateur affiche une suite de"), QString::number(count), word(count),
                 count > 1 ? QStringLiteral("Tu dois la reproduire dans l'ordre.") : QStringLiteral("Tu dois le retrouver.")};
        break;
    }
    return parts.join(QLatin1Char(' '));
}

// These lines put the count between two spaces through printed. The sequence game's second line is
// the same for every count.
QStringList sheetInstructionLines(int game, int count) {
    switch (validGame(game)) {
    case HiddenPictures:
        return {QStringLiteral("L'ordinateur affiche puis efface%1%2").arg(printed(count), word(count)),
                QStringLiteral("Tu dois %1 retrouver parmi d'autres.").arg(pronoun(count))};
    case Kim:
        return {QStringLiteral("L'ordinateur affiche%1%2 puis en efface un.").arg(printed(count), word(count)),
                QStringLiteral("Tu dois le retrouver.")};
    default:
        return {QStringLiteral("L'ordinateur affiche une suite de%1%2").arg(printed(count), word(count)),
                QStringLiteral("Tu dois la reproduire dans l'ordre.")};
    }
}

pim::HandOff handOff(int game, const QString& gameName, int set, int count) {
    pim::HandOff h;
    h.subject = QStringLiteral(" Pré-lecture: Jeu de ");
    h.game = gameName;
    h.objective = QStringLiteral("Activité développant l'attention et la mémoire visuelles");
    h.task = instructionSentence(game, count);
    h.level = QStringLiteral("Tu travailles ") + difficultyText(set);
    return h;
}

// The sheet runs top to bottom: pupil name and date, game name, objective, the two instruction
// lines, the set, the pupil's tracking block, then the score sentence and the bar.
pim::PrintDocument resultsSheet(const SheetData& d) {
    pim::PrintDocument doc(QStringLiteral("Guettal"));
    pim::ResultsSheet sheet(doc);
    doc.setFont(QString::fromLatin1(pim::ResultsSheet::kFont), 12);
    sheet.blank()
        .line(d.pupil.name)
        .line(d.pupil.date() + QLatin1Char(' ') + d.pupil.time())
        .blank()
        .line(QStringLiteral(" Pré-lecture: Jeu de ") + d.gameName)
        .blank(2)
        .line(QStringLiteral("Jeu développant l'attention visuelle et la mémoire"))
        .blank();
    for (const QString& l : sheetInstructionLines(d.game, d.count))
        sheet.line(l);
    sheet.line(QStringLiteral("Tu travailles ") + difficultyText(d.set));
    sheet.tracking(d.pupil);
    // The clamp keeps the printed number and the star count between 0 and 8.
    const int score = std::clamp(d.score, 0, kTurns);
    sheet.blank(2).line(QStringLiteral("Tu as réussi") + printed(score) + QStringLiteral("fois sur 8."));
    // The bar, each row after a blank line, at the sheet's indent.
    const auto indented = [&doc](const QString& text) { doc.segments({pim::PrintSegment{5, text}}); };
    sheet.blank();
    // For a score of 5 the three rows read eight dashes, five stars and eight dashes, so the stars
    // show the score against the eight turns.
    indented(QString(kTurns, QLatin1Char('-')));
    sheet.blank();
    indented(QString(score, QLatin1Char('*')));
    sheet.blank();
    indented(QString(kTurns, QLatin1Char('-')));
    sheet.blank();
    return doc;
}

// ---------------------------------------------------------------------------------------------
QStringList progressionLines() {
    return {QStringLiteral("16 niveaux sont proposés en alternant le travail avec les dessins et celui sur l'orientation"),
            QStringLiteral("Niveaux 0 à 5: jeu de la suite (1 à 4 éléments)."),
            QStringLiteral("Niveaux 6 à 9: jeu de Kim (3 et 4 éléments)."),
            QStringLiteral("Niveaux 10 à 15 et + : jeu de Cache Dessins (2,3 et 4 éléments).")};
}

QString rulesCaption(int game) {
    switch (validGame(game)) {
    case HiddenPictures: return QStringLiteral("Cache dessins");
    case Kim: return QStringLiteral("Jeu de Kim");
    default: return QStringLiteral("Jeu de la suite");
    }
}

// Every page starts with the same four lines. Kim's game and the sequence game then add a subtitle
// line before their first blank line; hidden pictures does not.
QStringList rulesLines(int game) {
    const QString sets = QStringLiteral("Dessins très différents ou dessins identiques mais orientés différemment.");
    QStringList l = {QStringLiteral("Guettal Version 4.0 32bits"), QString(), QStringLiteral("Objectifs:"),
                     QStringLiteral("Développer l'attention visuelle, la mémoire et la concentration")};
    switch (validGame(game)) {
    case HiddenPictures:
        l << QString() << QStringLiteral("Que devez-vous faire?")
          << QStringLiteral("Retrouver le ou les dessins affichés puis cachés par l'ordinateur.")
          << QStringLiteral("Vous pouvez choisir le nombre de dessins affichés( de 1 à 4) et la difficulté.") << sets
          << QString() << QStringLiteral("Comment faire?")
          << QStringLiteral("Cliquer avec la souris sur le(s) dessin(s) concerné(s)");
        break;
    case Kim:
        l << QStringLiteral("Pré-lecture: discrimination visuelle") << QString()
          << QStringLiteral("Que devez-vous faire?") << QStringLiteral("L'ordinateur affiche x dessins et en efface un.")
          << QStringLiteral("Vous devez retrouver celui qui a été effacé.")
          << QStringLiteral("Vous pouvez choisir le nombre de dessins affichés (de 2 à 4) et la difficulté.") << sets
          << QString() << QStringLiteral("Comment faire?")
          << QStringLiteral("Cliquer avec la souris sur le dessin concerné");
        break;
    default:
        l << QStringLiteral("Pré-lecture: discrimination visuelle/sens de la lecture et de l'écriture") << QString()
          << QStringLiteral("Que devez-vous faire?") << QStringLiteral("L'ordinateur affiche suite de x dessins.")
          << QStringLiteral("Vous devez la reproduire dans l'ordre.")
          << QStringLiteral("Vous pouvez choisir le nombre de dessins affichés (de 2 à 4) et la difficulté.") << sets
          << QString() << QStringLiteral("Comment faire?")
          << QStringLiteral("Cliquer avec la souris sur le(s) dessin(s) concerné(s).");
        break;
    }
    return l;
}

QStringList aboutLines() {
    return {QStringLiteral("Guettal Version 4.0 32bits"), QString(),
            QStringLiteral("Attention visuelle: jeu de la suite, jeu de Kim, cache dessins"), QString(),
            QStringLiteral("Pimelo — logiciels éducatifs pour l'école maternelle"),
            QStringLiteral("et le début de l'école élémentaire")};
}

// ---------------------------------------------------------------------------------------------
QString drawingPicture(int j) {
    // Eleven objects a young child names at once, each of its own shape and colour.
    static const char* const different[11] = {"🍎", "🚗", "🐱", "🐟", "☀️", "🏠", "⚽", "🌼", "🌳", "⛵", "🎈"};
    // Out-of-range indices are clamped, so -1 shows drawing 0 and 25 shows drawing 18. Indices 11
    // to 18 become orientations 0 to 7 of the one drawing.
    j = std::clamp(j, 0, kDrawingCount - 1);
    if (j <= 10)
        return QStringLiteral("emoji:") + QString::fromUtf8(different[j]);
    // One drawing that faces a way, turned and turned over: only its orientation tells them apart.
    return pim::orientedPicture(QStringLiteral("emoji:🐌"), j - 11);
}

QString foundMark() { return QStringLiteral("guettal:trouve"); }
QString notFoundMark() { return QStringLiteral("guettal:pastrouve"); }

// Each painter saves and restores its state, so the antialiasing, pens and brush set here do not
// carry over to whatever is painted next.
void registerPictures() {
    // Found: a green disc with a white tick.
    pim::registerPicture(foundMark(), [](QPainter& p, const QRectF& r) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        // The disc takes 90% of the shorter side and is centred, so it stays round in any
        // rectangle; in a 100 by 60 box it is 54 across.
        const double s = std::min(r.width(), r.height()) * 0.9;
        const QRectF c(r.center().x() - s / 2, r.center().y() - s / 2, s, s);
        // Pen widths scale with the disc but never fall below 1 for the rim and 2 for the tick, so
        // the mark stays visible when drawn small.
        p.setPen(QPen(QColor(0, 90, 0), std::max(1.0, s / 20)));
        p.setBrush(QColor(30, 170, 60));
        p.drawEllipse(c);
        p.setPen(QPen(Qt::white, std::max(2.0, s / 8), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        QPolygonF tick;
        tick << QPointF(c.left() + s * 0.25, c.top() + s * 0.52) << QPointF(c.left() + s * 0.43, c.top() + s * 0.7)
             << QPointF(c.left() + s * 0.75, c.top() + s * 0.32);
        p.drawPolyline(tick);
        p.restore();
    });
    // Not found: a white disc with a red cross.
    pim::registerPicture(notFoundMark(), [](QPainter& p, const QRectF& r) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        const double s = std::min(r.width(), r.height()) * 0.9;
        const QRectF c(r.center().x() - s / 2, r.center().y() - s / 2, s, s);
        p.setPen(QPen(QColor(200, 0, 0), std::max(1.0, s / 14)));
        p.setBrush(Qt::white);
        p.drawEllipse(c);
        p.setPen(QPen(QColor(210, 0, 0), std::max(2.0, s / 8), Qt::SolidLine, Qt::RoundCap));
        // Each stroke of the cross runs between points 30% in from opposite corners of the disc's
        // square.
        p.drawLine(QPointF(c.left() + s * 0.3, c.top() + s * 0.3), QPointF(c.right() - s * 0.3, c.bottom() - s * 0.3));
        p.drawLine(QPointF(c.right() - s * 0.3, c.top() + s * 0.3), QPointF(c.left() + s * 0.3, c.bottom() - s * 0.3));
        p.restore();
    });
}

}  // namespace guettal
