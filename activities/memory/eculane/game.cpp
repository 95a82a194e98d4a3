/*
 * Runs the Eculane sound lotto: a bank of named entries, each with a catalogue picture, the
 * painters for the pictures the bank does not take from the emoji font, the rule and about texts,
 * and the Game that plays one board. Game::start draws kBoardSize distinct entries into m_items,
 * plus kIntruderCount more in the Lotto game, and resets every per-game field. After start,
 * nextQuestion must open a question before answerPicture or answerIntruder can score it; both go
 * through judge, which fills that question's record and closes it. perfect, endText, handOff and
 * sheet then read the counts and records that judge left.
 */
#include "game.h"

#include "pictures/catalogue.h"
#include "random.h"

#include <QDate>
#include <QPainter>
#include <QPainterPath>

namespace eculane {

namespace {
// The name is the word written into each question record and onto the sheet; the picture is a
// catalogue name, either an emoji one or one registered by registerPictures.
struct BankEntry {
    const char* name;
    const char* picture;
};
// Names as the child hears them; pictures from the emoji font or painted below.
const BankEntry kBank[kBankSize] = {
    {"accordéon", "emoji:🪗"},      {"allumettes", "eculane:allumettes"}, {"aspirateur", "eculane:aspirateur"},
    {"brosser", "emoji:🪥"},        {"canard", "emoji:🦆"},               {"oiseau", "emoji:🐦"},
    {"chat", "emoji:🐱"},           {"cheval", "emoji:🐴"},               {"chien", "emoji:🐶"},
    {"cochon", "emoji:🐷"},         {"coq", "emoji:🐓"},                  {"cymbales", "eculane:cymbales"},
    {"zip", "eculane:zip"},         {"flûte", "emoji:🪈"},                {"guitare", "emoji:🎸"},
    {"hélicoptère", "emoji:🚁"},    {"marteau", "emoji:🔨"},              {"moto", "emoji:🏍️"},
    {"mouton", "emoji:🐑"},         {"pleurer", "emoji:😭"},              {"réveil", "emoji:⏰"},
    {"rire", "emoji:😂"},           {"scie", "emoji:🪚"},                 {"tambour", "emoji:🥁"},
    {"téléphone", "emoji:☎️"},      {"triangle", "eculane:triangle"},     {"trompette", "emoji:🎺"},
    {"vache", "emoji:🐮"},          {"violon", "emoji:🎻"},               {"voiture", "emoji:🚗"},
    {"compter", "emoji:🔢"},        {"sifflet", "eculane:sifflet"},       {"maracas", "emoji:🪇"},
};

// Guards the bank lookups: an index outside 0..kBankSize-1 makes bankName and bankPicture return
// an empty string instead of reading past kBank.
bool validEntry(int e) { return e >= 0 && e < kBankSize; }

// Draws a random bank entry that may sit on the board: never the alarm clock, never one in taken.
int drawEntry(const std::vector<int>& taken) {
    // Draws by rejection until an allowed entry comes up, so the loop ends only if some entry
    // other than kNeverDrawn and those in taken is left; the board and the intruders together must
    // stay below kBankSize - 1.
    int e;
    do {
        e = pim::RndInt(kBankSize);
    } while (e == kNeverDrawn || std::find(taken.begin(), taken.end(), e) != taken.end());
    return e;
}

// Each painter works in fractions of r's width and height, so the same drawing fits any box the
// catalogue asks for.
void paintMatches(QPainter& p, const QRectF& r) {
    p.setRenderHint(QPainter::Antialiasing);
    const double w = r.width(), h = r.height();
    // A red box with three matches leaning out of it.
    for (int i = 0; i < 3; ++i) {
        // save/restore keeps each match's translate and rotate from piling onto the next one and
        // onto the box drawn after the loop.
        p.save();
        p.translate(r.left() + w * (0.36 + 0.14 * i), r.top() + h * 0.62);
        // The three matches lean at -18, 0 and +18 degrees around their own base, spaced 0.14 of
        // the width apart from 0.36.
        p.rotate(-18 + 18 * i);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(226, 180, 110));
        p.drawRect(QRectF(-w * 0.03, -h * 0.5, w * 0.06, h * 0.5));
        p.setBrush(QColor(200, 20, 20));
        p.drawEllipse(QRectF(-w * 0.05, -h * 0.56, w * 0.1, h * 0.12));
        p.restore();
    }
    // The box is painted after the matches so that it hides their lower ends, leaving only the
    // heads sticking out.
    p.setPen(QPen(QColor(90, 20, 10), w * 0.015));
    p.setBrush(QColor(230, 60, 40));
    p.drawRoundedRect(QRectF(r.left() + w * 0.2, r.top() + h * 0.58, w * 0.6, h * 0.32), 6, 6);
    p.setBrush(QColor(250, 210, 60));
    p.drawEllipse(QRectF(r.left() + w * 0.42, r.top() + h * 0.66, w * 0.16, h * 0.16));
}

void paintVacuum(QPainter& p, const QRectF& r) {
    p.setRenderHint(QPainter::Antialiasing);
    const double w = r.width(), h = r.height();
    const QPointF o = r.topLeft();
    // The body on its wheels, the hose and the nozzle on the floor.
    p.setPen(QPen(QColor(40, 40, 60), w * 0.04, Qt::SolidLine, Qt::RoundCap));
    QPainterPath hose;
    hose.moveTo(o + QPointF(w * 0.35, h * 0.55));
    hose.cubicTo(o + QPointF(w * 0.45, h * 0.15), o + QPointF(w * 0.8, h * 0.15), o + QPointF(w * 0.78, h * 0.45));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hose);
    p.drawLine(o + QPointF(w * 0.78, h * 0.45), o + QPointF(w * 0.8, h * 0.82));
    p.setPen(QPen(QColor(40, 40, 60), w * 0.015));
    p.setBrush(QColor(60, 60, 70));
    p.drawRoundedRect(QRectF(o.x() + w * 0.68, o.y() + h * 0.8, w * 0.26, h * 0.07), 4, 4);
    p.setBrush(QColor(220, 40, 60));
    p.drawRoundedRect(QRectF(o.x() + w * 0.08, o.y() + h * 0.5, w * 0.5, h * 0.3), w * 0.12, w * 0.12);
    p.setBrush(QColor(30, 30, 30));
    p.drawEllipse(QRectF(o.x() + w * 0.12, o.y() + h * 0.74, w * 0.14, w * 0.14));
    p.drawEllipse(QRectF(o.x() + w * 0.4, o.y() + h * 0.74, w * 0.14, w * 0.14));
}

void paintCymbals(QPainter& p, const QRectF& r) {
    p.setRenderHint(QPainter::Antialiasing);
    const double w = r.width(), h = r.height();
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(255, 220, 90));
    g.setColorAt(1, QColor(200, 140, 20));
    // Two golden plates face to face, each with its leather strap.
    for (int side = 0; side < 2; ++side) {
        p.save();
        // The top plate sits at 0.36 of the height tilted -8 degrees, the bottom one at 0.64
        // tilted +8, so the two face each other.
        p.translate(r.left() + w * 0.5, r.top() + h * (side == 0 ? 0.36 : 0.64));
        p.rotate(side == 0 ? -8 : 8);
        p.setPen(QPen(QColor(130, 90, 10), w * 0.015));
        p.setBrush(g);
        p.drawEllipse(QRectF(-w * 0.42, -h * 0.09, w * 0.84, h * 0.18));
        p.setBrush(QColor(230, 170, 40));
        p.drawEllipse(QRectF(-w * 0.12, -h * 0.05, w * 0.24, h * 0.1));
        p.setPen(QPen(QColor(110, 60, 20), w * 0.03, Qt::SolidLine, Qt::RoundCap));
        // The sign flips with the side so that each strap points away from the other plate: up for
        // the top one, down for the bottom one.
        const double strap = side == 0 ? -h * 0.16 : h * 0.16;
        p.drawLine(QPointF(-w * 0.06, strap * 0.4), QPointF(w * 0.06, strap * 0.4));
        p.drawLine(QPointF(0, 0), QPointF(0, strap * 0.4));
        p.restore();
    }
}

void paintTriangle(QPainter& p, const QRectF& r) {
    p.setRenderHint(QPainter::Antialiasing);
    const double w = r.width(), h = r.height();
    const QPointF o = r.topLeft();
    // The steel triangle open at one corner, its string and its beater.
    p.setPen(QPen(QColor(90, 100, 120), w * 0.05, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath t;
    // The path starts at 0.38 of the width on the bottom edge and ends at 0.48, leaving that
    // stretch of the bottom edge undrawn as the open corner.
    t.moveTo(o + QPointF(w * 0.38, h * 0.84));
    t.lineTo(o + QPointF(w * 0.1, h * 0.84));
    t.lineTo(o + QPointF(w * 0.4, h * 0.25));
    t.lineTo(o + QPointF(w * 0.7, h * 0.84));
    t.lineTo(o + QPointF(w * 0.48, h * 0.84));
    p.setBrush(Qt::NoBrush);
    p.drawPath(t);
    p.setPen(QPen(QColor(200, 30, 30), w * 0.02));
    p.drawLine(o + QPointF(w * 0.4, h * 0.25), o + QPointF(w * 0.4, h * 0.08));
    p.setPen(QPen(QColor(120, 70, 30), w * 0.035, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(o + QPointF(w * 0.55, h * 0.55), o + QPointF(w * 0.92, h * 0.3));
}

void paintWhistle(QPainter& p, const QRectF& r) {
    p.setRenderHint(QPainter::Antialiasing);
    const double w = r.width(), h = r.height();
    const QPointF o = r.topLeft();
    // A referee's whistle: the round chamber, the mouthpiece, the hole and the cord.
    p.setPen(QPen(QColor(20, 60, 140), w * 0.02));
    p.setBrush(QColor(40, 110, 230));
    p.drawEllipse(QRectF(o.x() + w * 0.1, o.y() + h * 0.35, w * 0.45, h * 0.45));
    p.drawRoundedRect(QRectF(o.x() + w * 0.3, o.y() + h * 0.35, w * 0.6, h * 0.18), 5, 5);
    p.setBrush(QColor(20, 30, 60));
    p.drawEllipse(QRectF(o.x() + w * 0.5, o.y() + h * 0.39, w * 0.1, h * 0.08));
    p.setPen(QPen(QColor(220, 40, 40), w * 0.025));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(o.x() + w * 0.02, o.y() + h * 0.1, w * 0.22, h * 0.3));
}
void paintZip(QPainter& p, const QRectF& r) {
    p.setRenderHint(QPainter::Antialiasing);
    const double w = r.width(), h = r.height();
    const QPointF o = r.topLeft();
    // Maps a pair of fractions to a point of r, so the shapes below read as fractions of the box.
    const auto at = [&](double x, double y) { return o + QPointF(w * x, h * y); };
    // A zip fastener on a blue jacket: closed at the bottom, open at the top, the slider between.
    p.setPen(QPen(QColor(20, 40, 90), w * 0.015));
    p.setBrush(QColor(40, 100, 200));
    p.drawRoundedRect(QRectF(at(0.12, 0.04), at(0.88, 0.96)), w * 0.05, w * 0.05);
    QPolygonF gap;
    // The white triangle is the open part of the zip, from the slider point at (0.5, 0.44) up to
    // the two top corners.
    gap << at(0.5, 0.44) << at(0.25, 0.04) << at(0.75, 0.04);
    p.setBrush(QColor(250, 250, 250));
    p.drawPolygon(gap);
    const QColor metal(200, 200, 210);
    // The outline is at least one pixel wide so that the teeth still show in small boxes.
    p.setPen(QPen(QColor(70, 70, 80), std::max(1.0, w * 0.008)));
    p.setBrush(metal);
    const double tw = w * 0.075, th = h * 0.028;
    // Closed: the teeth of both sides interlock on one line.
    int n = 0;
    // One tooth every 0.04 of the height from 0.5 to under 0.93, shifted alternately by ±0.012 of
    // the width: n = 0 at y = 0.5 goes left, n = 1 at y = 0.54 goes right, which makes the closed
    // teeth look interlocked.
    for (double y = 0.5; y < 0.93; y += 0.04, ++n) {
        const double shift = (n % 2 ? 0.012 : -0.012) * w;
        p.drawRect(QRectF(o.x() + w * 0.5 - tw / 2 + shift, o.y() + h * y, tw, th));
    }
    // Open: each side's teeth along its own edge.
    for (double t = 0.12; t < 0.98; t += 0.1) {
        const QPointF left = at(0.5 + (0.25 - 0.5) * t, 0.44 + (0.04 - 0.44) * t);
        const QPointF right = at(0.5 + (0.75 - 0.5) * t, 0.44 + (0.04 - 0.44) * t);
        p.drawRect(QRectF(left.x() - tw * 0.55, left.y() - th / 2, tw * 0.75, th));
        p.drawRect(QRectF(right.x() - tw * 0.2, right.y() - th / 2, tw * 0.75, th));
    }
    // The slider and its pull tab.
    QLinearGradient shine(at(0.4, 0.38), at(0.6, 0.5));
    shine.setColorAt(0, QColor(235, 235, 240));
    shine.setColorAt(1, QColor(140, 140, 150));
    p.setPen(QPen(QColor(50, 50, 60), w * 0.012));
    p.setBrush(shine);
    QPolygonF slider;
    slider << at(0.4, 0.38) << at(0.6, 0.38) << at(0.57, 0.52) << at(0.43, 0.52);
    p.drawPolygon(slider);
    p.drawRoundedRect(QRectF(at(0.455, 0.48), at(0.545, 0.74)), w * 0.03, w * 0.03);
    p.setBrush(QColor(40, 100, 200));
    p.drawRoundedRect(QRectF(at(0.48, 0.64), at(0.52, 0.71)), w * 0.015, w * 0.015);
}
}  // namespace

ProgramChoice& choice() {
    // A function-local static, so every caller shares one ProgramChoice, built on the first call.
    static ProgramChoice c;
    return c;
}

// Clamps a game number into Words..Lotto: anything below Words gives Words and anything above
// Lotto gives Lotto, so the texts and sounds below always find a case.
int validGame(int game) { return game < Words ? Words : game > Lotto ? Lotto : game; }

QString bankName(int entry) { return validEntry(entry) ? QString::fromUtf8(kBank[entry].name) : QString(); }
QString bankPicture(int entry) { return validEntry(entry) ? QString::fromUtf8(kBank[entry].picture) : QString(); }
// Sound and image names are built from the entry index without a range check, e.g. entry 5 gives
// "5.wav", "bruiecu/5.wav" and "ima/5.jpg".
QString wordSound(int entry) { return QStringLiteral("%1.wav").arg(entry); }
QString noiseSound(int entry) { return QStringLiteral("bruiecu/%1.wav").arg(entry); }
QString pictureFile(int entry) { return QStringLiteral("ima/%1.jpg").arg(entry); }
QString instructionSound(int game) { return QStringLiteral("cons%1.wav").arg(validGame(game)); }

// Registers under the same names kBank uses for its six painted entries, so bankPicture resolves
// for those entries once this has run.
void registerPictures() {
    pim::registerPicture(QStringLiteral("eculane:allumettes"), paintMatches);
    pim::registerPicture(QStringLiteral("eculane:aspirateur"), paintVacuum);
    pim::registerPicture(QStringLiteral("eculane:cymbales"), paintCymbals);
    pim::registerPicture(QStringLiteral("eculane:triangle"), paintTriangle);
    pim::registerPicture(QStringLiteral("eculane:sifflet"), paintWhistle);
    pim::registerPicture(QStringLiteral("eculane:zip"), paintZip);
}

QString objective() { return QStringLiteral("Exercer sa mémoire et son attention auditives"); }

QString gameDescription(int game) {
    switch (validGame(game)) {
    case Words: return QStringLiteral("Associer un dessin à son nom (activité auditive)");
    case Noises: return QStringLiteral("Entraînement auditif");
    default: return QStringLiteral("Entraînement auditif avec intrus");
    }
}

QString gameInstruction(int game) {
    switch (validGame(game)) {
    case Words: return QStringLiteral("Clique sur le dessin demandé");
    case Noises: return QStringLiteral("Clique sur le dessin correspondant au bruit entendu");
    default: return QStringLiteral("Clique sur le dessin correspondant au bruit entendu. Attention il y a des intrus");
    }
}

QStringList rulesHeadings() {
    return {QStringLiteral("Eculane"), QStringLiteral("Compétences visées :"), QStringLiteral("Que faire ?"),
            QStringLiteral("Comment faire ?"), QStringLiteral("Les différents paramètres :")};
}

// Repeats the headings of rulesHeadings with their content between them; the "Comment faire ?"
// part calls gameInstruction, so the rules show the same instructions the game shows.
QStringList rulesLines() {
    QStringList l;
    l << QStringLiteral("Eculane") << QString() << QStringLiteral("Compétences visées :") << objective()
      << QStringLiteral("Ecouter, comprendre et exécuter une consigne énoncée") << QString()
      << QStringLiteral("Que faire ?");
    const QString games[3] = {QStringLiteral("Associer un dessin à son nom (activité auditive)"),
                              QStringLiteral("Associer image / son (Entraînement auditif)"),
                              QStringLiteral("Loto sonore")};
    for (int g = 0; g < 3; ++g)
        l << QStringLiteral("Jeu n°%1: %2").arg(g + 1).arg(games[g]);
    l << QStringLiteral("Chaque partie se joue en 8 coups.") << QStringLiteral("Une belle image récompence un sans faute")
      << QString() << QStringLiteral("Comment faire ?");
    for (int g = 0; g < 3; ++g)
        l << QStringLiteral("Jeu n°%1: %2").arg(g + 1).arg(gameInstruction(g));
    l << QStringLiteral("L'ordinateur corrigera les erreurs.")
      << QStringLiteral("On peut réécouter la consigne à tout moment en cliquant sur l'oreille") << QString()
      << QStringLiteral("Les différents paramètres :") << QStringLiteral("Impression automatique des résultats")
      << QStringLiteral("- Reconnaître une image nommée") << QStringLiteral("- Associer image / son")
      << QStringLiteral("- Loto sonore");
    return l;
}

QStringList aboutLines() {
    return {QStringLiteral("Eculane"), QStringLiteral("Loto des sons"), QString(),
            QStringLiteral("Version 2004 / 32bits"), QString(),
            QStringLiteral("Pimelo — logiciels éducatifs pour l'école maternelle"),
            QStringLiteral("et le début de l'école élémentaire")};
}

// ---------------------------------------------------------------------------------------------
void Game::start() {
    pim::Randomize();
    // Each draw avoids the entries already on the board, so the board holds kBoardSize distinct
    // entries.
    std::vector<int> board;
    for (int i = 0; i < kBoardSize; ++i)
        board.push_back(drawEntry(board));
    // Intruders are drawn against the board as well, so an intruder never repeats a board entry;
    // in m_items they follow the board from index kBoardSize on.
    std::vector<int> taken = board;
    if (m_kind == Lotto)
        for (int j = 0; j < kIntruderCount; ++j)
            taken.push_back(drawEntry(taken));
    // Slots past the drawn entries stay -1, which is the case for the intruder slots outside the
    // Lotto game.
    m_items.fill(-1);
    for (size_t i = 0; i < taken.size(); ++i)
        m_items[i] = taken[i];
    // Every per-game field is reset here, so a Game can be started again for a new board.
    m_asked.assign(size_t(questionCount()), false);
    m_order.clear();
    m_records.assign(size_t(questionCount()), QuestionRecord{});
    m_question = 0;
    m_current = -1;
    m_missed = -1;
    m_successes = 0;
    m_errors = 0;
    m_open = false;
    m_over = false;
    m_abandoned = false;
}

bool Game::nextQuestion() {
    // The question is closed before anything else, so a false return leaves no question open to
    // answer.
    m_open = false;
    m_missed = -1;
    if (m_over || m_question >= questionCount())
        return false;
    int item;
    // Picks uniformly among items not yet asked by redrawing; the loop ends only while some item
    // is still unasked, and each call marks exactly one more.
    do {
        item = pim::RndInt(questionCount());
    } while (m_asked[size_t(item)]);
    m_asked[size_t(item)] = true;
    m_order.push_back(item);
    m_current = item;
    // The record at m_question takes the asked entry's name; judge later fills the answer and
    // evaluation of the same record.
    m_records[size_t(m_question)].asked = bankName(m_items[size_t(item)]);
    m_open = true;
    return true;
}

QString Game::questionSound() const {
    // Without a current entry there is nothing to play and the sound is empty; the Words game
    // plays the spoken word, the other games the noise.
    const int e = currentEntry();
    if (e < 0)
        return {};
    return m_kind == Words ? wordSound(e) : noiseSound(e);
}

Game::Verdict Game::judge(bool right, const QString& answered) {
    // Closing the question here makes any second click on the same question Ignored.
    QuestionRecord& rec = m_records[size_t(m_question)];
    rec.answered = answered;
    m_open = false;
    if (right) {
        rec.evaluation = QStringLiteral("Bravo");
        ++m_successes;
        return Verdict::Right;
    }
    rec.evaluation = QStringLiteral("Erreur");
    ++m_errors;
    // Outside Lotto, a miss on a board item keeps its board index in m_missed until the next
    // nextQuestion clears it.
    if (m_kind != Lotto && m_current < kBoardSize)
        m_missed = m_current;
    return Verdict::Wrong;
}

Game::Verdict Game::answerPicture(int k) {
    // Only a board slot can be clicked, and only while a question is open; everything else is
    // Ignored without touching the record or the counts.
    if (!questionOpen() || k < 0 || k >= kBoardSize)
        return Verdict::Ignored;
    // Asked items are indices into m_items, so the answer is right only when the clicked slot is
    // the asked slot; when an intruder was asked (m_current ≥ kBoardSize), every picture is wrong.
    // The recorded answer is the name of the picture clicked.
    return judge(m_current < kBoardSize && k == m_current, bankName(m_items[size_t(k)]));
}

Game::Verdict Game::answerIntruder() {
    // Only the Lotto game has an intruder answer; it is right exactly when the asked item lies
    // past the board.
    if (!questionOpen() || m_kind != Lotto)
        return Verdict::Ignored;
    return judge(m_current >= kBoardSize, QStringLiteral("Intrus"));
}

void Game::markHelp() {
    // Flags help only on an open question; the sheet prints it as "avec" in the help column.
    if (questionOpen())
        m_records[size_t(m_question)].help = true;
}

bool Game::perfect() const {
    // An abandoned or unfinished game is never perfect; Lotto needs no error and every question
    // right, while the other games need kBoardSize successes.
    if (m_abandoned || !m_over)
        return false;
    return m_kind == Lotto ? m_errors == 0 && m_successes == questionCount() : m_successes == kBoardSize;
}

QString Game::endText() const {
    if (m_abandoned)
        return QStringLiteral("TU AS ABANDONNE");
    // In Lotto a single error gives the losing text; otherwise the text counts successes out of
    // questionCount.
    if (m_kind == Lotto && m_errors > 0)
        return QStringLiteral("TU AS PERDU ");
    return QStringLiteral("TU AS REUSSI %1 FOIS SUR %2").arg(m_successes).arg(questionCount());
}

pim::HandOff Game::handOff() const {
    pim::HandOff h;
    h.subject = QStringLiteral("Eculane");
    h.objective = objective();
    h.task = gameDescription(m_kind);
    // The level field carries the game's instruction text.
    h.level = gameInstruction(m_kind);
    return h;
}

pim::PrintDocument Game::sheet(const pim::SheetPupil& pupil) const {
    pim::PrintDocument doc(QStringLiteral("Eculane"));
    doc.setFont(QStringLiteral("MS Sans Serif"), 12);
    const QString rule(76, QLatin1Char('-'));
    // Four columns: question, answer, evaluation, help.
    const auto row = [&doc](const QStringList& cells) {
        const int columns[4] = {1, 20, 40, 56};
        QList<pim::PrintSegment> segs;
        for (int i = 0; i < cells.size() && i < 4; ++i)
            segs << pim::PrintSegment{columns[i], cells[i]};
        doc.segments(segs);
    };
    doc.line();
    doc.line(pupil.name + QStringLiteral("   ") + pupil.date(QStringLiteral("dd/MM/yyyy")));
    doc.line();
    doc.line(QStringLiteral("Eculane"));
    doc.line();
    doc.line(objective());
    doc.line(gameDescription(m_kind));
    doc.line(gameInstruction(m_kind));
    doc.line();
    doc.line(rule);
    row({QStringLiteral("Question"), QStringLiteral("Réponse"), QStringLiteral("Evaluation"), QStringLiteral("Aide")});
    doc.line(rule);
    // One row for each question slot, in the order of m_question; a question that was never
    // answered prints with empty answer and evaluation cells.
    for (const QuestionRecord& r : m_records)
        row({r.asked, r.answered, r.evaluation, r.help ? QStringLiteral("avec") : QString()});
    doc.line(rule);
    doc.line(QStringLiteral("Avec aide signifie que ") + pupil.name + QStringLiteral(" a eu besoin de réécouter la question."));
    doc.line();
    // Outside Lotto, the result ends with a bar of kBoardSize dashes and one star per success,
    // e.g. 5 successes give "*****" between the dash lines.
    if (m_kind != Lotto) {
        doc.line(QStringLiteral("Tu as réussi %1 fois sur 12.").arg(m_successes));
        doc.line(QString(kBoardSize, QLatin1Char('-')));
        doc.line(QString(m_successes, QLatin1Char('*')));
        doc.line(QString(kBoardSize, QLatin1Char('-')));
    }
    return doc;
}

}  // namespace eculane
