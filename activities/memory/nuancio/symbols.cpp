/*
 * Draws the symbol pictures from their numbers. Numbers 1–32 give eight shapes in four colours,
 * 121–136 give squares of two colours, and 141–151 give eleven outlines in one blue; other numbers
 * draw nothing. loadSymbol reads the bitmap files of the install folder instead and caches them by
 * path. registerPictures records the two faces and six drawn symbols under the names that the menu
 * and game windows show.
 */
#include "symbols.h"

#include "appstate.h"
#include "pictures/catalogue.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace nuancio {

namespace {
const QColor kRed(220, 30, 30), kBlue(30, 80, 220), kYellow(250, 210, 0), kGreen(20, 160, 40),
    kPurple(140, 40, 170), kShapeBlue(20, 40, 140);

const pim::ShapeKind kShapes[8] = {pim::ShapeKind::Circle, pim::ShapeKind::Square,  pim::ShapeKind::Triangle,
                                   pim::ShapeKind::Star,   pim::ShapeKind::Heart,   pim::ShapeKind::Diamond,
                                   pim::ShapeKind::Cross,  pim::ShapeKind::Moon};

// Vertices lie on the circle inscribed in the smaller side, starting at angle turn; a turn of 0
// puts the first vertex at the middle of the right edge.
QPolygonF regular(const QRectF& r, int sides, double turn) {
    QPolygonF poly;
    const QPointF c = r.center();
    const double radius = std::min(r.width(), r.height()) / 2;
    for (int i = 0; i < sides; ++i) {
        const double a = turn + 2 * M_PI * i / sides;
        poly << QPointF(c.x() + radius * std::cos(a), c.y() + radius * std::sin(a));
    }
    return poly;
}

// A plus sign as one outline (a cross of two bars would leave its middle hollow).
void drawPlus(QPainter& p, const QRectF& r0, const QColor& fill) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // An 8% margin of the smaller side, then thirds: the plus is the middle third in each
    // direction, drawn as one twelve-point outline.
    const double m = std::min(r0.width(), r0.height()) * 0.08;
    const QRectF r = r0.adjusted(m, m, -m, -m);
    const double t = r.width() / 3, u = r.height() / 3;
    const double x0 = r.left(), x1 = x0 + t, x2 = x0 + 2 * t, x3 = r.right();
    const double y0 = r.top(), y1 = y0 + u, y2 = y0 + 2 * u, y3 = r.bottom();
    const QPolygonF plus{{x1, y0}, {x2, y0}, {x2, y1}, {x3, y1}, {x3, y2}, {x2, y2},
                         {x2, y3}, {x1, y3}, {x1, y2}, {x0, y2}, {x0, y1}, {x1, y1}};
    p.setPen(QPen(fill.darker(170), std::max(1.0, r.width() / 30)));
    p.setBrush(fill);
    p.drawPolygon(plus);
    p.restore();
}

// One shape of the eight of the catalogue, the plus drawn here.
void drawKindShape(QPainter& p, const QRectF& r, int k, const QColor& fill) {
    // k indexes kShapes, so callers keep it within 0–7.
    if (kShapes[k] == pim::ShapeKind::Cross)
        drawPlus(p, r, fill);
    else
        pim::drawShape(p, r, kShapes[k], fill);
}

// The shapes set: one colour, eleven outlines.
void drawOutlineShape(QPainter& p, const QRectF& r0, int k) {
    if (k < 8) {
        drawKindShape(p, r0, k, kShapeBlue);
        return;
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double m = std::min(r0.width(), r0.height()) * 0.08;
    const QRectF r = r0.adjusted(m, m, -m, -m);
    p.setPen(QPen(kShapeBlue.darker(170), std::max(1.0, r.width() / 30)));
    p.setBrush(kShapeBlue);
    switch (k) {
    case 8:   // hexagon
        p.drawPolygon(regular(r, 6, 0));
        break;
    case 9:   // a long rectangle
        // Trimming a quarter of the height at top and bottom leaves a band half as tall as it is
        // wide.
        p.drawRect(r.adjusted(0, r.height() * 0.25, 0, -r.height() * 0.25));
        break;
    default: {   // a half disc
        QPainterPath half;
        // The disc is moved down by a quarter of the height, and only its upper half is drawn, so
        // the shape spans from 25% to 75% of the height and sits centred.
        const QRectF disc = r.adjusted(0, r.height() * 0.25, 0, r.height() * 0.25);
        half.moveTo(disc.center());
        half.arcTo(disc, 0, 180);
        half.closeSubpath();
        p.drawPath(half);
        break;
    }
    }
    p.restore();
}

// The colours set: a square of two colours, top and bottom.
void drawColourPair(QPainter& p, const QRectF& r0, int k) {
    const QColor palette[5] = {kRed, kBlue, kYellow, kGreen, kPurple};
    // Ordered pairs of different colours are counted until index k: k 0 gives red over blue, and k
    // 5 gives blue over yellow, because k 4 is blue over red.
    int index = 0, top = 0, bottom = 1;
    for (int a = 0; a < 5; ++a)
        for (int b = 0; b < 5; ++b) {
            if (a == b)
                continue;
            if (index++ == k) {
                top = a;
                bottom = b;
            }
        }
    p.save();
    const double m = std::min(r0.width(), r0.height()) * 0.1;
    const QRectF r = r0.adjusted(m, m, -m, -m);
    const QRectF upper(r.left(), r.top(), r.width(), r.height() / 2);
    const QRectF lower(r.left(), r.center().y(), r.width(), r.height() / 2);
    p.fillRect(upper, palette[top]);
    p.fillRect(lower, palette[bottom]);
    p.setPen(QPen(Qt::black, std::max(1.0, r.width() / 40)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    p.restore();
}
}  // namespace

bool drawSymbol(QPainter& p, const QRectF& r, int n) {
    // Shape is (n − 1) / 4 and colour (n − 1) % 4: n 14 gives shape 3 (star) in blue, and n 23
    // gives shape 5 (diamond) in yellow.
    if (n >= 1 && n <= 32) {
        const QColor colours[4] = {kRed, kBlue, kYellow, kGreen};
        p.fillRect(r, Qt::white);
        drawKindShape(p, r, (n - 1) / 4, colours[(n - 1) % 4]);
        return true;
    }
    if (n >= 121 && n <= 136) {
        p.fillRect(r, Qt::white);
        drawColourPair(p, r, n - 121);
        return true;
    }
    // n 141–148 reuse the eight catalogue shapes in one blue, for example n 143 gives a triangle;
    // 149, 150 and 151 give the hexagon, the long rectangle and the half disc.
    if (n >= 141 && n <= 151) {
        p.fillRect(r, Qt::white);
        drawOutlineShape(p, r, n - 141);
        return true;
    }
    return false;
}

// The image is filled white first, so a number outside the drawn ranges gives a plain white image.
QImage symbolImage(int n, QSize size) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    drawSymbol(p, QRectF(QPointF(0, 0), QSizeF(size)), n);
    return img;
}

QString symbolFile(int n) { return QStringLiteral("dessins/%1.bmp").arg(n); }

namespace {
QHash<QString, QImage>& cache() {
    static QHash<QString, QImage> c;
    return c;
}
}  // namespace

// Failed loads are cached too, as null images, so a missing file is not read again until
// clearSymbolCache empties the cache.
QImage loadSymbol(int n) {
    const QString path = pim::app().installPath(symbolFile(n));
    auto it = cache().find(path);
    if (it != cache().end())
        return *it;
    QImage img;
    if (!img.load(path))
        img = QImage();
    cache().insert(path, img);
    return img;
}

void clearSymbolCache() { cache().clear(); }

QString okPicture() { return QStringLiteral("nuancio:ok"); }
QString foPicture() { return QStringLiteral("nuancio:fo"); }

// The six symbols match the menu's icon and sample numbers, which are drawn by drawSymbol rather
// than read from files.
void registerPictures() {
    pim::registerPicture(okPicture(), [](QPainter& p, const QRectF& r) { pim::drawFace(p, r, pim::FaceMood::Happy); });
    pim::registerPicture(foPicture(), [](QPainter& p, const QRectF& r) { pim::drawFace(p, r, pim::FaceMood::Waiting); });
    for (int n : {1, 14, 23, 121, 128, 143})
        pim::registerPicture(QStringLiteral("nuancio:symbole:%1").arg(n),
                             [n](QPainter& p, const QRectF& r) { drawSymbol(p, r, n); });
}

}  // namespace nuancio
