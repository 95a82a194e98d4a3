/*
 * Paints Carabo's pictures on demand: registerPictures registers a painter under each bank name
 * and under the cross and illustration names. drawItem maps a bank index to its family: 0–19
 * drawings, 20–33 colour discs, 34–57 shapes (six shapes × four colours), 58–77 tilings, 78–91
 * arrows and 92–109 numbers 1 to 18. The game window asks only for names through bankPicture,
 * crossPicture and illustrationPicture, and the catalogue calls the matching painter with the
 * target rectangle.
 */
#include "pictures.h"

#include "game.h"
#include "pictures/catalogue.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace carabo {

namespace {

// Drawings: objects every child names at once.
const char* const kDrawings[20] = {"🍎", "🐱", "🐶", "🚗", "🏠", "⭐", "🌸", "🎈", "🐟", "✈️",
                                   "🍌", "🐰", "☂️", "🚲", "🌞", "🦋", "🍓", "🐘", "⚽", "🔑"};

// Colours: fourteen that a child tells apart.
const QColor kColours[14] = {QColor(230, 0, 0),    QColor(255, 140, 0),  QColor(255, 225, 0),  QColor(120, 220, 60),
                             QColor(0, 120, 40),   QColor(0, 200, 200),  QColor(110, 170, 255), QColor(0, 0, 170),
                             QColor(140, 40, 190), QColor(255, 120, 200), QColor(130, 75, 20),  QColor(0, 0, 0),
                             QColor(150, 150, 150), QColor(255, 255, 255)};

const QColor kShapeColours[4] = {QColor(230, 0, 0), QColor(0, 70, 230), QColor(0, 160, 40), QColor(255, 210, 0)};
// Shape item k uses kShapes[(k − 34) / 4] in kShapeColours[(k − 34) % 4]; for example, k = 41
// gives Square in the fourth colour.
const pim::ShapeKind kShapes[6] = {pim::ShapeKind::Circle, pim::ShapeKind::Square, pim::ShapeKind::Triangle,
                                   pim::ShapeKind::Star,   pim::ShapeKind::Heart,  pim::ShapeKind::Diamond};

// Shrinks r by fraction f on each side; f = 0.1 on a 100-wide box leaves a disc 80 wide.
QRectF inset(const QRectF& r, double f) { return r.adjusted(r.width() * f, r.height() * f, -r.width() * f, -r.height() * f); }

void drawColour(QPainter& p, const QRectF& r, int i) {
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF disc = inset(r, 0.1);
    if (kColours[i] == QColor(255, 255, 255)) {
        // White on a white box: a white ball, shaded towards a grey rim inside a thick dark edge, so
        // that it never reads as an empty ring.
        QRadialGradient shade(disc.center() - QPointF(disc.width() * 0.15, disc.height() * 0.15), disc.width() * 0.6);
        shade.setColorAt(0.0, Qt::white);
        shade.setColorAt(0.5, QColor(238, 238, 238));
        shade.setColorAt(1.0, QColor(170, 170, 170));
        p.setPen(QPen(QColor(70, 70, 70), std::max(2.0, r.width() / 18)));
        p.setBrush(shade);
        p.drawEllipse(disc);
        return;
    }
    // The edge grows with the box, at r.width() / 32, and is never under 1 pixel.
    p.setPen(QPen(Qt::black, std::max(1.0, r.width() / 32)));
    p.setBrush(kColours[i]);
    p.drawEllipse(disc);
}

// Tilings: a square of 2 × 2 tiles in four colours; every item its own arrangement.
void drawTiling(QPainter& p, const QRectF& r, int i) {
    const QColor c[4] = {QColor(230, 0, 0), QColor(0, 70, 230), QColor(255, 210, 0), QColor(0, 160, 40)};
    // Twenty codes of four tiles, all different, none of one colour only.
    static const int codes[20] = {0x1B, 0xE4, 0x4E, 0xB1, 0x27, 0xD8, 0x72, 0x8D, 0x36, 0xC9,
                                  0x63, 0x9C, 0x11, 0x44, 0x22, 0x88, 0x05, 0x50, 0x0A, 0xA0};
    const QRectF q = inset(r, 0.06);
    const double w = q.width() / 2, h = q.height() / 2;
    p.setPen(QPen(Qt::black, std::max(1.0, r.width() / 40)));
    for (int t = 0; t < 4; ++t) {
        // Tile t takes its colour from bits 2t and 2t + 1 of the item's code and sits at column t
        // % 2, row t / 2.
        p.setBrush(c[(codes[i] >> (2 * t)) & 3]);
        p.drawRect(QRectF(q.left() + w * (t % 2), q.top() + h * (t / 2), w, h));
    }
}

// Arrows: eight directions in blue, then six thick red ones.
void drawArrow(QPainter& p, const QRectF& r, int i) {
    const bool red = i >= 8;
    const int redAngles[6] = {0, 90, 180, 270, 45, 225};
    // Blue arrows i = 0 to 7 turn in steps of 45°; red ones take their angle from redAngles[i −
    // 8].
    const double angle = red ? redAngles[i - 8] : 45.0 * i;   // 0 up, clockwise
    p.setRenderHint(QPainter::Antialiasing);
    p.save();
    p.translate(r.center());
    p.rotate(angle);
    const double u = r.width() / 32.0;
    const double shaft = red ? 4 * u : 2.5 * u;
    // The arrow is drawn pointing up around the centre, in units of u = width / 32: head from −13u
    // to −3u, half-width 9u, and a shaft down to 13u whose half-width is 4u for red and 2.5u for
    // blue.
    QPainterPath path;
    path.moveTo(0, -13 * u);
    path.lineTo(9 * u, -3 * u);
    path.lineTo(shaft, -3 * u);
    path.lineTo(shaft, 13 * u);
    path.lineTo(-shaft, 13 * u);
    path.lineTo(-shaft, -3 * u);
    path.lineTo(-9 * u, -3 * u);
    path.closeSubpath();
    p.setPen(QPen(Qt::black, std::max(1.0, u)));
    p.setBrush(red ? QColor(220, 0, 0) : QColor(0, 60, 220));
    p.drawPath(path);
    p.restore();
}

void drawNumber(QPainter& p, const QRectF& r, int n) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    // Two-digit numbers (10 to 18) use 0.62 of the height instead of 0.78 so that they fit; the
    // size is never under 8 pixels.
    f.setPixelSize(std::max(8, int(r.height() * (n >= 10 ? 0.62 : 0.78))));
    p.setFont(f);
    p.setPen(QColor(0, 0, 140));
    p.drawText(r, Qt::AlignCenter, QString::number(n));
}

void drawItem(QPainter& p, const QRectF& r, int k) {
    if (k < 20)
        pim::drawEmoji(p, QString::fromUtf8(kDrawings[k]), inset(r, 0.06));
    else if (k < 34)
        drawColour(p, r, k - 20);
    else if (k < 58)
        pim::drawShape(p, inset(r, 0.08), kShapes[(k - 34) / 4], kShapeColours[(k - 34) % 4]);
    else if (k < 78)
        drawTiling(p, r, k - 58);
    else if (k < 92)
        drawArrow(p, r, k - 78);
    else
        drawNumber(p, r, k - 92 + 1);
}

void drawCross(QPainter& p, const QRectF& r) {
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF q = inset(r, 0.15);
    // The stroke is a seventh of the width, at least 3 pixels, with round caps at the ends of both
    // diagonals.
    p.setPen(QPen(QColor(220, 0, 0), std::max(3.0, r.width() / 7), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(q.topLeft(), q.bottomRight());
    p.drawLine(q.topRight(), q.bottomLeft());
}

// The illustration: a sunny landscape with a house, a tree and the sun.
void drawIllustration(QPainter& p, const QRectF& r) {
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(r, QColor(140, 200, 255));
    // Sky over the whole box, then grass over its lower 38%.
    p.fillRect(QRectF(r.left(), r.top() + r.height() * 0.62, r.width(), r.height() * 0.38), QColor(90, 190, 70));
    const double w = r.width(), h = r.height();
    pim::drawEmoji(p, QStringLiteral("🌞"), QRectF(r.left() + w * 0.05, r.top() + h * 0.05, w * 0.3, h * 0.3));
    pim::drawEmoji(p, QStringLiteral("🏠"), QRectF(r.left() + w * 0.5, r.top() + h * 0.35, w * 0.42, h * 0.42));
    pim::drawEmoji(p, QStringLiteral("🌳"), QRectF(r.left() + w * 0.08, r.top() + h * 0.42, w * 0.34, h * 0.4));
    pim::drawEmoji(p, QString::fromUtf8("🦋"), QRectF(r.left() + w * 0.55, r.top() + h * 0.06, w * 0.2, h * 0.2));
}

}  // namespace

// An out-of-range k names the nearest end item: −1 gives item 0, and 200 gives item 109.
QString bankPicture(int k) { return QStringLiteral("carabo:%1").arg(std::clamp(k, 0, kBankSize - 1)); }
QString crossPicture() { return QStringLiteral("carabo:croix"); }
QString illustrationPicture() { return QStringLiteral("carabo:illustration"); }

void registerPictures() {
    for (int k = 0; k < kBankSize; ++k)
        pim::registerPicture(bankPicture(k), [k](QPainter& p, const QRectF& r) { drawItem(p, r, k); });
    pim::registerPicture(crossPicture(), drawCross);
    pim::registerPicture(illustrationPicture(), drawIllustration);
}

}  // namespace carabo
