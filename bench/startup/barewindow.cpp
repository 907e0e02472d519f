// The yardstick for the start-up benchmark: the least window Qt can show, a label as a
// top-level window, built with the same flags and linked to the same Qt libraries.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("00:00:00"));
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.show();
    return app.exec();
}
