/*
 * Draws the suite's pictures by name into a painter or a cached pixmap. paintNamed resolves a name
 * in a fixed order: painted objects, then "emoji:" text, then named emoji, then the registry of
 * painted pictures, which programs can extend through registerPicture. Emoji are rendered once at
 * the font's own size into a cached pixmap and scaled down; other pictures are painted as paths
 * scaled to the target rectangle. An unknown name draws a question mark, and picture() caches the
 * result per name and size.
 */
#include "catalogue.h"

#include <QFontDatabase>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QtMath>

namespace pim {

namespace {

// Declared here and defined further down, beside the other lookup tables that paintNamed uses.
QHash<QString, PicturePainter>& registry();

// The first of the three families that is installed, looked up once and kept for the process;
// empty when none is installed, in which case drawEmoji draws the question mark instead.
QString emojiFamily() {
    static const QString family = [] {
        for (const char* f : {"Noto Color Emoji", "Segoe UI Emoji", "Apple Color Emoji"})
            if (QFontDatabase::families().contains(QString::fromLatin1(f)))
                return QString::fromLatin1(f);
        return QString();
    }();
    return family;
}

// Objects by name: the emoji that draws them.
const QHash<QString, QString>& emojiNames() {
    static const QHash<QString, QString> names = {
        {QStringLiteral("telephone"), QStringLiteral("☎️")},
        {QStringLiteral("banane"), QStringLiteral("🍌")},
        {QStringLiteral("feu_rouge"), QStringLiteral("🚦")},
        {QStringLiteral("coeur"), QStringLiteral("❤️")},
        {QStringLiteral("fusee"), QStringLiteral("🚀")},
        {QStringLiteral("avion"), QStringLiteral("✈️")},
        {QStringLiteral("reveil"), QStringLiteral("⏰")},
        {QStringLiteral("sapin"), QStringLiteral("🎄")},
        {QStringLiteral("cle"), QStringLiteral("🔑")},
        {QStringLiteral("oreille"), QStringLiteral("👂")},
        {QStringLiteral("crayon"), QStringLiteral("✏️")},
        {QStringLiteral("maison"), QStringLiteral("🏠")},
        {QStringLiteral("etoile"), QStringLiteral("⭐")},
        {QStringLiteral("trophee"), QStringLiteral("🏆")},
        {QStringLiteral("cadeau"), QStringLiteral("🎁")},
        {QStringLiteral("ballon_baudruche"), QStringLiteral("🎈")},
        {QStringLiteral("livre"), QStringLiteral("📖")},
        {QStringLiteral("ecole"), QStringLiteral("🏫")},
    };
    return names;
}

// Pen width is a thirtieth of the width, at least 1; the glyph is 60% of the height, at least 6
// pixels.
void drawQuestionMark(QPainter& p, const QRectF& r) {
    p.save();
    p.setPen(QPen(Qt::darkGray, std::max(1.0, r.width() / 30)));
    p.setBrush(QColor(240, 240, 240));
    p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 6, 6);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(std::max(6, int(r.height() * 0.6)));
    f.setBold(true);
    p.setFont(f);
    p.drawText(r, Qt::AlignCenter, QStringLiteral("?"));
    p.restore();
}

// Builds 2×points vertices alternating between radius R and R×innerRatio, starting straight up at
// −π/2 and stepping π/points. For 5 points that gives ten vertices 36° apart.
QPainterPath starPath(const QRectF& r, int points, double innerRatio) {
    QPainterPath path;
    const QPointF c = r.center();
    const double R = std::min(r.width(), r.height()) / 2;
    for (int i = 0; i < points * 2; ++i) {
        const double a = -M_PI / 2 + i * M_PI / points;
        const double rad = (i % 2 == 0) ? R : R * innerRatio;
        const QPointF pt(c.x() + rad * std::cos(a), c.y() + rad * std::sin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

// Two cubic curves run from a point near the bottom to a dip at 28% of the height and back. Some
// control points lie outside r, so the lobes may reach slightly beyond it.
QPainterPath heartPath(const QRectF& r) {
    QPainterPath path;
    const double w = r.width(), h = r.height();
    const double x = r.x(), y = r.y();
    path.moveTo(x + w / 2, y + h * 0.95);
    path.cubicTo(x - w * 0.1, y + h * 0.55, x + w * 0.05, y - h * 0.05, x + w / 2, y + h * 0.28);
    path.cubicTo(x + w * 0.95, y - h * 0.05, x + w * 1.1, y + h * 0.55, x + w / 2, y + h * 0.95);
    return path;
}

}  // namespace

void drawEmoji(QPainter& p, const QString& text, const QRectF& rect) {
    const QString family = emojiFamily();
    if (family.isEmpty()) {
        drawQuestionMark(p, rect);
        return;
    }
    // Colour emoji fonts are bitmap fonts: render at their native size, then scale as a pixmap.
    const int native = 109;
    const QString key = QStringLiteral("pim-emoji:") + text;
    QPixmap big;
    if (!QPixmapCache::find(key, &big)) {
        // The pixmap is 137 by 137 pixels, larger than the font's pixel size, and the text is
        // centred in it.
        big = QPixmap(native + 28, native + 28);
        big.fill(Qt::transparent);
        QPainter q(&big);
        QFont f(family);
        f.setPixelSize(native);
        q.setFont(f);
        q.drawText(big.rect(), Qt::AlignCenter, text);
        q.end();
        QPixmapCache::insert(key, big);
    }
    // Scaled to fit rect while keeping its shape, then centred, so a wide rect gets a square
    // picture in its middle.
    const QSizeF s = QSizeF(big.size()).scaled(rect.size(), Qt::KeepAspectRatio);
    const QRectF target(rect.center() - QPointF(s.width() / 2, s.height() / 2), s);
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(target, big, QRectF(big.rect()));
    p.restore();
}

void drawFace(QPainter& p, const QRectF& r, FaceMood mood, const QColor& skin) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double w = r.width(), h = r.height();
    // The head is inset by 6% of each side.
    const QRectF head = r.adjusted(w * 0.06, h * 0.06, -w * 0.06, -h * 0.06);
    p.setPen(QPen(QColor(90, 60, 30), std::max(1.0, w / 40)));
    p.setBrush(skin);
    p.drawEllipse(head);
    // eyes
    p.setBrush(Qt::black);
    p.setPen(Qt::NoPen);
    const double ew = w * 0.09, eh = h * 0.12;
    p.drawEllipse(QRectF(r.x() + w * 0.32 - ew / 2, r.y() + h * 0.36, ew, eh));
    p.drawEllipse(QRectF(r.x() + w * 0.68 - ew / 2, r.y() + h * 0.36, ew, eh));
    // cheeks
    if (mood == FaceMood::Happy) {
        p.setBrush(QColor(255, 150, 150, 160));
        // Cheeks are drawn only for the happy mood, before the mouth so the mouth lies over them.
        p.drawEllipse(QRectF(r.x() + w * 0.18, r.y() + h * 0.55, w * 0.14, h * 0.09));
        p.drawEllipse(QRectF(r.x() + w * 0.68, r.y() + h * 0.55, w * 0.14, h * 0.09));
    }
    // mouth
    QPen mouth(QColor(150, 30, 30), std::max(1.5, w / 18), Qt::SolidLine, Qt::RoundCap);
    p.setPen(mouth);
    p.setBrush(Qt::NoBrush);
    const QRectF m(r.x() + w * 0.3, r.y() + h * 0.5, w * 0.4, h * 0.25);
    switch (mood) {
    case FaceMood::Happy:
        // Angles are in sixteenths of a degree; the happy mouth sweeps 140° from 200°, the lower
        // part of the ellipse, so it curves up at the ends.
        p.drawArc(m, 200 * 16, 140 * 16);
        break;
    case FaceMood::Sad:
        // The sad mouth uses the upper part of the ellipse, from 20° over 140°, moved down by 17%
        // of the height so it stays under the eyes.
        p.drawArc(m.translated(0, h * 0.17), 20 * 16, 140 * 16);
        break;
    case FaceMood::Waiting:
        p.drawLine(QPointF(m.left() + w * 0.04, r.y() + h * 0.7), QPointF(m.right() - w * 0.04, r.y() + h * 0.7));
        break;
    }
    p.restore();
}

void drawShape(QPainter& p, const QRectF& r0, ShapeKind kind, const QColor& fill) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The margin is 8% of the shorter side, so every shape keeps room for its outline.
    const double m = std::min(r0.width(), r0.height()) * 0.08;
    const QRectF r = r0.adjusted(m, m, -m, -m);
    p.setPen(QPen(fill.darker(170), std::max(1.0, r.width() / 30)));
    p.setBrush(fill);
    switch (kind) {
    case ShapeKind::Circle:
        p.drawEllipse(r);
        break;
    case ShapeKind::Square:
        p.drawRect(r);
        break;
    case ShapeKind::Triangle: {
        QPolygonF t{QPointF(r.center().x(), r.top()), r.bottomRight(), r.bottomLeft()};
        p.drawPolygon(t);
        break;
    }
    case ShapeKind::Star:
        p.drawPath(starPath(r, 5, 0.45));
        break;
    case ShapeKind::Heart:
        p.drawPath(heartPath(r));
        break;
    case ShapeKind::Diamond: {
        QPolygonF d{QPointF(r.center().x(), r.top()), QPointF(r.right(), r.center().y()),
                    QPointF(r.center().x(), r.bottom()), QPointF(r.left(), r.center().y())};
        p.drawPolygon(d);
        break;
    }
    case ShapeKind::Cross: {
        // Both bars are a third of the width thick; simplified() merges them so no outline shows
        // where they cross.
        const double t = r.width() / 3;
        QPainterPath c;
        c.addRect(QRectF(r.left() + t, r.top(), t, r.height()));
        c.addRect(QRectF(r.left(), r.top() + t, r.width(), t));
        p.drawPath(c.simplified());
        break;
    }
    case ShapeKind::Moon: {
        QPainterPath a, b;
        a.addEllipse(r);
        // The crescent is the circle minus a copy moved right by 35% and up by 10%.
        b.addEllipse(r.translated(r.width() * 0.35, -r.height() * 0.1));
        p.drawPath(a.subtracted(b));
        break;
    }
    }
    p.restore();
}

void drawBalloon(QPainter& p, const QRectF& r, const QColor& fill) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(fill.darker(160), std::max(1.0, r.width() / 40)));
    p.setBrush(fill);
    // The body takes the top 90% of r; the knot triangle fills the rest down to the bottom edge,
    // and a translucent white ellipse gives the highlight.
    const QRectF body(r.x(), r.y(), r.width(), r.height() * 0.9);
    p.drawEllipse(body);
    QPolygonF knot{QPointF(body.center().x(), body.bottom() - 1), QPointF(body.center().x() - r.width() * 0.06, r.bottom()),
                   QPointF(body.center().x() + r.width() * 0.06, r.bottom())};
    p.drawPolygon(knot);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 110));
    p.drawEllipse(QRectF(body.x() + body.width() * 0.22, body.y() + body.height() * 0.15, body.width() * 0.2,
                         body.height() * 0.25));
    p.restore();
}

namespace {
QHash<QString, PicturePainter>& registry() {
    static QHash<QString, PicturePainter> r = [] {
        QHash<QString, PicturePainter> h;
        // Draws nothing, but as a known name it gives an empty picture rather than a question
        // mark.
        h.insert(QStringLiteral("vide"), [](QPainter&, const QRectF&) {});
        h.insert(QStringLiteral("visage:attente"), [](QPainter& p, const QRectF& r) { drawFace(p, r, FaceMood::Waiting); });
        h.insert(QStringLiteral("visage:content"), [](QPainter& p, const QRectF& r) { drawFace(p, r, FaceMood::Happy); });
        h.insert(QStringLiteral("visage:triste"), [](QPainter& p, const QRectF& r) { drawFace(p, r, FaceMood::Sad); });
        h.insert(QStringLiteral("logo"), [](QPainter& p, const QRectF& r) {
            p.save();
            p.setRenderHint(QPainter::Antialiasing);
            const QColor colours[] = {QColor(230, 50, 50), QColor(250, 190, 20), QColor(40, 170, 80), QColor(40, 110, 220)};
            // Each circle's diameter d is the shorter side over 2.2; centres sit half a diameter
            // from the middle on both axes, so neighbouring circles touch.
            const double d = std::min(r.width(), r.height()) / 2.2;
            const QPointF c = r.center();
            const QPointF offs[] = {{-0.5, -0.5}, {0.5, -0.5}, {-0.5, 0.5}, {0.5, 0.5}};
            for (int i = 0; i < 4; ++i) {
                p.setPen(Qt::NoPen);
                p.setBrush(colours[i]);
                p.drawEllipse(QRectF(c.x() + offs[i].x() * d - d / 2, c.y() + offs[i].y() * d - d / 2, d, d));
            }
            p.setPen(Qt::white);
            QFont f(QStringLiteral("DejaVu Sans"));
            f.setBold(true);
            f.setPixelSize(std::max(6, int(d * 0.7)));
            p.setFont(f);
            p.drawText(r, Qt::AlignCenter, QStringLiteral("P"));
            p.restore();
        });
        h.insert(QStringLiteral("marque"), [](QPainter& p, const QRectF& r) {   // correction mark
            p.save();
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(QColor(220, 0, 0), std::max(2.0, r.width() / 8), Qt::SolidLine, Qt::RoundCap));
            // Two strokes corner to corner, inset by 20% of each side, with a pen at least 2
            // pixels and an eighth of the width.
            p.drawLine(r.topLeft() + QPointF(r.width() * 0.2, r.height() * 0.2), r.bottomRight() - QPointF(r.width() * 0.2, r.height() * 0.2));
            p.drawLine(QPointF(r.right() - r.width() * 0.2, r.top() + r.height() * 0.2), QPointF(r.left() + r.width() * 0.2, r.bottom() - r.height() * 0.2));
            p.restore();
        });
        return h;
    }();
    return r;
}

// A cloud a child sees on any ground, white and pale ones included: blue-grey puffs with a dark edge.
void drawCloud(QPainter& p, const QRectF& r) {
    const double w = r.width(), h = r.height();
    const QRectF box(r.x() + w * 0.05, r.y() + h * 0.22, w * 0.9, h * 0.56);
    QPainterPath cloud;
    cloud.addEllipse(QRectF(box.x(), box.y() + box.height() * 0.35, box.width() * 0.42, box.height() * 0.62));
    cloud.addEllipse(QRectF(box.x() + box.width() * 0.2, box.y() + box.height() * 0.05, box.width() * 0.42,
                            box.height() * 0.8));
    cloud.addEllipse(QRectF(box.x() + box.width() * 0.45, box.y(), box.width() * 0.38, box.height() * 0.75));
    cloud.addEllipse(QRectF(box.x() + box.width() * 0.6, box.y() + box.height() * 0.3, box.width() * 0.4,
                            box.height() * 0.66));
    cloud.addRoundedRect(QRectF(box.x() + box.width() * 0.15, box.y() + box.height() * 0.5, box.width() * 0.7,
                                box.height() * 0.5),
                         box.height() * 0.2, box.height() * 0.2);
    cloud.setFillRule(Qt::WindingFill);   // one outline round the puffs, no edge inside
    cloud = cloud.simplified();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(45, 65, 100), std::max(1.5, w / 22), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0, QColor(175, 200, 235));
    g.setColorAt(1, QColor(120, 145, 190));
    p.setBrush(g);
    p.drawPath(cloud);
    p.restore();
}

// Objects painted rather than taken from the emoji font, where the emoji would not read as the
// object (a single car for "cars", a white cloud lost on a white ground).
const QHash<QString, PicturePainter>& paintedObjects() {
    static const QHash<QString, PicturePainter> painted = {
        {QStringLiteral("nuage"), drawCloud},
        {QStringLiteral("voitures"),
         [](QPainter& p, const QRectF& r) {
             const double w = r.width(), h = r.height();
             // Each car takes 72% of the rect and the rects reach 2% outside r, so the two overlap
             // diagonally and fill it.
             drawEmoji(p, QStringLiteral("🚙"), QRectF(r.x() + w * 0.3, r.y() - h * 0.02, w * 0.72, h * 0.72));
             drawEmoji(p, QStringLiteral("🚗"), QRectF(r.x() - w * 0.02, r.y() + h * 0.3, w * 0.72, h * 0.72));
         }},
    };
    return painted;
}

// The lookup order decides which drawing wins for a name: a name that is a painted object or named
// emoji is never drawn from the registry, even if registered there too.
bool paintNamed(QPainter& p, const QString& name, const QRectF& rect) {
    if (auto it = paintedObjects().constFind(name); it != paintedObjects().constEnd()) {
        (*it)(p, rect);
        return true;
    }
    if (name.startsWith(QLatin1String("emoji:"))) {
        // Everything after the six-character prefix is drawn as text, so "emoji:🍌" draws the
        // banana.
        drawEmoji(p, name.mid(6), rect);
        return true;
    }
    if (auto it = emojiNames().constFind(name); it != emojiNames().constEnd()) {
        drawEmoji(p, *it, rect);
        return true;
    }
    if (auto it = registry().constFind(name); it != registry().constEnd()) {
        (*it)(p, rect);
        return true;
    }
    return false;
}
}  // namespace

// A name already in the registry is replaced by the new painter.
void registerPicture(const QString& name, PicturePainter painter) { registry().insert(name, std::move(painter)); }

bool hasPicture(const QString& name) {
    // Checks the same tables as paintNamed, so it is true exactly when drawPicture would not fall
    // back to the question mark.
    return name.startsWith(QLatin1String("emoji:")) || emojiNames().contains(name) || registry().contains(name) ||
           paintedObjects().contains(name);
}

bool drawPicture(QPainter& p, const QString& name, const QRectF& rect) {
    if (paintNamed(p, name, rect))
        return true;
    drawQuestionMark(p, rect);
    return false;
}

QPixmap picture(const QString& name, QSize size) {
    // A zero or negative size gives a null pixmap, and nothing is cached.
    if (size.isEmpty())
        return {};
    // The key holds the name and both dimensions, so each size is painted once; an unknown name's
    // question mark is cached too.
    const QString key = QStringLiteral("pim:%1:%2x%3").arg(name).arg(size.width()).arg(size.height());
    QPixmap pm;
    if (QPixmapCache::find(key, &pm))
        return pm;
    pm = QPixmap(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    drawPicture(p, name, QRectF(QPointF(0, 0), QSizeF(size)));
    p.end();
    QPixmapCache::insert(key, pm);
    return pm;
}

}  // namespace pim
