/*
 * Paints the six faces of a die and adds them to the picture catalogue under the names from
 * dieFacePicture. The face is a rounded square with dots on a three-by-three grid.
 * registerDicePictures has to be called before "de:1" to "de:6" can be found by name.
 */
#include "dice.h"

#include "catalogue.h"

#include <QPainter>
#include <algorithm>

namespace pim {

// The catalogue name of a face: 3 gives "de:3".
QString dieFacePicture(int value) { return QStringLiteral("de:%1").arg(value); }

void drawDieFace(QPainter& p, const QRectF& area, int value, const QColor& body, const QColor& dots) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The die is a square of 94% of the shorter side, centred in area.
    const double side = std::min(area.width(), area.height()) * 0.94;
    const QRectF r(area.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    p.setPen(QPen(QColor(40, 40, 40), std::max(1.5, side / 28)));
    p.setBrush(body);
    p.drawRoundedRect(r, side * 0.16, side * 0.16);

    // The dots sit on a grid of three by three: columns and rows at a quarter, a half, three quarters.
    const auto at = [&r](int col, int row) {
        // Offsets of ±0.27 from the centre put columns and rows at 23%, 50% and 77% of the side.
        return QPointF(r.left() + r.width() * (0.5 + 0.27 * (col - 1)), r.top() + r.height() * (0.5 + 0.27 * (row - 1)));
    };
    QList<QPointF> centres;
    switch (value) {
    case 1: centres = {at(1, 1)}; break;
    case 2: centres = {at(0, 0), at(2, 2)}; break;
    case 3: centres = {at(0, 0), at(1, 1), at(2, 2)}; break;
    case 4: centres = {at(0, 0), at(2, 0), at(0, 2), at(2, 2)}; break;
    case 5: centres = {at(0, 0), at(2, 0), at(1, 1), at(0, 2), at(2, 2)}; break;
    case 6: centres = {at(0, 0), at(2, 0), at(0, 1), at(2, 1), at(0, 2), at(2, 2)}; break;
    // A value outside 1 to 6 draws the blank die with no dots.
    default: break;
    }
    const double radius = side * 0.095;
    p.setPen(Qt::NoPen);
    p.setBrush(dots);
    for (const QPointF& c : centres)
        p.drawEllipse(c, radius, radius);
    p.restore();
}

void registerDicePictures() {
    // The flag makes repeated calls register nothing more.
    static bool done = false;
    if (done)
        return;
    done = true;
    for (int v = 1; v <= 6; ++v)
        registerPicture(dieFacePicture(v), [v](QPainter& p, const QRectF& r) { drawDieFace(p, r, v); });
}

}  // namespace pim
