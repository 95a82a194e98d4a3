// Sorbane's pictures: the bank of 40 (drawings, mosaics of shapes and colours, orientation, rounds and
// squares), the workshop's icons and the empty model place.
#include "game.h"

#include "pictures/catalogue.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace sorbane {

QString bankPicture(int index) {
    if (index < 0 || index >= kBankSize)
        return QStringLiteral("sorbane:vide");
    return QStringLiteral("sorbane:%1").arg(index);
}

namespace {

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

void registerPictures() {
    static bool done = false;
    if (done)
        return;
    done = true;
    // Drawings: ten things a child names at once.
    const char* drawings[kSetSize] = {"🍎", "🚗", "🐱", "🐟", "🌸", "🏠", "🌞", "⚽", "🌳", "🐶"};
    for (int i = 0; i < kSetSize; ++i) {
        const QString e = QString::fromUtf8(drawings[i]);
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
        const auto [kind, colour] = mosaics[i];
        pim::registerPicture(bankPicture(10 + i), [kind, colour](QPainter& p, const QRectF& r) {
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
        pim::registerPicture(orderPicture(i), [e](QPainter& p, const QRectF& r) { pim::drawEmoji(p, e, r); });
    }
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
    pim::registerPicture(QStringLiteral("sorbane:valider"), [](QPainter& p, const QRectF& r) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        const double w = r.width(), h = r.height();
        p.setPen(QPen(QColor(0, 150, 0), std::max(3.0, w / 8), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(r.left() + w * 0.2, r.top() + h * 0.55),
                                  QPointF(r.left() + w * 0.42, r.top() + h * 0.78),
                                  QPointF(r.left() + w * 0.82, r.top() + h * 0.25)}));
        p.restore();
    });
    pim::registerPicture(QStringLiteral("sorbane:vide"), [](QPainter& p, const QRectF& r) {
        p.fillRect(r, QColor(225, 225, 225));
        p.setPen(QPen(QColor(90, 90, 90), 2, Qt::DashLine));
        p.drawRect(r.adjusted(1, 1, -1, -1));
    });
    pim::registerPicture(QStringLiteral("sorbane:imprimante"), [](QPainter& p, const QRectF& r) {
        pim::drawEmoji(p, QStringLiteral("🖨"), r);
    });
    pim::registerPicture(QStringLiteral("sorbane:sansimprimante"), [](QPainter& p, const QRectF& r) {
        pim::drawEmoji(p, QStringLiteral("🖨"), r);
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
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
