// The yardstick for the start-up benchmark: the least window Qt can show, a label as a
// top-level window, built with the same flags and linked to the same Qt libraries.
// With --tick it refreshes its label every 5 seconds, as the program's countdown does.
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("00:00:00"));
    window.setWindowTitle(QStringLiteral("Bare window"));
    QTimer tick;
    if (app.arguments().contains(QStringLiteral("--tick"))) {
        QObject::connect(&tick, &QTimer::timeout, &window, [&window] {
            window.setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
        });
        tick.start(5000);
    }
    window.show();
    return app.exec();
}
