// The yardstick for the start-up benchmark: the least window Qt can show, a label as a
// top-level window, built with the same flags and linked to the same Qt libraries.
// With --tick it refreshes its label every 5 seconds, as the program's countdown does; with
// --size WxH it is resized so before it is shown.
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("00:00:00"));
    window.setWindowTitle(QStringLiteral("Bare window"));
    const QStringList arguments = app.arguments();
    QTimer tick;
    if (arguments.contains(QStringLiteral("--tick"))) {
        QObject::connect(&tick, &QTimer::timeout, &window, [&window] {
            window.setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
        });
        tick.start(5000);
    }
    if (const qsizetype size = arguments.indexOf(QStringLiteral("--size"));
        size > 0 && size + 1 < arguments.size()) {
        const QStringList sides = arguments[size + 1].split(u'x');
        if (sides.size() == 2)
            window.resize(sides[0].toInt(), sides[1].toInt());
    }
    window.show();
    return app.exec();
}
