/*
 * Implements the rules of a colour-ordering puzzle and draws its pictures with QPainter, leaving
 * display to the caller. A hidden order gives each in-play pencil a distinct colour and a distinct
 * target card. Game then runs each try as takePencil, then colourCard, which judges the try at
 * once and blocks input, then check, which records the result and reports whether play goes on, is
 * won or is over. After the game, sheetData copies the game's outcome and resultsSheet turns it
 * into a printable page. The card count is clamped to 3..6 throughout.
 */
#include "game.h"

#include "handoff.h"
#include "pictures/catalogue.h"
#include "random.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace raisona {

namespace {
struct ColourEntry {
    unsigned bgr;
    const char* name;
};
// Values written 0xBBGGRR, as the colour table of the game gives them.
constexpr ColourEntry kTable[kColours] = {
    {0x000000, "noir"}, {0x0000FF, "rouge"}, {0x00FFFF, "jaune"},
    {0x00FF00, "vert"}, {0xFF0000, "bleu"},  {0xFFFFFF, "blanc"},
};
}  // namespace

QColor colourValue(int index) {
    // The table stores blue in the high byte, so the bytes are read in reverse: 0x0000FF gives red
    // 255, green 0, blue 0, which is "rouge". Any out-of-range index is clamped, so -1 reads as
    // entry 0.
    const unsigned v = kTable[std::clamp(index, 0, kColours - 1)].bgr;
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

QString colourName(int index) { return QString::fromLatin1(kTable[std::clamp(index, 0, kColours - 1)].name); }

// Every card count taken from outside the game passes through this clamp, so 0 becomes 3 and 9
// becomes 6.
int validCardCount(int n) { return std::clamp(n, kMinCards, kMaxCards); }

int triesAllowed(int cards) {
    const int n = validCardCount(cards);
    // The triangular number of the clamped count, for example 4 cards give 4*5/2 = 10 tries.
    return n * (n + 1) / 2;
}

int proposedCardCount(double successes) {
    // A NaN compares false with everything, so the negated test sends it to 3 along with values
    // below 2. For example, 3.5 successes fail this test, pass the next one and give 4.
    if (!(successes >= 2))   // also a value that is not a number
        return 3;
    if (successes < 4)
        return 4;
    if (successes < 6)
        return 5;
    return 6;
}

ProgramChoice& choice() {
    // A function-local static is built on the first call and then shared by every caller for the
    // rest of the run.
    static ProgramChoice c;
    return c;
}

// ---- Pictures ----

QString pencilPicture(int colour) { return QStringLiteral("raisona:crayon:%1").arg(std::clamp(colour, 0, kColours - 1)); }
QString rocketPicture() { return QStringLiteral("raisona:fusee"); }
QString cardsPicture(int cards) { return QStringLiteral("raisona:cartes:%1").arg(validCardCount(cards)); }

namespace {
const QColor kOutline(40, 40, 40);

// A coloured pencil standing on its point: eraser, metal band, coloured body, bare wood, coloured lead.
void paintPencil(QPainter& p, const QRectF& r, const QColor& colour) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The width is bounded both by the rectangle's width and by about a third of its height, so
    // the pencil keeps its slender shape. For example, a 100x300 rectangle gives w = min(90, 102)
    // = 90.
    const double w = std::min(r.width() * 0.9, r.height() * 0.34);
    const double x = r.center().x() - w / 2;
    const double top = r.top() + r.height() * 0.03, h = r.height() * 0.94;
    const double pen = std::max(1.0, w / 14);
    p.setPen(QPen(kOutline, pen));
    const double eraserEnd = top + h * 0.09, bandEnd = top + h * 0.15, bodyEnd = top + h * 0.70,
                 woodEnd = top + h * 0.88, tip = top + h;
    p.setBrush(QColor(240, 140, 160));
    // The eraser is drawn w*0.2 taller than its share, so the metal band drawn next covers its
    // rounded lower corners.
    p.drawRoundedRect(QRectF(x, top, w, eraserEnd - top + w * 0.2), w * 0.25, w * 0.25);
    p.setBrush(QColor(170, 170, 180));
    p.drawRect(QRectF(x, eraserEnd, w, bandEnd - eraserEnd));
    p.setBrush(colour);
    p.drawRect(QRectF(x, bandEnd, w, bodyEnd - bandEnd));
    // A light stripe along the body, so that a black or a white pencil still reads as a pencil.
    const QColor stripe = colour.lightness() < 60 ? QColor(110, 110, 110) : colour.darker(118);
    p.setPen(QPen(stripe, std::max(1.0, w / 7)));
    p.drawLine(QPointF(x + w * 0.3, bandEnd + pen * 2), QPointF(x + w * 0.3, bodyEnd - pen * 2));
    p.setPen(QPen(kOutline, pen));
    QPainterPath wood;
    wood.moveTo(x, bodyEnd);
    wood.lineTo(x + w, bodyEnd);
    // The wood tapers from the full width to 0.36*w, which is exactly where the lead triangle
    // starts, so the two paths join without a gap.
    wood.lineTo(r.center().x() + w * 0.18, woodEnd);
    wood.lineTo(r.center().x() - w * 0.18, woodEnd);
    wood.closeSubpath();
    p.setBrush(QColor(238, 200, 150));
    p.drawPath(wood);
    QPainterPath lead;
    lead.moveTo(r.center().x() - w * 0.18, woodEnd);
    lead.lineTo(r.center().x() + w * 0.18, woodEnd);
    lead.lineTo(r.center().x(), tip);
    lead.closeSubpath();
    p.setBrush(colour);
    p.drawPath(lead);
    p.restore();
}

// A rocket standing upright, ready to take off: red nose, white body with a round window, red fins,
// a flame underneath.
void paintRocket(QPainter& p, const QRectF& r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double h = r.height() * 0.96, w = std::min(r.width() * 0.9, h * 0.55);
    const double cx = r.center().x(), top = r.top() + r.height() * 0.02;
    const double bodyW = w * 0.52, bodyTop = top + h * 0.20, bodyEnd = top + h * 0.74;
    const double pen = std::max(1.0, w / 30);
    p.setPen(QPen(kOutline, pen));
    // Flame.
    QPainterPath flame;
    // The flame is painted first so the body drawn later hides the flame's top edge at bodyEnd.
    flame.moveTo(cx - bodyW * 0.38, bodyEnd);
    flame.quadTo(cx - bodyW * 0.30, top + h * 0.90, cx, top + h);
    flame.quadTo(cx + bodyW * 0.30, top + h * 0.90, cx + bodyW * 0.38, bodyEnd);
    flame.closeSubpath();
    p.setBrush(QColor(255, 150, 0));
    p.drawPath(flame);
    QPainterPath inner;
    inner.moveTo(cx - bodyW * 0.2, bodyEnd);
    inner.quadTo(cx - bodyW * 0.12, top + h * 0.86, cx, top + h * 0.93);
    inner.quadTo(cx + bodyW * 0.12, top + h * 0.86, cx + bodyW * 0.2, bodyEnd);
    inner.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 230, 60));
    p.drawPath(inner);
    p.setPen(QPen(kOutline, pen));
    // Fins.
    p.setBrush(QColor(220, 30, 30));
    // The same fin path is mirrored by the sign of side. Fins are drawn before the body so the
    // body covers their inner edges.
    for (int side : {-1, 1}) {
        QPainterPath fin;
        fin.moveTo(cx + side * bodyW * 0.45, bodyTop + (bodyEnd - bodyTop) * 0.55);
        fin.lineTo(cx + side * w * 0.5, bodyEnd + h * 0.04);
        fin.lineTo(cx + side * bodyW * 0.45, bodyEnd);
        fin.closeSubpath();
        p.drawPath(fin);
    }
    // Body and nose.
    p.setBrush(QColor(245, 245, 250));
    p.drawRoundedRect(QRectF(cx - bodyW / 2, bodyTop, bodyW, bodyEnd - bodyTop), bodyW * 0.2, bodyW * 0.2);
    QPainterPath nose;
    // The nose starts one pen width below bodyTop so it overlaps the body's rounded top and leaves
    // no seam.
    nose.moveTo(cx - bodyW / 2, bodyTop + pen);
    nose.quadTo(cx - bodyW * 0.45, top + h * 0.06, cx, top);
    nose.quadTo(cx + bodyW * 0.45, top + h * 0.06, cx + bodyW / 2, bodyTop + pen);
    nose.closeSubpath();
    p.setBrush(QColor(220, 30, 30));
    p.drawPath(nose);
    // Window.
    const double win = bodyW * 0.55;
    p.setBrush(QColor(80, 170, 255));
    p.setPen(QPen(QColor(90, 90, 110), pen * 2));
    p.drawEllipse(QRectF(cx - win / 2, bodyTop + h * 0.08, win, win));
    // Middle fin.
    p.setPen(QPen(kOutline, pen));
    p.setBrush(QColor(220, 30, 30));
    p.drawRect(QRectF(cx - bodyW * 0.07, bodyEnd - h * 0.12, bodyW * 0.14, h * 0.14));
    p.restore();
}

// A row of n small cards in different colours, beside the menu's buttons.
void paintCards(QPainter& p, const QRectF& r, int n) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Maps card position to colour index, so the row starts with rouge and puts noir last.
    const int order[kMaxCards] = {1, 2, 3, 4, 5, 0};
    // The width cap keeps a full row of six cards, each cw plus a quarter-cw gap, inside the
    // rectangle: 6 * 1.25 * cw equals the width at the cap.
    const double ch = r.height() * 0.9, cw = std::min(ch * 0.65, r.width() / (kMaxCards * 1.25));
    const double gap = cw * 0.25;
    for (int i = 0; i < n; ++i) {
        const QRectF card(r.left() + i * (cw + gap) + gap / 2, r.center().y() - ch / 2, cw, ch);
        p.setPen(QPen(kOutline, std::max(1.0, cw / 14)));
        p.setBrush(colourValue(order[i]));
        p.drawRoundedRect(card, cw * 0.12, cw * 0.12);
    }
    p.restore();
}
}  // namespace

void registerPictures() {
    // Each lambda captures its own colour or count by value, so every registered picture keeps the
    // value of its own loop pass. In all, six pencils, one rocket and four card rows (3 to 6) are
    // registered.
    for (int c = 0; c < kColours; ++c) {
        const QColor colour = colourValue(c);
        pim::registerPicture(pencilPicture(c), [colour](QPainter& p, const QRectF& r) { paintPencil(p, r, colour); });
    }
    pim::registerPicture(rocketPicture(), [](QPainter& p, const QRectF& r) { paintRocket(p, r); });
    for (int n = kMinCards; n <= kMaxCards; ++n)
        pim::registerPicture(cardsPicture(n), [n](QPainter& p, const QRectF& r) { paintCards(p, r, n); });
}

// ---- The hidden order ----

int HiddenOrder::expectedColour(int card) const {
    // Scans the pencils for the one aimed at this card. It returns -1 when none is, which can
    // happen only for an order that was not drawn by drawOrder.
    for (int i = 0; i < cards; ++i)
        if (pencilTarget[size_t(i)] == card)
            return pencilColour[size_t(i)];
    return -1;
}

HiddenOrder drawOrder(int cards) {
    HiddenOrder o;
    o.cards = validCardCount(cards);
    for (int i = 0; i < o.cards; ++i) {
        // pim::RndInt is called with the exclusive bound kColours or o.cards, so each colour and
        // target it returns stays inside the table and the cards in play.
        int colour = pim::RndInt(kColours);
        int target = pim::RndInt(o.cards);
        if (i == 0) {
            // For the first pencil only, both values are redrawn together until the target number
            // differs from the colour index.
            while (target == colour) {
                colour = pim::RndInt(kColours);
                target = pim::RndInt(o.cards);
            }
        } else {
            // Looks only at the first i entries, those already filled by earlier pencils.
            const auto earlier = [&](const std::array<int, kMaxCards>& a, int v) {
                return std::find(a.begin(), a.begin() + i, v) != a.begin() + i;
            };
            while (earlier(o.pencilColour, colour))
                colour = pim::RndInt(kColours);
            // The targets come out distinct and in 0..cards-1, with one per pencil, so every card
            // in play ends up expected by exactly one pencil.
            while (earlier(o.pencilTarget, target))
                target = pim::RndInt(o.cards);
        }
        o.pencilColour[size_t(i)] = colour;
        o.pencilTarget[size_t(i)] = target;
    }
    return o;
}

// ---- A game ----

void Game::start(int cards) { start(drawOrder(cards)); }

void Game::start(const HiddenOrder& order) {
    m_order = order;
    // The count is clamped again because a caller-supplied order may carry any value.
    m_order.cards = validCardCount(order.cards);
    m_solved.fill(false);
    // Clearing the history resets each row's result to the default "Abandon".
    m_history.fill(Try{});
    m_chosen = -1;
    m_triesUsed = 0;
    m_rightCount = 0;
    m_lastCard = -1;
    m_lastRight = false;
    m_checking = false;
    // A fresh Game starts with m_over true, so it accepts no input until start() is called.
    m_over = false;
    m_abandoned = false;
}

bool Game::takePencil(int p) {
    if (m_over || m_checking || p < 0 || p >= m_order.cards)
        return false;
    // Taking another pencil simply replaces the one held, and it uses no try.
    m_chosen = p;
    return true;
}

Game::Colouring Game::colourCard(int card) {
    if (m_over || m_checking || m_chosen < 0 || card < 0 || card >= m_order.cards || m_solved[size_t(card)])
        return Colouring::Ignored;
    // The kHistoryRows test keeps the index below 22. Since triesAllowed is at most 21, this test
    // never stops a game before the rules do.
    if (m_triesUsed >= triesAllowed() || m_triesUsed >= kHistoryRows)
        return Colouring::Ignored;
    const int colour = m_order.pencilColour[size_t(m_chosen)];
    Try& t = m_history[size_t(m_triesUsed)];
    // The count is raised before the row is filled, so check() finds this try at m_triesUsed - 1.
    m_triesUsed += 1;
    t.colour = colourName(colour);
    // The card number as the old conversion gave it, with its leading space.
    t.card = QStringLiteral(" sur la carte N° ") + QLatin1Char(' ') + QString::number(card + 1);
    // The row stays "Abandon" unless check() runs, so a game abandoned during the pending check
    // prints this try as abandoned.
    t.result = QStringLiteral("Abandon");
    m_lastCard = card;
    m_lastRight = m_order.expectedColour(card) == colour;
    // Dropping the pencil means each try needs a new takePencil. m_checking then refuses all input
    // until check() runs.
    m_chosen = -1;
    m_checking = true;
    return m_lastRight ? Colouring::Right : Colouring::Wrong;
}

Game::Check Game::check() {
    if (!m_checking || m_over)
        return Check::None;
    m_checking = false;
    m_history[size_t(m_triesUsed - 1)].result = m_lastRight ? QStringLiteral("Bravo") : QStringLiteral("Erreur!");
    if (m_lastRight) {
        m_solved[size_t(m_lastCard)] = true;
        m_rightCount += 1;
        // Winning is tested before the try limit, so a right card on the last allowed try gives
        // Won rather than Over.
        if (m_rightCount == m_order.cards)
            return Check::Won;
    }
    // For example, with 3 cards a wrong sixth try returns Over, while a wrong fifth try returns
    // GoOn.
    return m_triesUsed >= triesAllowed() ? Check::Over : Check::GoOn;
}

void Game::abandon() {
    m_abandoned = true;
    // The abandoned flag is set first. finish() then clears any pending check and pencil, so later
    // calls are refused.
    finish();
}

// ---- After a game ----

SheetData sheetData(const Game& game) {
    SheetData d;
    d.order = game.order();
    d.triesUsed = game.triesUsed();
    // won() compares the right count with the card count, so an abandoned or lost game is never
    // marked won.
    d.won = game.won();
    // Only used rows are copied, in order. The pupil field is left default for the caller to fill.
    for (int i = 0; i < game.triesUsed() && i < kHistoryRows; ++i)
        d.tries.push_back(game.history()[size_t(i)]);
    return d;
}

pim::PrintDocument resultsSheet(const SheetData& d) {
    pim::PrintDocument doc(QStringLiteral("Raisona"));
    // The result of a try in a column of its own, right of the longest "21- blanc sur la carte N°  6".
    pim::ResultsSheet sheet(doc, {1, 32, 29});
    const int cards = validCardCount(d.order.cards);
    sheet.header(d.pupil)
        .blank()
        .line(QStringLiteral("Mathématiques: Raisona"))
        .blank()
        .line(QStringLiteral("Fixer son attention,se concentrer sur une tâche."))
        .line(QStringLiteral("Mettre en oeuvre des stratégies de raisonnement."))
        .line(QStringLiteral("Résoudre un problème."))
        .blank()
        .line(QStringLiteral("Tu dois retrouver l'ordre de rangement des couleurs"))
        .line(QStringLiteral("choisi par l'ordinateur."))
        .line(QStringLiteral("Tu joues avec %1 couleurs.").arg(cards))
        .line(QStringLiteral("Tu disposes de %1 essais.").arg(triesAllowed(cards)));
    sheet.tracking(d.pupil);
    QString order = QStringLiteral("Ordre des cartes à trouver: ");
    for (int c = 0; c < cards; ++c)
        order += colourName(d.order.expectedColour(c)) + QLatin1Char('/');
    sheet.blank().line(order).blank().line(QString(50, QLatin1Char('-')));
    for (size_t i = 0; i < d.tries.size(); ++i) {
        const Try& t = d.tries[i];
        // Tries are numbered from 1. The card text already starts with a space, so it is joined
        // directly to the colour name.
        sheet.row({QStringLiteral("%1- ").arg(i + 1) + t.colour + t.card, t.result});
    }
    sheet.line(QString(50, QLatin1Char('-'))).blank();
    if (d.won) {
        // The bar of a won game is always ten stars, whatever the number of tries.
        sheet.line(QStringLiteral("Tu as réussi en %1 fois.").arg(d.triesUsed)).bar(10, 10);
    } else {
        // This branch covers every game that is not won, whether the tries ran out or the game was
        // abandoned.
        sheet.line(QStringLiteral("Tu as échoué! Dommage! "));
    }
    return doc;
}

QStringList progressionLines() {
    // Fixed text that describes the same steps proposedCardCount applies, one card more for every
    // two successes.
    return {QStringLiteral("Augmentation du nombre de cartes (de 3 à 6) toutes les deux réussites.")};
}

QString versionText() { return QStringLiteral("Version 2004 - 32bits"); }

// The try counts quoted in these lines are the values triesAllowed gives for 3 to 6 cards.
QStringList rulesLines() {
    return {
        QStringLiteral("RAISONA Version 2004 - 32bits"),
        QString(),
        QStringLiteral("COMPETENCES VISEES:"),
        QStringLiteral("Fixer son attention,se concentrer sur une tâche."),
        QStringLiteral("Mettre en oeuvre des stratégies de raisonnement."),
        QStringLiteral("Résoudre un problème."),
        QString(),
        QStringLiteral("Que devez-vous faire?"),
        QStringLiteral("Retrouver l'ordre dans lequel l'ordinateur a rangé les couleurs proposées"),
        QStringLiteral("Chaque couleur n'est utilisée qu'une fois."),
        QString(),
        QStringLiteral("Menu"),
        QStringLiteral("Vous pouvez choisir le nombre de cartes (3 à 6)"),
        QStringLiteral("Cliquez sur l'oreille pour écouter la consigne."),
        QString(),
        QStringLiteral("Comment faire?"),
        QStringLiteral("Prenez un crayon en cliquant dessus, puis cliquez sur une carte pour la colorier."),
        QStringLiteral("Si la couleur n'est pas la bonne, elle est effacée."),
        QStringLiteral("Vous disposez d'un nombre limité d'essais (6, 10, 15 ou 21)"),
        QStringLiteral("La fusée décollera pour récompenser le gagnant."),
    };
}

QStringList aboutLines() {
    return {
        QStringLiteral("Raisona Version 2004 - 32bits pour Windows"),
        QString(),
        QStringLiteral("Pimelo — logiciels éducatifs pour l'école maternelle"),
        QStringLiteral("et le début de l'école élémentaire"),
    };
}

}  // namespace raisona
