// Design units: positions are written in 1/1440 inch, 15 to a pixel on the 800 × 600 design screen.
#pragma once

#include <QRect>
#include <QWidget>

namespace pim {

constexpr int kUnitsPerPixel = 15;
constexpr int px(int units) { return (units + kUnitsPerPixel / 2) / kUnitsPerPixel; }

inline QRect designRect(int left, int top, int width, int height) {
    return QRect(px(left), px(top), px(width), px(height));
}
// Places a control at its design position (AdaptToScreen rescales it later).
inline void place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(designRect(left, top, width, height));
}
// Colours written &H00BBGGRR in the old designs are blue-green-red.
inline QColor bgr(unsigned v) { return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)); }

}  // namespace pim
