/*
 * Implements Pesolin's rules as free functions and one Game class: names and sounds of the game
 * kinds, the drawn notion icons and outlined reward pictures added to the picture catalogue, the
 * random draw of a turn, and the judging of answers. A Game is driven by start(), then nextTurn()
 * with at most one judged answer() per turn, until nextTurn() returns false. Each turn's
 * TurnRecord first gets the notion asked, then the answer and verdict. After a game, handOff() and
 * resultsSheet() turn the kind, the successes and these records into the hand-off and the printed
 * sheet.
 */
#include "game.h"

#include "pictures/catalogue.h"
#include "random.h"

#include <QLocale>
#include <QPainter>
#include <QImage>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace pesolin {

// Every kind-indexed lookup goes through this clamp, so 7 reads as TroisNotions and -1 as PlusQue,
// never past a table.
int validKind(int kind) { return std::clamp(kind, int(PlusQue), int(TroisNotions)); }

QString notionText(int kind) {
    switch (validKind(kind)) {
    case PlusQue: return QStringLiteral("Plus que");
    case MoinsQue: return QStringLiteral("Moins que");
    case AutantQue: return QStringLiteral("Autant que");
    case PlusMoins: return QStringLiteral("Plus que et moins que");
    default: return QStringLiteral("Plus que, Moins que et Autant que");
    }
}

QString instructionSound(int kind) {
    // One file per kind in Kind order; validKind keeps the index within these five.
    static const char* const files[] = {"plus.wav", "moins.wav", "autant.wav", "meli.wav", "meli2.wav"};
    return QString::fromLatin1(files[validKind(kind)]);
}

QStringList allSounds() {
    QStringList out;
    for (int k = PlusQue; k <= TroisNotions; ++k)
        out << instructionSound(k);
    return out;
}

// Any value other than Plus or Moins, out-of-range ones included, falls to "Autant que";
// answerText below does the same.
QString notionAsked(int notion) {
    switch (notion) {
    case Plus: return QStringLiteral("Plus que");
    case Moins: return QStringLiteral("Moins que");
    default: return QStringLiteral("Autant que");
    }
}

QString answerText(int notion) {
    switch (notion) {
    case Plus: return QStringLiteral("plus");
    case Moins: return QStringLiteral("moins");
    default: return QStringLiteral("autant");
    }
}

// Strict comparisons, so equal quantities give Autant; relation(3, 7) is Moins.
int relation(int mine, int other) { return mine > other ? Plus : (mine < other ? Moins : Autant); }

ProgramChoice& choice() {
    // A function-local static: one ProgramChoice for the whole run, built on the first call.
    static ProgramChoice c;
    return c;
}

// ---- Pictures ----

namespace {
// Objects a child names at once, clearly different from each other.
const char* const kObjects[kPictureKinds] = {"🍎", "🚗", "🐟", "⭐", "🎈", "🐱", "🌼", "⚽", "🦋"};

// A notion icon: the left stack of dots, the sign, the right stack. The left stack is blue, as the
// frame of the column the question is about.
void drawNotion(QPainter& p, const QRectF& r, int notion) {
    static const QColor grounds[3] = {QColor(205, 245, 205), QColor(255, 225, 190), QColor(215, 225, 255)};
    static const QColor inks[3] = {QColor(0, 130, 40), QColor(210, 80, 0), QColor(40, 60, 200)};
    // Dot counts of the left and right stacks per notion: Plus 5 against 2, Moins 2 against 5,
    // Autant 3 against 3, matching the sign drawn between them.
    static const int stacks[3][2] = {{5, 2}, {2, 5}, {3, 3}};
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Layout uses a centered square of the smaller side, so a non-square rect does not stretch the
    // icon; for side 100 the frame pen is about 4.5 wide.
    const double side = std::min(r.width(), r.height());
    const QRectF s(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    const int n = std::clamp(notion, 0, 2);
    p.setPen(QPen(inks[n], std::max(2.0, side / 22)));
    p.setBrush(grounds[n]);
    p.drawRoundedRect(s.adjusted(side * 0.03, side * 0.03, -side * 0.03, -side * 0.03), side * 0.14, side * 0.14);

    // Dots are 12% of the side, 15% apart, stacked upward from a baseline 12% above the bottom;
    // the left stack is at 20% of the width, the right at 80%.
    const double d = side * 0.12, pitch = side * 0.15, bottom = s.bottom() - side * 0.12;
    for (int col = 0; col < 2; ++col) {
        const double cx = s.left() + side * (col == 0 ? 0.2 : 0.8);
        p.setPen(QPen(Qt::black, std::max(1.0, side / 60)));
        p.setBrush(col == 0 ? QColor(30, 90, 255) : QColor(120, 120, 120));
        for (int i = 0; i < stacks[n][col]; ++i)
            p.drawEllipse(QRectF(cx - d / 2, bottom - d - i * pitch, d, d));
    }
    // The sign, drawn as thick bars.
    const QPointF c = s.center();
    const double len = side * 0.32, thick = side * 0.09;
    p.setPen(Qt::NoPen);
    p.setBrush(inks[n]);
    // Autant gets two horizontal bars; Moins one horizontal bar; Plus adds a vertical bar across
    // it.
    if (n == Autant) {
        p.drawRoundedRect(QRectF(c.x() - len / 2, c.y() - thick * 1.3, len, thick), thick / 3, thick / 3);
        p.drawRoundedRect(QRectF(c.x() - len / 2, c.y() + thick * 0.3, len, thick), thick / 3, thick / 3);
    } else {
        p.drawRoundedRect(QRectF(c.x() - len / 2, c.y() - thick / 2, len, thick), thick / 3, thick / 3);
        if (n == Plus)
            p.drawRoundedRect(QRectF(c.x() - thick / 2, c.y() - len / 2, thick, len), thick / 3, thick / 3);
    }
    p.restore();
}
// The object on a transparent ground, circled by its own silhouette in a dark ink a few pixels wide.
void drawOutlined(QPainter& p, const QRectF& r, const QString& object) {
    const double side = std::min(r.width(), r.height());
    // Below 4 pixels nothing is drawn, so no image of empty size is asked for.
    if (side < 4)
        return;
    // The outline grows with the picture but stays at least 1.5 pixels: side 100 gives 4, and the
    // object fills the 92×92 square inside.
    const double width = std::max(1.5, side * 0.04);
    const QRectF inner = r.adjusted(width, width, -width, -width);
    const QImage shape = pim::picture(object, inner.size().toSize()).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage ink(shape.size(), QImage::Format_ARGB32_Premultiplied);
    // The dark fill is kept by DestinationIn only where the object image has alpha, leaving a
    // one-color silhouette.
    ink.fill(QColor(60, 35, 0));
    {
        // This painter lives in its own block so it ends before ink is drawn below.
        QPainter q(&ink);
        q.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        q.drawImage(0, 0, shape);
    }
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Sixteen silhouettes, each shifted by the outline width in another direction around a circle,
    // make a ring past the object's edge; the object is painted last on top.
    constexpr int kSteps = 16;
    for (int i = 0; i < kSteps; ++i) {
        const double angle = 2 * std::numbers::pi * i / kSteps;
        p.drawImage(inner.topLeft() + QPointF(width * std::cos(angle), width * std::sin(angle)), ink);
    }
    p.drawImage(inner.topLeft(), shape);
    p.restore();
}
}  // namespace

QString rewardPicture(int kind) {
    // Clamped to 0..8, so every name is one of the nine rewards registered below.
    return QStringLiteral("pesolin:recompense(%1)").arg(std::clamp(kind, 0, kPictureKinds - 1));
}
QColor rewardGround() { return QColor(255, 235, 0); }

QString kindPicture(int kind) {
    return QStringLiteral("emoji:") + QString::fromUtf8(kObjects[std::clamp(kind, 0, kPictureKinds - 1)]);
}
QString blankPicture() { return QStringLiteral("vide"); }
QString notionPicture(int notion) {
    static const char* const names[3] = {"pesolin:plus", "pesolin:moins", "pesolin:autant"};
    return QString::fromLatin1(names[std::clamp(notion, 0, 2)]);
}
QString handPicture() { return QStringLiteral("emoji:") + QString::fromUtf8("👈"); }
QString happyFace() { return QStringLiteral("visage:content"); }
QString neutralFace() { return QStringLiteral("visage:attente"); }

void registerPictures() {
    // Each lambda captures its index by value, so every name draws its own icon or reward.
    for (int n = Plus; n <= Autant; ++n)
        pim::registerPicture(notionPicture(n), [n](QPainter& p, const QRectF& r) { drawNotion(p, r, n); });
    for (int k = 0; k < kPictureKinds; ++k)
        pim::registerPicture(rewardPicture(k), [k](QPainter& p, const QRectF& r) { drawOutlined(p, r, kindPicture(k)); });
}

// ---- Draws ----

Turn drawTurn(int kind, bool equalTurn) {
    Turn t;
    // One-notion games fix the notion; PlusMoins picks between the first two with column answers,
    // TroisNotions among all three with icon answers, and AutantQue asks yes or no.
    switch (validKind(kind)) {
    case PlusQue: t.notion = Plus; t.mode = ColumnMode; break;
    case MoinsQue: t.notion = Moins; t.mode = ColumnMode; break;
    case AutantQue: t.notion = Autant; t.mode = YesNoMode; break;
    case PlusMoins: t.notion = pim::RndInt(2); t.mode = ColumnMode; break;
    default: t.notion = pim::RndInt(3); t.mode = IconMode; break;
    }
    // In column mode the quantities are redrawn until they differ, so one column is more and the
    // other less.
    do {
        t.a = pim::RndInt(8) + 1;
        t.b = pim::RndInt(8) + 1;
    } while (t.mode == ColumnMode && t.a == t.b);
    // Only yes/no and icon turns can be forced equal, which makes their relation Autant; a column
    // turn ignores the flag.
    t.equalTurn = equalTurn && t.mode != ColumnMode;
    if (t.equalTurn)
        t.a = t.b;
    t.leftKind = pim::RndInt(8);
    // Redrawn until it differs from leftKind, so the columns never show the same object.
    do
        t.rightKind = pim::RndInt(8);
    while (t.rightKind == t.leftKind);
    return t;
}

std::array<int, kEqualTurns> drawEqualTurns() {
    std::array<int, kEqualTurns> out{};
    for (int i = 0; i < kEqualTurns; ++i) {
        bool again = true;
        // Each slot is redrawn until its value is absent from out[0..i), so the turn numbers are
        // all different.
        while (again) {
            out[size_t(i)] = pim::RndInt(kTurns) + 1;
            again = std::find(out.begin(), out.begin() + i, out[size_t(i)]) != out.begin() + i;
        }
    }
    return out;
}

// ---- A game ----

void Game::start() {
    pim::Randomize();
    m_turn = 0;
    m_successes = 0;
    m_abandoned = false;
    m_waiting = false;
    m_records = {};
    m_current = Turn{};
    m_equalTurns = drawEqualTurns();
}

bool Game::isEqualTurn(int turn) const {
    return std::find(m_equalTurns.begin(), m_equalTurns.end(), turn) != m_equalTurns.end();
}

bool Game::nextTurn() {
    // Cleared first, so even a refused call leaves no turn open to answer.
    m_waiting = false;
    // After abandon or past the last turn the counter is left alone, so repeated calls keep over()
    // and turnNumber() stable.
    if (m_abandoned || m_turn > kTurns)
        return false;
    pim::Randomize();
    ++m_turn;
    // The call after the eighth turn moves the counter to 9 and stops here: over() becomes true
    // and no record is touched.
    if (m_turn > kTurns)
        return false;
    // The counter is raised first, so isEqualTurn checks the same 1-based numbers drawEqualTurns
    // produces.
    m_current = drawTurn(m_kind, isEqualTurn(m_turn));
    m_records[size_t(m_turn - 1)] = TurnRecord{notionAsked(m_current.notion), QString(), QString()};
    m_waiting = true;
    return true;
}

Answer Game::expected() const {
    const Turn& t = m_current;
    switch (t.mode) {
    case ColumnMode:
        // Plus expects the larger column and Moins the smaller: a 5, b 3 gives column 0 for Plus,
        // column 1 for Moins.
        if (t.notion == Plus)
            return Answer::column(t.a > t.b ? 0 : 1);
        return Answer::column(t.a < t.b ? 0 : 1);
    case YesNoMode:
        return Answer::yesNo(t.a == t.b);
    default:
        return Answer::icon(relation(t.a, t.b));
    }
}

int Game::lastLineRow() const {
    const Answer e = expected();
    // Plus with a 2 and b 6 expects the right column, so the lines run to row 6; yes/no and icon
    // turns always use a.
    if (m_current.mode == ColumnMode && e.value == 1)
        return m_current.b;
    return m_current.a;
}

Game::Outcome Game::answer(const Answer& x) {
    // Answers before the first nextTurn, after the turn's answer, after abandon or past the last
    // turn change no count or record.
    if (!m_waiting || m_turn < 1 || m_turn > kTurns)
        return Outcome::Ignored;
    const Turn& t = m_current;
    // The answer kind must match the turn's mode and its value lie in that kind's range; a
    // mismatch leaves the turn open for another answer.
    const bool fits = (x.kind == Answer::Column && t.mode == ColumnMode && (x.value == 0 || x.value == 1)) ||
                      (x.kind == Answer::YesNo && t.mode == YesNoMode && (x.value == 0 || x.value == 1)) ||
                      (x.kind == Answer::Icon && t.mode == IconMode && x.value >= Plus && x.value <= Autant);
    if (!fits)
        return Outcome::Ignored;
    // Closing the turn here limits each turn to one judged answer.
    m_waiting = false;
    TurnRecord& rec = m_records[size_t(m_turn - 1)];
    if (x.kind == Answer::Column) {
        // A column answer records what the chosen column is next to the other: the left column
        // with a 3 and b 7 records "moins". A yes/no answer leaves the answer text empty.
        const int mine = x.value == 0 ? t.a : t.b, other = x.value == 0 ? t.b : t.a;
        rec.answer = answerText(relation(mine, other));
    } else if (x.kind == Answer::Icon) {
        rec.answer = answerText(x.value);
    }
    // Comparing values is enough: fits already made the kind the same as the one expected()
    // returns for this mode.
    const bool right = x.value == expected().value;
    if (right)
        ++m_successes;
    rec.result = right ? QStringLiteral("bravo") : QStringLiteral("erreur");
    return right ? Outcome::Right : Outcome::Wrong;
}

// ---- After a game ----

namespace {
QString subject() { return QStringLiteral("Mathématiques: "); }
QString objective() { return QStringLiteral("Comparer des collections"); }
QString task(int kind) { return QStringLiteral("Notion(s) travaillée(s) : ") + notionText(kind); }
}  // namespace

pim::HandOff handOff(int kind) {
    pim::HandOff h;
    h.subject = subject();
    h.game = QStringLiteral("Pesolin");
    h.objective = objective();
    h.task = task(kind);
    // The level is reset, so the hand-off carries none.
    h.level.reset();
    return h;
}

QString sheetDate(const QDate& d) {
    // The French locale is fixed, so month names are French whatever the system's locale.
    return QLocale(QLocale::French, QLocale::France).toString(d, QStringLiteral("dd MMMM yyyy"));
}

pim::PrintDocument resultsSheet(const SheetData& d) {
    pim::PrintDocument doc(QStringLiteral("Pesolin"));
    pim::ResultsSheet sheet(doc);
    const QDate date = d.pupil.day();
    doc.setFont(QString::fromLatin1(pim::ResultsSheet::kFont), 12);
    sheet.blank();
    sheet.row({d.pupil.name, QString(), sheetDate(date)});
    sheet.line(d.pupil.time());
    sheet.blank()
        .line(QStringLiteral("Mathématiques: Pesolin "))
        .blank(2)
        .line(QStringLiteral("Compétence visée : ") + objective())
        .line(task(d.kind))
        .blank(3)
        .tableHeader({QStringLiteral("Consigne"), QStringLiteral("Réponse"), QStringLiteral("Evaluation")});
    // All eight records print in turn order, so turns never played appear as empty rows.
    for (const TurnRecord& r : d.records)
        sheet.tableRow({r.asked, r.answer, r.result});
    // The count is clamped before use, so the star line has at most eight stars; 5 successes print
    // "*****" and "tu as réussi 5 fois sur 8.".
    const int s = std::clamp(d.successes, 0, kTurns);
    sheet.blank()
        .line(QStringLiteral("--------"))
        .line(QString(s, QLatin1Char('*')))
        .blank()
        .line(QStringLiteral("--------"))
        .blank()
        .line(QStringLiteral("tu as réussi %1 fois sur 8.").arg(s));
    return doc;
}

// Display lines in order; each empty QString is a blank line.
QStringList rulesLines() {
    return {
        QStringLiteral("Pesolin"),
        QString(),
        QStringLiteral("Objectifs:"),
        QStringLiteral("Compétences visées :"),
        QStringLiteral("Comparer des collections"),
        QStringLiteral("Comprendre et exécuter une consigne codée"),
        QString(),
        QStringLiteral("Que devez-vous faire?"),
        QStringLiteral("Trouver la collection correspondant à la consigne affichée"),
        QString(),
        QStringLiteral("Menu"),
        QStringLiteral("Plus que, Moins que, Autant que, ou Méli Mélo : Plus que / Moins que, Les 3 notions."),
        QStringLiteral("Cliquez sur l'oreille pour écouter la consigne."),
        QString(),
        QStringLiteral("Comment faire?"),
        QStringLiteral("Cliquer sur la collection choisie"),
        QStringLiteral("L'ordinateur corrigera et réalisera une correspondance terme à terme"),
        QStringLiteral("en cas d'erreur"),
    };
}

QStringList aboutLines() {
    return {
        QStringLiteral("PESOLIN pour Windows Version 2004 32bits"),
        QString(),
        QStringLiteral("Pimelo — logiciels éducatifs pour l'école maternelle"),
        QStringLiteral("et le début de l'école élémentaire"),
    };
}

}  // namespace pesolin
