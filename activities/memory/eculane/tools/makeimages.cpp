// Build tool: draws the pictures of Eculane's bank from the picture catalogue into the installation
// folder's picture folder, "ima/0.jpg" to "ima/31.jpg" (the maracas, entry 32, is drawn by the window).
#include "game.h"
#include "pictures/catalogue.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: eculane_images <folder>\n");
        return 2;
    }
    QApplication app(argc, argv);
    eculane::registerPictures();
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    const QSize size(240, 240);
    for (int e = 0; e < eculane::kHeldPicture; ++e) {
        QImage img(size, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            p.drawPixmap(0, 0, pim::picture(eculane::bankPicture(e), size));
        }
        const QString path = folder + QStringLiteral("/%1.jpg").arg(e);
        if (!img.save(path, "JPG", 92)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
