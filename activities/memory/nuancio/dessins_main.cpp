// Writes the symbol pictures of Nuancio into the dessins folder of the installation folder:
// nuancio_dessins <folder>. Run by the build.
#include "game.h"
#include "symbols.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: nuancio_dessins <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    for (int n : nuancio::allPictureNumbers()) {
        const QString path = folder + QStringLiteral("/%1.bmp").arg(n);
        if (!nuancio::symbolImage(n).save(path, "BMP")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
