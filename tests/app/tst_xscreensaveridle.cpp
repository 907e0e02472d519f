#include "app/xscreensaveridle.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTest>

namespace {

std::optional<qint64> idleOf(IdleSource& source)
{
    std::optional<qint64> answer;
    bool answered = false;
    source.ask([&](std::optional<qint64> idle) {
        answer = idle;
        answered = true;
    });
    return answered ? answer : std::nullopt;
}

} // namespace

// The X server's own count of the time without input, on the Xvfb that tests/app/xidle.sh
// starts: it grows while nobody touches the display and falls back with an input.
class TestXScreenSaverIdle : public QObject
{
    Q_OBJECT
private slots:
    void growsAndFallsWithInput();
    void notInAWaylandSession();
};

void TestXScreenSaverIdle::growsAndFallsWithInput()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const std::unique_ptr<IdleSource> source = XScreenSaverIdle::open();
    QVERIFY(source);
    QVERIFY(QProcess::execute(QStringLiteral("xdotool"), {"mousemove", "10", "10"}) == 0);
    const std::optional<qint64> first = idleOf(*source);
    QVERIFY(first);
    QTest::qWait(1500);
    const std::optional<qint64> later = idleOf(*source);
    QVERIFY(later);
    QVERIFY2(*later - *first >= 1000,
             qPrintable(QStringLiteral("%1 ms, then %2 ms").arg(*first).arg(*later)));
    QVERIFY(QProcess::execute(QStringLiteral("xdotool"), {"mousemove", "200", "200"}) == 0);
    const std::optional<qint64> afterInput = idleOf(*source);
    QVERIFY(afterInput);
    QVERIFY2(*afterInput < 1000, qPrintable(QString::number(*afterInput)));
}

// There the X server sees only the input to X programs: its count is none of the session's.
void TestXScreenSaverIdle::notInAWaylandSession()
{
    qputenv("WAYLAND_DISPLAY", "wayland-0");
    QVERIFY(!XScreenSaverIdle::open());
    qunsetenv("WAYLAND_DISPLAY");
    QVERIFY(XScreenSaverIdle::open());
}

QTEST_MAIN(TestXScreenSaverIdle)
#include "tst_xscreensaveridle.moc"
