/*
 * Holds the counting game's rules apart from any widget: the shared settings, the clamping of Q,
 * the level proposed from a pupil's record, the drop test, the sound and picture names with their
 * painters, and the texts. Game is a small state machine: start resets it, then each startTurn
 * opens a turn, place counts drops, and validate judges and closes the turn, until the ninth
 * startTurn ends the game. erase reopens the same turn, because it steps the turn back and sets
 * the retry flag that startTurn reads. After a game, handOff and resultsSheet read the same
 * subject and objective lines, so the hand-off and the printed sheet stay in step.
 */
#include "game.h"

#include "pictures/catalogue.h"
#include "random.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace tassino {

// Function-local static built on first call, so every caller shares and may change one Settings
// for the program's life.
Settings& settings() {
    static Settings s;
    return s;
}

// Non-finite input gives kMinQ; anything else is floored, then clamped: 7.8 gives 7, 25 gives 19,
// 0 gives 2, -3.5 floors to -4 and gives 2.
int validQ(double q) {
    if (!std::isfinite(q))
        return kMinQ;
    return int(std::clamp(std::floor(q), double(kMinQ), double(kMaxQ)));
}

Proposal proposalFor(const pim::EvalRecord& record) {
    Proposal p;
    int q = validQ(record.level);
    // A non-finite count of successes reads as 0, and a negative one as its absolute value after
    // flooring, so -3.2 reads as 4.
    const double s = std::isfinite(record.successes) ? std::fabs(std::floor(record.successes)) : 0;
    // Parity picks the kind: 2 successes play spoken, 3 play written at the record's level.
    const bool even = std::fmod(s, 2.0) == 0;
    if (even) {
        p.kind = Spoken;
        // Only a spoken proposal rises, and only after a perfect score of kTurns: level 5, 2
        // successes and score 8 give spoken at 6.
        if (record.score == kTurns)
            q += 1;
    } else {
        p.kind = Written;
    }
    // Keeps the raised level within range: level 19 after a perfect game stays 19.
    p.q = std::min(q, kMaxQ);
    return p;
}

bool dropAccepted(const QRect& box, const QPoint& d) {
    // Right and bottom edges as the old designs measured them: left + width, top + height.
    const int right = box.x() + box.width();
    // With the window's box (300, 2940, 9900, 4320), right is 10200 and bottom 7260, so x is
    // accepted from 300 to 10000 and y from 2940 to 7060, both ends included.
    const int bottom = box.y() + box.height();
    return d.x() >= box.x() && d.y() >= box.y() && d.x() <= right - kEdgeMargin && d.y() <= bottom - kEdgeMargin;
}

// ---- A game ----

void Game::start(int kind, int q) {
    // Any kind other than Written falls back to Spoken. Clearing m_over lets startTurn run, and
    // clearing the records lets resultsSheet skip every turn not yet asked.
    m_kind = kind == Written ? Written : Spoken;
    m_q = validQ(q);
    m_turn = 0;
    m_n = 0;
    m_count = 0;
    m_score = 0;
    m_retry = false;
    m_open = false;
    m_over = false;
    m_abandoned = false;
    m_records = {};
}

// An ended game never reopens a turn; only start clears m_over.
bool Game::startTurn() {
    if (m_over)
        return false;
    // The count starts at zero each time, including a turn replayed after the eraser.
    m_count = 0;
    m_open = false;
    // After the eraser the previous object is kept, so the replayed turn shows the same pictures.
    if (!m_retry)
        m_object = pim::RndInt(kObjects);
    // The turn is counted before the limit test: the call made after turn 8 reaches 9, ends the
    // game and returns false.
    m_turn += 1;
    if (m_turn > kTurns) {
        end(false);
        return false;
    }
    pim::Randomize();
    if (!m_retry)
        m_n = m_turn == 1 ? m_q : pim::RndInt(m_q) + 1;
    // Cleared here so one eraser click replays exactly one turn.
    m_retry = false;
    // Overwrites this turn's record, so a replayed turn starts again with no count and no result.
    m_records[size_t(m_turn - 1)] = TurnRecord{QString::number(m_n), std::nullopt, QString()};
    m_open = true;
    return true;
}

// Only an open turn can be erased. Stepping the turn back lets the next startTurn count the same
// turn again, and m_retry makes it keep its object and number.
bool Game::erase() {
    if (!m_open)
        return false;
    m_retry = true;
    m_turn -= 1;
    m_open = false;
    return true;
}

bool Game::place() {
    // The count cannot pass kSupply, the number of pictures the child can drag.
    if (!m_open || m_count >= kSupply)
        return false;
    m_count += 1;
    return true;
}

Game::Answer Game::validate() {
    if (!m_open || m_turn < 1 || m_turn > kTurns)
        return Answer::None;
    // Closing the turn first makes a second validate return None, so one turn is never scored
    // twice.
    m_open = false;
    TurnRecord& r = m_records[size_t(m_turn - 1)];
    r.given = m_count;
    // Only an exact count scores: asked 6 and placed 6 is right, 5 or 7 is wrong.
    if (m_count == m_n) {
        m_score += 1;
        r.result = QStringLiteral("Bravo");
        return Answer::Right;
    }
    r.result = QStringLiteral("Erreur");
    return Answer::Wrong;
}

void Game::end(bool abandoned) {
    m_abandoned = abandoned;
    m_over = true;
    m_open = false;
    // m_over makes startTurn refuse; the records and score stay for the results sheet.
    m_turn = 0;
}

// ---- Sounds ----

QString numberSound(int n) { return QStringLiteral("%1.wav").arg(n); }

// A written turn always gets the one written instruction, whatever n is. A spoken turn with n
// outside 1 to 19 gets no sound. Turn 1 with n = 7 gives consigne0.wav, 7.wav, consigne.wav; turn
// 3 with n = 4 gives 4.wav alone.
QStringList instructionSounds(int kind, int turn, int n) {
    if (kind == Written)
        return {QStringLiteral("consigne1.wav")};
    if (n < 1 || n > kMaxQ)
        return {};
    if (turn == 1)
        return {QStringLiteral("consigne0.wav"), numberSound(n), QStringLiteral("consigne.wav")};
    return {numberSound(n)};
}

QString wrongSound() { return QStringLiteral("non.wav"); }

// Three instructions, the wrong-answer sound and the 19 number files: 23 names.
QStringList allSounds() {
    QStringList out = {QStringLiteral("consigne0.wav"), QStringLiteral("consigne.wav"), QStringLiteral("consigne1.wav"),
                       wrongSound()};
    for (int n = 1; n <= kMaxQ; ++n)
        out << numberSound(n);
    return out;
}

// ---- Pictures ----

namespace {
// Objects a child names at once, each drawn whole and in colour.
const char* const kObjectEmoji[kObjects] = {
    "🍎", "🍐", "🍌", "🍓", "🍒", "🥕", "⚽", "🚗", "🦆", "🐟", "🌼", "⭐", "❤️",
    "🏠", "🌳", "🐱", "🐶", "🦋", "🐌", "⛵", "✈️", "☂️", "🍄", "🐢", "🐰"};
}  // namespace

QString objectPicture(int i) {
    // An index outside 0 to 24 is clamped, so -1 gives the first object and 30 the last.
    return QStringLiteral("emoji:") + QString::fromUtf8(kObjectEmoji[std::clamp(i, 0, kObjects - 1)]);
}
QString markerPicture() { return QStringLiteral("tassino:jeton"); }
QString eraserPicture() { return QStringLiteral("tassino:gomme"); }
QString writtenPicture() { return QStringLiteral("tassino:chiffre"); }
QString logoPicture() { return QStringLiteral("tassino:logo"); }

// Each painter saves and restores the painter state and sizes itself from the smaller side of the
// given rectangle, so a picture stays round or square in any box.
void registerPictures() {
    // The marker: a round red counter with a white ring, unlike every object.
    pim::registerPicture(markerPicture(), [](QPainter& p, const QRectF& r) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        // For a 100 by 80 rectangle, d is 64, and the white ring below is inset 12.8 on each side,
        // so it is 38.4 across.
        const double d = std::min(r.width(), r.height()) * 0.8;
        const QRectF c(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
        p.setPen(QPen(QColor(120, 0, 0), std::max(1.0, d / 20)));
        p.setBrush(QColor(220, 20, 30));
        p.drawEllipse(c);
        p.setPen(QPen(Qt::white, std::max(1.5, d / 12)));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c.adjusted(d * 0.2, d * 0.2, -d * 0.2, -d * 0.2));
        p.restore();
    });
    // The eraser: a pink rubber with its blue sleeve, tilted.
    pim::registerPicture(eraserPicture(), [](QPainter& p, const QRectF& r) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        const double s = std::min(r.width(), r.height());
        p.translate(r.center());
        p.rotate(-30);
        const QRectF body(-s * 0.45, -s * 0.18, s * 0.9, s * 0.36);
        p.setPen(QPen(QColor(60, 60, 60), std::max(1.0, s / 40)));
        p.setBrush(QColor(255, 140, 170));
        p.drawRoundedRect(body, s * 0.06, s * 0.06);
        QRectF sleeve = body;
        // The sleeve covers the right 55 percent of the rubber and is drawn over it.
        sleeve.setLeft(body.left() + body.width() * 0.45);
        p.setBrush(QColor(40, 90, 200));
        p.drawRoundedRect(sleeve, s * 0.06, s * 0.06);
        p.restore();
    });
    // The written number of the menu: a big blue 3 on a white card.
    pim::registerPicture(writtenPicture(), [](QPainter& p, const QRectF& r) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        const double s = std::min(r.width(), r.height()) * 0.9;
        const QRectF card(r.center().x() - s / 2, r.center().y() - s / 2, s, s);
        p.setPen(QPen(Qt::black, std::max(1.0, s / 50)));
        p.setBrush(Qt::white);
        p.drawRoundedRect(card, s * 0.1, s * 0.1);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setBold(true);
        // The digit is three quarters of the card's side, never under 6 pixels.
        f.setPixelSize(std::max(6, int(s * 0.75)));
        p.setFont(f);
        p.setPen(QColor(0, 0, 200));
        p.drawText(card, Qt::AlignCenter, QStringLiteral("3"));
        p.restore();
    });
    // The program's picture: three apples in a white box with a blue border.
    pim::registerPicture(logoPicture(), [](QPainter& p, const QRectF& r) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        const double s = std::min(r.width(), r.height());
        const QRectF box(r.center().x() - s * 0.48, r.center().y() - s * 0.3, s * 0.96, s * 0.6);
        p.setPen(QPen(QColor(0, 0, 255), std::max(2.0, s / 25)));
        p.setBrush(Qt::white);
        p.drawRect(box);
        // The three apples are 0.7 of the box's height, centred at one sixth, one half and five
        // sixths of its width.
        const double d = box.height() * 0.7;
        for (int i = 0; i < 3; ++i)
            pim::drawEmoji(p, QString::fromUtf8(kObjectEmoji[0]),
                           QRectF(box.left() + box.width() * (i + 0.5) / 3 - d / 2, box.center().y() - d / 2, d, d));
        p.restore();
    });
}

// ---- After a game ----

namespace {
// Shared by handOff and resultsSheet so both give the same wording.
QString subjectLine() { return QStringLiteral("Mathématiques : Tassino"); }
QString objectiveLine() { return QStringLiteral("Numération : Tassino dont on connaît le nombre d'objets."); }
QString kindLine(int kind) {
    return kind == Written ? QStringLiteral("Le nombre est écrit") : QStringLiteral("Le nombre est énoncé");
}
QString instructionLine(int q) {
    return QStringLiteral("Place dans la boite le nombre de dessins demandé.") + QStringLiteral(" Nombres jusqu'à") +
           QStringLiteral(" %1").arg(q);
}
}  // namespace

pim::HandOff handOff(int kind, int q) {
    pim::HandOff h;
    h.subject = subjectLine();
    h.game = QString();
    h.objective = objectiveLine();
    h.task = kindLine(kind);
    h.level = instructionLine(q);
    return h;
}

pim::PrintDocument resultsSheet(const pim::SheetPupil& pupil, const Game& game) {
    pim::PrintDocument doc(QStringLiteral("Tassino"));
    pim::ResultsSheet sheet(doc);
    doc.setFont(QString::fromLatin1(pim::ResultsSheet::kFont), 12);
    sheet.line(pupil.name + QLatin1Char(' ') + pupil.date(QStringLiteral("dd/MM/yyyy")));
    sheet.blank().line(subjectLine()).blank();
    sheet.line(objectiveLine()).line(kindLine(game.kind())).line(instructionLine(game.q()));
    sheet.tracking(pupil).blank();
    const QString rule(40, QLatin1Char('-'));
    sheet.line(rule).row({QStringLiteral("Question"), QStringLiteral("Réponse"), QStringLiteral("Evaluation")}).line(rule);
    for (const Game::TurnRecord& r : game.records()) {
        // Turns never asked have empty text and get no row; a turn asked but never validated shows
        // an empty answer.
        if (r.asked.isEmpty())
            continue;
        sheet.row({r.asked, r.given ? QString::number(*r.given) : QString(), r.result}).line(rule);
    }
    sheet.blank().score(game.score(), kTurns);
    // Eight dashes, one star per right answer, eight dashes: a score of 5 prints
    // "--------*****--------".
    sheet.line(QString(kTurns, QLatin1Char('-')) + QString(game.score(), QLatin1Char('*')) +
               QString(kTurns, QLatin1Char('-')));
    return doc;
}

// ---- Texts ----

QString versionText() { return QStringLiteral("Version 2004 / 32bits"); }

// The text repeats kTurns as "8 coups", just as progressionLines repeats kMaxQ as 19, so a change
// to either constant must be made in these lines as well.
QStringList rulesLines() {
    return {
        QStringLiteral("Tassino"),
        QString(),
        QStringLiteral("Compétences visées :"),
        QStringLiteral("Associer un chiffre à la quantité correspondante"),
        QStringLiteral("Ecouter, comprendre et exécuter une consigne énoncée"),
        QString(),
        QStringLiteral("Que devez-vous faire?"),
        QStringLiteral("Le nombre est énoncé ou affiché"),
        QStringLiteral("Placer dans le cadre blanc le nombre de dessins demandé"),
        QStringLiteral("Chaque partie se joue en 8 coups."),
        QStringLiteral("Une belle image récompense un sans faute"),
        QString(),
        QStringLiteral("Menu"),
        QStringLiteral("Nombre énoncé : le nombre est dit par l'ordinateur."),
        QStringLiteral("Nombre affiché : le nombre est écrit en haut de l'écran."),
        QString(),
        QStringLiteral("Comment faire?"),
        QStringLiteral("Faire glisser les dessins un par un dans le cadre blanc, puis cliquer sur OK."),
        QStringLiteral("Il est possible de corriger une erreur en cliquant sur la gomme"),
        QStringLiteral("Cliquer sur l'oreille pour entendre à nouveau la consigne."),
    };
}

QStringList aboutLines() {
    return {QStringLiteral("Tassino"), QString(), versionText(), QString(),
            QStringLiteral("Pimelo — logiciels éducatifs pour l'école maternelle"),
            QStringLiteral("et le début de l'école élémentaire")};
}

QStringList progressionLines() {
    return {
        QStringLiteral("Le nombre est énoncé puis écrit, en alternance, à chaque partie réussie."),
        QStringLiteral("Après un sans faute avec le nombre énoncé puis un sans faute avec le nombre écrit,"),
        QStringLiteral("l'élève travaille jusqu'au nombre suivant (jusqu'à 19 au plus)."),
    };
}

}  // namespace tassino
