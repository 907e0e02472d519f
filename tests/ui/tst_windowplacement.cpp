/*
 * Checks the arithmetic of WindowPlacement with tables of sizes and expected positions. The
 * functions take plain numbers and sizes, so no window is created and the tests run without a GUI
 * application.
 */
#include "ui/windowplacement.h"

#include <QTest>

class TestWindowPlacement : public QObject
{
    Q_OBJECT
private slots:
    void centredOffset_data();
    void centredOffset();
    void miniCorner_data();
    void miniCorner();
};

void TestWindowPlacement::centredOffset_data()
{
    QTest::addColumn<double>("screen");
    QTest::addColumn<double>("window");
    QTest::addColumn<int>("divisor");
    QTest::addColumn<int>("offset");

    QTest::newRow("even difference halves") << 1280.0 << 440.0 << 2 << 420;
    // 1280 - 441 = 839, and 839 / 2 = 419.5 loses its fraction.
    QTest::newRow("odd difference truncates") << 1280.0 << 441.0 << 2 << 419;
    QTest::newRow("a third of the height") << 1024.0 << 60.0 << 3 << 321;
    QTest::newRow("a third truncates") << 1024.0 << 62.0 << 3 << 320;
    // The difference is rounded before it is divided: 2.5 goes to the even 2 and gives 1, and in
    // the next row 3.5 goes to 4 and gives 2.
    QTest::newRow("half a pixel goes to the even 2") << 442.5 << 440.0 << 2 << 1;
    QTest::newRow("half a pixel goes to the even 4") << 443.5 << 440.0 << 2 << 2;
    // -5 / 2 = -2.5 becomes -2; rounding down would give -3.
    QTest::newRow("window wider than the screen truncates toward zero")
        << 800.0 << 805.0 << 2 << -2;
    // A difference of 1e12 does not fit in an int, and 0 is expected in its place.
    QTest::newRow("impossible size keeps the corner") << 1e12 << 0.0 << 2 << 0;
}

void TestWindowPlacement::centredOffset()
{
    QFETCH(double, screen);
    QFETCH(double, window);
    QFETCH(int, divisor);
    QFETCH(int, offset);
    QCOMPARE(WindowPlacement::centredOffset(screen, window, divisor), offset);
}

void TestWindowPlacement::miniCorner_data()
{
    QTest::addColumn<int>("corner"); // -1 for none
    QTest::addColumn<QPoint>("position");

    // 1280 - 100 = 1180 across. Down, 1024 - 22 = 1002 would touch the bottom edge, so 974 leaves
    // 28 pixels under the strip.
    QTest::newRow("bottom right, above the task bar")
        << int(ScreenCorner::BottomRight) << QPoint(1180, 974);
    QTest::newRow("top right") << int(ScreenCorner::TopRight) << QPoint(1180, 0);
    QTest::newRow("bottom left") << int(ScreenCorner::BottomLeft) << QPoint(0, 974);
    QTest::newRow("top left") << int(ScreenCorner::TopLeft) << QPoint(0, 0);
    QTest::newRow("none stays where it is") << -1 << QPoint(300, 200);
}

void TestWindowPlacement::miniCorner()
{
    QFETCH(int, corner);
    QFETCH(QPoint, position);
    // The table's column is a plain int, so -1 is turned into an empty optional here, before it
    // could be cast to a corner.
    const auto chosen = corner < 0 ? std::nullopt : std::optional(ScreenCorner(corner));
    QCOMPARE(WindowPlacement::miniCorner(chosen, QSize(1280, 1024), QSize(100, 22), {300, 200}),
             position);
}

QTEST_GUILESS_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
