/*
 * Builds and caches turned or mirrored variants of any catalogued picture. Each variant is
 * registered under a name made from k and the base name. Its painter draws the base inside a
 * centred square, rotated about that square's centre.
 */
#include "orientations.h"

#include "catalogue.h"

#include <QPainter>
#include <QTransform>

namespace pim {

QString orientedPicture(const QString& base, int k) {
    // Brings any k into 0..7, negatives included: k = -1 gives (-1 + 8) % 8 = 7.
    k = ((k % kOrientationCount) + kOrientationCount) % kOrientationCount;
    const QString name = QStringLiteral("orientation:%1:%2").arg(k).arg(base);
    if (!hasPicture(name)) {
        registerPicture(name, [base, k](QPainter& p, const QRectF& r) {
            // Drawn upright in a square centred in r, then turned about the centre.
            const double side = std::min(r.width(), r.height());
            const QRectF square(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
            p.save();
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            QTransform t;
            t.translate(square.center().x(), square.center().y());
            t.rotate(90.0 * (k % 4));
            // QTransform applies later calls to points first, so the mirror acts before the
            // quarter turns.
            if (k >= 4)
                t.scale(-1, 1);
            t.translate(-square.center().x(), -square.center().y());
            p.setTransform(t, true);
            drawPicture(p, base, square);
            p.restore();
        });
    }
    return name;
}

}  // namespace pim
