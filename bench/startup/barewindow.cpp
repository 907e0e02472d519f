// The yardstick for the start-up benchmark: the least window Qt can show, a label as a
// top-level window, built with the same flags and linked to the same Qt libraries.
// With --tick it refreshes its label every 5 seconds, as the program's countdown does; with
// --size WxH it is resized so before it is shown. It marks its start-up as the program does.
#include "common/startupmarks.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QTimer>

namespace {

// Marks the label's first paint and writes the marks.
class FirstPaint : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            StartupMarks::mark("first paint");
            StartupMarks::write();
            watched->removeEventFilter(this);
        }
        return false;
    }
};

} // namespace

int main(int argc, char* argv[])
{
    StartupMarks::mark("main");
    QApplication app(argc, argv);
    StartupMarks::mark("application");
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
    FirstPaint firstPaint;
    if (StartupMarks::enabled())
        window.installEventFilter(&firstPaint);
    window.show();
    StartupMarks::mark("shown");
    return app.exec();
}
