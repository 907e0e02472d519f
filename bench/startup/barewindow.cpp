// The yardstick for the start-up benchmark: the least a Qt Widgets program with one
// window can do, built with the same flags and linked to the same Qt libraries.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setCentralWidget(new QLabel(QStringLiteral("00:00:00")));
    window.show();
    return app.exec();
}
