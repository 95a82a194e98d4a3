// The picture catalogue: every picture of the suite drawn by name, never copied from elsewhere.
// Objects come from the colour emoji font; shapes, faces, balloons and marks are painted.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <functional>

class QPainter;

namespace pim {

// Draws the named picture into rect. Returns false for an unknown name (nothing drawn).
using PicturePainter = std::function<void(QPainter&, const QRectF&)>;

// The picture at the given size, cached. An unknown name gives a visible question mark, never a blank.
QPixmap picture(const QString& name, QSize size);
bool hasPicture(const QString& name);
// Draws the named picture straight into a painter.
bool drawPicture(QPainter& p, const QString& name, const QRectF& rect);

// Objects of the emoji font: the picture named "emoji:<text>" draws that text; named objects map to it.
void drawEmoji(QPainter& p, const QString& text, const QRectF& rect);

// Painted families, used by the catalogue and open to programs that compose pictures:
enum class FaceMood { Waiting, Happy, Sad };
void drawFace(QPainter& p, const QRectF& r, FaceMood mood, const QColor& skin = QColor(255, 214, 170));
enum class ShapeKind { Circle, Square, Triangle, Star, Heart, Diamond, Cross, Moon };
void drawShape(QPainter& p, const QRectF& r, ShapeKind kind, const QColor& fill);
void drawBalloon(QPainter& p, const QRectF& r, const QColor& fill);

// Adds a named picture to the catalogue (programs may add their own at start-up).
void registerPicture(const QString& name, PicturePainter painter);

}  // namespace pim
