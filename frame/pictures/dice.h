// Dice faces: a white die with its dots (the patterns of one to six), painted for any program that
// shows dice. Registered in the catalogue as "de:1" to "de:6".
#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

namespace pim {

// The catalogue name of the face showing value (1 to 6).
QString dieFacePicture(int value);
// Paints the face of value into r: a rounded white die, black dots. A value outside 1..6 paints the
// die without dots.
void drawDieFace(QPainter& p, const QRectF& r, int value, const QColor& body = Qt::white,
                 const QColor& dots = Qt::black);
// Adds "de:1" to "de:6" to the catalogue (once; later calls do nothing).
void registerDicePictures();

}  // namespace pim
