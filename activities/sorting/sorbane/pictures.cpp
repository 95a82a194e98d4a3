// Sorbane's pictures: the bank of 40 (drawings, mosaics of shapes and colours, orientation, rounds and
// squares), the workshop's icons and the empty model place.
#include "game.h"

#include "pictures/catalogue.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace sorbane {

// Names outside 0..kBankSize-1 map to the empty place, which callers use with -1. Index 12 gives
// "sorbane:12". The four groups start at 0, 10, 20 and 30.
QString bankPicture(int index) {
    if (index < 0 || index >= kBankSize)
        return QStringLiteral("sorbane:vide");
    return QStringLiteral("sorbane:%1").arg(index);
}

namespace {

// Draws a block arrow around the rectangle's centre, pointing right at 0 degrees, with its tip at
// (s, 0). s is 85% of half the shorter side, and the pen width scales with s but is never below 1.
void drawArrow(QPainter& p, const QRectF& r, double degrees) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(r.center());
    p.rotate(degrees);
    const double s = std::min(r.width(), r.height()) / 2 * 0.85;
    QPainterPath path;
    path.moveTo(-s, -s * 0.22);
    path.lineTo(s * 0.15, -s * 0.22);
    path.lineTo(s * 0.15, -s * 0.6);
    path.lineTo(s, 0);
    path.lineTo(s * 0.15, s * 0.6);
    path.lineTo(s * 0.15, s * 0.22);
    path.lineTo(-s, s * 0.22);
    path.closeSubpath();
    p.setPen(QPen(Qt::black, std::max(1.0, s / 20)));
    p.setBrush(QColor(20, 60, 200));
    p.drawPath(path);
    p.restore();
}

// Splits the rectangle into quarters: k % 2 picks the column and k / 2 the row, so k runs
// top-left, top-right, bottom-left, bottom-right. Bit k set draws a red round in that quarter,
// clear draws a blue square, each inset by 14%.
void drawRoundsAndSquares(QPainter& p, const QRectF& r, int pattern) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double w = r.width() / 2, h = r.height() / 2;
    for (int k = 0; k < 4; ++k) {
        const QRectF q(r.left() + (k % 2) * w, r.top() + (k / 2) * h, w, h);
        const QRectF in = q.adjusted(w * 0.14, h * 0.14, -w * 0.14, -h * 0.14);
        p.setPen(QPen(Qt::black, std::max(1.0, w / 25)));
        if (pattern & (1 << k)) {
            p.setBrush(QColor(220, 30, 30));
            p.drawEllipse(in);
        } else {
            p.setBrush(QColor(30, 80, 220));
            p.drawRect(in);
        }
    }
    p.restore();
}

}  // namespace

// The static flag makes repeated calls register nothing more.
void registerPictures() {
    static bool done = false;
    if (done)
        return;
    done = true;
    // Drawings: ten things a child names at once.
    const char* drawings[kSetSize] = {"🍎", "🚗", "🐱", "🐟", "🌸", "🏠", "🌞", "⚽", "🌳", "🐶"};
    for (int i = 0; i < kSetSize; ++i) {
        const QString e = QString::fromUtf8(drawings[i]);
        // e is captured by value, so each painter keeps its own string after the loop ends.
        pim::registerPicture(bankPicture(i), [e](QPainter& p, const QRectF& r) { pim::drawEmoji(p, e, r); });
    }
    // Shapes and colours: ten shapes, each of its own shape and colour.
    using SK = pim::ShapeKind;
    const std::pair<SK, QColor> mosaics[kSetSize] = {
        {SK::Circle, QColor(220, 30, 30)},  {SK::Square, QColor(30, 80, 220)},  {SK::Triangle, QColor(20, 150, 40)},
        {SK::Star, QColor(240, 130, 0)},    {SK::Heart, QColor(200, 20, 120)},  {SK::Diamond, QColor(120, 40, 180)},
        {SK::Circle, QColor(20, 150, 40)},  {SK::Square, QColor(220, 30, 30)},  {SK::Triangle, QColor(30, 80, 220)},
        {SK::Star, QColor(120, 40, 180)}};
    for (int i = 0; i < kSetSize; ++i) {
        // Kinds and colours both repeat across entries, but no two entries share both.
        const auto [kind, colour] = mosaics[i];
        pim::registerPicture(bankPicture(10 + i), [kind, colour](QPainter& p, const QRectF& r) {
            // An 8% inset on each side keeps the shape off the picture's border.
            pim::drawShape(p, r.adjusted(r.width() * 0.08, r.height() * 0.08, -r.width() * 0.08, -r.height() * 0.08),
                           kind, colour);
        });
    }
    // Orientation: one blue arrow turned a tenth of a turn further each time.
    for (int i = 0; i < kSetSize; ++i)
        pim::registerPicture(bankPicture(20 + i),
                             [i](QPainter& p, const QRectF& r) { drawArrow(p, r, -90 + 36.0 * i); });
    // Rounds and squares: four places, each a red round or a blue square.
    const int patterns[kSetSize] = {1, 3, 7, 15, 0, 6, 9, 5, 10, 12};
    // Each pattern is a 4-bit mask for drawRoundsAndSquares: 15 gives four rounds, 0 four squares,
    // and 5 rounds in the left column only.
    for (int i = 0; i < kSetSize; ++i) {
        const int pattern = patterns[i];
        pim::registerPicture(bankPicture(30 + i), [pattern](QPainter& p, const QRectF& r) {
            drawRoundsAndSquares(p, r, pattern);
        });
    }
    // The ordering models: one picture each, drawn at every size.
    const char* models[kOrderModels] = {"🐻", "🌳", "🏠", "🍎", "🐟", "🚗", "🌻", "🐘"};
    for (int i = 0; i < kOrderModels; ++i) {
        const QString e = QString::fromUtf8(models[i]);
        // Registered under orderPicture names, which OrderWindow sets on every place of a game.
        pim::registerPicture(orderPicture(i), [e](QPainter& p, const QRectF& r) { pim::drawEmoji(p, e, r); });
    }
    // A horizontal shaft ending before a filled triangular head whose tip touches the right edge.
    // The stroke width is a sixth of the height, at least 2.
    pim::registerPicture(QStringLiteral("sorbane:fleche"), [](QPainter& p, const QRectF& r) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        const double y = r.center().y(), t = std::max(2.0, r.height() / 6);
        p.setPen(QPen(Qt::black, t, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(r.left() + t, y), QPointF(r.right() - r.height() * 0.6, y));
        QPainterPath head;
        head.moveTo(r.right() - 1, y);
        head.lineTo(r.right() - r.height() * 0.9, r.top() + 1);
        head.lineTo(r.right() - r.height() * 0.9, r.bottom() - 1);
        head.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawPath(head);
        p.restore();
    });
    // The ordering window's ground: a sky, clouds, and the grass from the slots' base line down.
    pim::registerPicture(QStringLiteral("sorbane:fond"), [](QPainter& p, const QRectF& r) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        // The horizon is 5620/9000 of the height, so a 9000-unit picture puts it at 5620. u
        // converts design units into this picture's scale.
        const double horizon = r.top() + r.height() * 5620 / 9000;
        QLinearGradient sky(r.topLeft(), QPointF(r.left(), horizon));
        sky.setColorAt(0, QColor(150, 205, 250));
        sky.setColorAt(1, QColor(225, 242, 255));
        p.fillRect(QRectF(r.left(), r.top(), r.width(), horizon - r.top()), sky);
        p.fillRect(QRectF(r.left(), horizon, r.width(), r.bottom() - horizon), QColor(140, 205, 110));
        p.setPen(QPen(QColor(90, 160, 70), std::max(2.0, r.height() / 150)));
        p.drawLine(QPointF(r.left(), horizon), QPointF(r.right(), horizon));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 230));
        const double u = r.height() / 9000;
        for (const QPointF c : {QPointF(0.40, 1500), QPointF(0.66, 2300), QPointF(0.88, 1900)}) {
            // Cloud x positions are fractions of the width, while heights and sizes follow u, so a
            // wider picture spreads the clouds without stretching them.
            const QPointF at(r.left() + r.width() * c.x(), r.top() + c.y() * u);
            p.drawEllipse(at, 520 * u, 230 * u);
            p.drawEllipse(at + QPointF(-380 * u, 90 * u), 330 * u, 180 * u);
            p.drawEllipse(at + QPointF(380 * u, 90 * u), 360 * u, 190 * u);
        }
        // Flowers in the grass, away from the buttons.
        for (int k = 0; k < 9; ++k) {
            // Nine flowers spaced a tenth of the width apart, on three rows 700, 1200 and 1700
            // units below the horizon, cycling with k % 3. Odd k are pink and even k yellow.
            const QPointF at(r.left() + r.width() * (0.05 + 0.1 * k), horizon + (700 + 500 * (k % 3)) * u);
            p.setBrush(k % 2 ? QColor(240, 90, 140) : QColor(255, 220, 40));
            for (int petal = 0; petal < 5; ++petal)
                p.drawEllipse(at + QPointF(std::cos(petal * 1.2566) * 70 * u, std::sin(petal * 1.2566) * 70 * u),
                              55 * u, 55 * u);
            p.setBrush(QColor(250, 150, 30));
            p.drawEllipse(at, 40 * u, 40 * u);
        }
        p.restore();
    });
    pim::registerPicture(QStringLiteral("sorbane:valider"), [](QPainter& p, const QRectF& r) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        const double w = r.width(), h = r.height();
        // The stroke is an eighth of the width, at least 3, with round caps and joins for the
        // tick.
        p.setPen(QPen(QColor(0, 150, 0), std::max(3.0, w / 8), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(r.left() + w * 0.2, r.top() + h * 0.55),
                                  QPointF(r.left() + w * 0.42, r.top() + h * 0.78),
                                  QPointF(r.left() + w * 0.82, r.top() + h * 0.25)}));
        p.restore();
    });
    pim::registerPicture(QStringLiteral("sorbane:vide"), [](QPainter& p, const QRectF& r) {
        p.fillRect(r, QColor(225, 225, 225));
        p.setPen(QPen(QColor(90, 90, 90), 2, Qt::DashLine));
        // The 1-pixel inset keeps the 2-pixel dashed border inside the picture.
        p.drawRect(r.adjusted(1, 1, -1, -1));
    });
    pim::registerPicture(QStringLiteral("sorbane:imprimante"), [](QPainter& p, const QRectF& r) {
        pim::drawEmoji(p, QStringLiteral("🖨"), r);
    });
    pim::registerPicture(QStringLiteral("sorbane:sansimprimante"), [](QPainter& p, const QRectF& r) {
        pim::drawEmoji(p, QStringLiteral("🖨"), r);
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        // The red stroke runs from 10% to 90% of the diagonal, over the printer drawn just before.
        p.setPen(QPen(QColor(230, 0, 0), std::max(2.0, r.width() / 10), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(r.topLeft() + QPointF(r.width() * 0.1, r.height() * 0.1),
                   r.bottomRight() - QPointF(r.width() * 0.1, r.height() * 0.1));
        p.restore();
    });
    pim::registerPicture(QStringLiteral("sorbane:apprentissage"), [](QPainter& p, const QRectF& r) {
        pim::drawEmoji(p, QStringLiteral("📖"), r);
    });
    pim::registerPicture(QStringLiteral("sorbane:evaluation"), [](QPainter& p, const QRectF& r) {
        pim::drawEmoji(p, QStringLiteral("📝"), r);
    });
}

}  // namespace sorbane
