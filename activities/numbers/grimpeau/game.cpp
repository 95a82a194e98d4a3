/*
 * Keeps Grimpeau's rules apart from any widget: floor counts are brought into 2..9, the program's
 * pictures are painted and registered, and Game steps one game through its turns. A game calls
 * start, then for each turn startTurn, choose, goUp and climbTick until a tick judges the turn,
 * then advance. advance leads back to startTurn or ends the game after turn 8, and abandon ends it
 * at any point. Each turn writes its requested floor, answer and verdict into a TurnRecord, which
 * resultsSheet later prints with the score.
 */
#include "game.h"

#include "pictures/catalogue.h"
#include "random.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace grimpeau {

// NaN fails every comparison, so it is caught first and given the minimum. Other values are
// floored, then clamped: 4.7 gives 4, 0 gives 2, 12 gives 9.
int validFloors(double floors) {
    if (std::isnan(floors))
        return kMinFloors;
    return int(std::clamp(std::floor(floors), double(kMinFloors), double(kMaxFloors)));
}

// The level goes through validFloors, and only an exact score of 8 adds a floor. Level 3.6 with
// score 8 gives 4; level 9 with score 8 gives 10, which is capped back to 9; score 7 keeps the
// level.
int proposedFloors(double level, double score) {
    int n = validFloors(level);
    if (score == kTurns)
        n += 1;
    return std::min(n, kMaxFloors);
}

QString instructionSound() { return QStringLiteral("grimp.wav"); }

// ---- Pictures ----

QString liftPicture() { return QStringLiteral("grimpeau:ascenseur"); }
QString characterPicture() { return QStringLiteral("grimpeau:personnage"); }
QString rocketPicture() { return QStringLiteral("grimpeau:fusee"); }
QString roofPicture() { return QStringLiteral("grimpeau:toit"); }

namespace {

// The cabin: a steel box with its two doors closed, hanging from its cable, a green arrow lit above.
void paintLift(QPainter& p, const QRectF& r) {
    // save and restore keep the pen, brush and render hint set here from leaking into later
    // painting. Sizes are fractions of the box so the cabin scales with it, and the outline width
    // never drops below 1.5.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double w = r.width(), h = r.height();
    const double line = std::max(1.5, w / 28);
    // The cable.
    p.setPen(QPen(QColor(40, 40, 40), std::max(1.0, w / 30)));
    p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.top() + h * 0.12));
    // The cabin starts where the cable ends, 12% down, and takes 80% of the width, leaving a 10%
    // margin on each side.
    const QRectF cabin(r.left() + w * 0.1, r.top() + h * 0.12, w * 0.8, h * 0.84);
    p.setPen(QPen(QColor(35, 35, 50), line));
    p.setBrush(QColor(120, 130, 150));
    p.drawRoundedRect(cabin, w * 0.05, w * 0.05);
    // The light over the doors, with its arrow pointing up.
    const QRectF light(cabin.center().x() - w * 0.12, cabin.top() + h * 0.05, w * 0.24, h * 0.13);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 20));
    p.drawRoundedRect(light, 2, 2);
    // The arrow is a triangle inside the light. Its apex is 15% below the light's top, and its
    // base is 15% above the bottom, inset 22% from each side.
    QPolygonF arrow{QPointF(light.center().x(), light.top() + light.height() * 0.15),
                    QPointF(light.left() + light.width() * 0.22, light.bottom() - light.height() * 0.15),
                    QPointF(light.right() - light.width() * 0.22, light.bottom() - light.height() * 0.15)};
    p.setBrush(QColor(60, 230, 60));
    p.drawPolygon(arrow);
    // The doors.
    const QRectF doors(cabin.left() + w * 0.1, cabin.top() + h * 0.24, cabin.width() - w * 0.2, cabin.height() - h * 0.28);
    p.setPen(QPen(QColor(35, 35, 50), line * 0.8));
    p.setBrush(QColor(205, 215, 230));
    // The door rectangle is split at its centre into two halves, drawn side by side as the closed
    // doors.
    p.drawRect(QRectF(doors.left(), doors.top(), doors.width() / 2, doors.height()));
    p.drawRect(QRectF(doors.center().x(), doors.top(), doors.width() / 2, doors.height()));
    p.restore();
}

// The rocket emoji leans to the right: turned a quarter back so that it climbs straight up.
void paintRocket(QPainter& p, const QRectF& r) {
    p.save();
    // Drawing around the centre turns the emoji in place. In Qt's y-down coordinates, -45 degrees
    // turns it counterclockwise on screen, and the emoji's square is centred on the origin.
    p.translate(r.center());
    p.rotate(-45);
    const double side = std::min(r.width(), r.height()) * 0.92;
    pim::drawEmoji(p, QStringLiteral("🚀"), QRectF(-side / 2, -side / 2, side, side));
    p.restore();
}

void paintRoof(QPainter& p, const QRectF& r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // A triangle over the whole bottom edge, with its apex 5% below the top centre; the pen width
    // grows with the height, at least 1.5.
    QPolygonF roof{QPointF(r.left(), r.bottom()), QPointF(r.center().x(), r.top() + r.height() * 0.05),
                   QPointF(r.right(), r.bottom())};
    p.setPen(QPen(QColor(120, 20, 20), std::max(1.5, r.height() / 18)));
    p.setBrush(QColor(200, 40, 30));
    p.drawPolygon(roof);
    p.restore();
}

}  // namespace

void registerPictures() {
    // Each catalogue name is bound to a painting function. The character has no painter of its own
    // and draws its emoji straight into the box.
    pim::registerPicture(liftPicture(), paintLift);
    pim::registerPicture(characterPicture(), [](QPainter& p, const QRectF& r) { pim::drawEmoji(p, QStringLiteral("🧒"), r); });
    pim::registerPicture(rocketPicture(), paintRocket);
    pim::registerPicture(roofPicture(), paintRoof);
}

// A function-local static, built on its first call and shared by every caller until the program
// ends, so a value written by one caller is what the next one reads.
ProgramChoice& choice() {
    static ProgramChoice c;
    return c;
}

// ---- A game ----

void Game::start(int floors) {
    // Every field is reset. All 12 records go back to 0, 0 and "Abandon", so turns never reached
    // read as abandoned. The phase is Idle, so startTurn must follow before any digit is taken.
    m_floors = validFloors(floors);
    m_turns.fill(TurnRecord{});
    m_turn = 1;
    m_successes = 0;
    m_abandoned = false;
    m_requested = 0;
    m_chosen = 0;
    m_lift = 0;
    m_phase = Phase::Idle;
}

void Game::startTurn() {
    // Nothing starts after the end or when the turn number is outside 1..8, which keeps the record
    // index below inside the array.
    if (m_phase == Phase::Over || m_turn < 1 || m_turn > kTurns)
        return;
    pim::Randomize();
    // Turn 1 always asks for the top floor, e.g. 5 in a five-floor house; later turns add one to
    // pim::RndInt(m_floors).
    m_requested = m_turn == 1 ? m_floors : pim::RndInt(m_floors) + 1;
    m_turns[size_t(m_turn - 1)].requested = m_requested;
    // Clearing the choice keeps canGoUp false until a digit is chosen in this turn.
    m_chosen = 0;
    m_lift = 0;
    m_phase = Phase::Waiting;
}

bool Game::choose(int floor) {
    // Digits are taken only while Waiting and within the house. A later digit overwrites the
    // earlier one in both the game and the record.
    if (!canChoose() || floor < 1 || floor > m_floors)
        return false;
    m_chosen = floor;
    m_turns[size_t(m_turn - 1)].answered = floor;
    return true;
}

bool Game::goUp() {
    if (!canGoUp())
        return false;
    // The lift starts from the ground each turn. Leaving Waiting shuts out both choose and goUp
    // until the next turn.
    m_lift = 0;
    m_phase = Phase::Climbing;
    return true;
}

Game::Climb Game::climbTick() {
    if (m_phase != Phase::Climbing)
        return Climb::Ignored;
    // The lift rises one floor per tick and is judged on the tick after it reaches the chosen
    // floor. With floor 3 chosen, three ticks return Moved and the fourth returns Right or Wrong.
    if (m_lift + 1 > m_chosen)
        return judge();
    m_lift += 1;
    return Climb::Moved;
}

Game::Climb Game::judge() {
    // Pause stops later ticks from judging a second time, and it is the only phase advance
    // accepts.
    m_phase = Phase::Pause;
    TurnRecord& r = m_turns[size_t(m_turn - 1)];
    if (m_chosen == m_requested) {
        m_successes += 1;
        r.result = QStringLiteral("Bravo");
        return Climb::Right;
    }
    r.result = QStringLiteral("Erreur");
    return Climb::Wrong;
}

Game::Next Game::advance() {
    if (m_phase != Phase::Pause)
        return Next::Ignored;
    // Turn 8 is the last: its advance moves m_turn to 9 and ends the game. Otherwise the phase
    // drops back to Idle, waiting for startTurn.
    m_turn += 1;
    if (m_turn > kTurns) {
        m_phase = Phase::Over;
        return Next::GameOver;
    }
    m_phase = Phase::Idle;
    return Next::NextTurn;
}

void Game::abandon() {
    // Taken in any phase. The turn under way keeps its requested and answered floors with an
    // "Abandon" verdict, and won() is false from then on.
    m_abandoned = true;
    m_phase = Phase::Over;
}

// ---- After a game ----

namespace {
QString subject() { return QStringLiteral("Mathématiques: "); }
QString gameTitle() { return QStringLiteral("Jeu de Grimpeau"); }
}  // namespace

pim::HandOff handOff(int floors) {
    pim::HandOff h;
    h.subject = subject();
    h.game = gameTitle();
    h.objective = QStringLiteral("Dénombrer / Correspondance chiffre/quantité.");
    h.task = QStringLiteral("Utiliser la suite des nombres connus.");
    // The level text uses the same 2..9 clamp as the game, so it matches the floors a Game built
    // from this value plays.
    h.level = QStringLiteral("Tu joues jusqu'à :") + QString::number(validFloors(floors));
    return h;
}

pim::PrintDocument resultsSheet(const SheetData& d) {
    pim::PrintDocument doc(QStringLiteral("Grimpeau"));
    pim::ResultsSheet sheet(doc);
    sheet.header(d.pupil)
        .blank()
        .line(QStringLiteral("    Mathématiques: Jeu de Grimpeau"))
        .blank(2)
        .line(QStringLiteral("Tu dois piloter un ascenseur. "))
        .line(QStringLiteral("Tu joues jusqu'à ") + QString::number(validFloors(d.floors)));
    sheet.tracking(d.pupil).blank().tableHeader({QStringLiteral("Etage"), QStringLiteral("Réponse"), QStringLiteral("Evaluation")},
                              {QStringLiteral("demandé")});
    // Only the first 8 of the 12 records are printed, one row per turn.
    for (int t = 0; t < kTurns; ++t) {
        const TurnRecord& r = d.turns[size_t(t)];
        sheet.tableRow({QString::number(r.requested), QString::number(r.answered), r.result});
    }
    // Clamped into 0..8 so the star count never goes negative or past the number of turns.
    const int score = std::clamp(d.successes, 0, kTurns);
    // This sheet's bar is one line: the hyphens, one star per success, the hyphens.
    const QString hyphens(kTurns, QLatin1Char('-'));
    // With 5 successes the line reads 8 hyphens, 5 stars, then 8 hyphens.
    sheet.blank().score(score, kTurns).line(hyphens + QString(score, QLatin1Char('*')) + hyphens);
    return doc;
}

QStringList progressionLines() {
    return {QStringLiteral("La maison a de 2 à 9 étages."),
            QStringLiteral("Après une partie réussie 8 fois sur 8, l'élève joue avec un étage de plus.")};
}

QStringList rulesLines() {
    return {
        QStringLiteral("Grimpeau"),
        QString(),
        QStringLiteral("Objectifs:"),
        QStringLiteral("Pré-mathématiques"),
        QStringLiteral("Dénombrer / correspondance Chiffre-quantité"),
        QString(),
        QStringLiteral("Que devez-vous faire?"),
        QStringLiteral("L'ordinateur place un personnage dans la maison."),
        QStringLiteral("Vous devez indiquer le nombre d'étages qu'il faut gravir pour le rejoindre ."),
        QString(),
        QStringLiteral("Menu"),
        QStringLiteral("Vous choisissez le nombre d'étages de la maison, de 2 à 9."),
        QStringLiteral("Vous devez indiquer si vous utilisez une imprimante."),
        QStringLiteral("Cliquez sur l'oreille pour écouter la consigne"),
        QString(),
        QStringLiteral("Comment faire?"),
        QStringLiteral("Cliquer sur le chiffre de l'étage, puis sur le triangle pour faire monter l'ascenseur."),
        QStringLiteral("Une partie compte huit ascensions."),
        QStringLiteral("Si vous utilisez une imprimante l'évaluation de l'exercice s'imprimera"),
        QStringLiteral("automatiquement en fin de partie."),
    };
}

QStringList aboutLines() {
    return {
        QStringLiteral("GRIMPEAU Version 4.0 32bits"),
        QString(),
        QStringLiteral("Pimelo — logiciels éducatifs pour l'école maternelle"),
        QStringLiteral("et le début de l'école élémentaire"),
    };
}

}  // namespace grimpeau
