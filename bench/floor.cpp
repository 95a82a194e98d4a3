// The floor of the start-up benchmark: the least a Qt Widgets program does before its first window
// (the application, one empty window shown). Every program of the suite is measured against it, in
// the same run, on the same machine.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("floor"));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
