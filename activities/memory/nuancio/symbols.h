// The pictures of Nuancio: the symbols of its three picture sets (painted, then written as the BMP files
// of the dessins folder at build time), the face pictures `ok` and `fo`, and the reading of a symbol
// file back from the installation folder.
#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;

namespace nuancio {

constexpr int kSymbolSide = 96;   // the size of a picture file, in pixels

// Paints symbol number n (1-32, 121-136, 141-151) on a white ground. False for another number.
bool drawSymbol(QPainter& p, const QRectF& r, int n);
QImage symbolImage(int n, QSize size = QSize(kSymbolSide, kSymbolSide));

// The file of a symbol, relative to the installation folder: "dessins/7.bmp".
QString symbolFile(int n);
// The picture read from the installation folder, cached; a null image when the file is missing or damaged.
QImage loadSymbol(int n);
void clearSymbolCache();

// Registers "nuancio:ok", "nuancio:fo" and the menu pictures in the catalogue.
void registerPictures();
QString okPicture();
QString foPicture();

}  // namespace nuancio
