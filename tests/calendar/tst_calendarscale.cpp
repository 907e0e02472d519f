// The calendar on a screen whose free area is lower than the design: twice the scale on a
// 1920x1000 screen leaves 500 of the design's 530 pixels.
#include "calendar/frmkalend.h"
#include "testenvironment.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

// The screen is set up in main before the application exists, so the test can compare the window
// with a free area of known height.
class TestCalendarScale : public QObject
{
    Q_OBJECT
private slots:
    void aLongMonthIsDrawnSmallerAndWhole();
};

void TestCalendarScale::aLongMonthIsDrawnSmallerAndWhole()
{
    TestEnvironment env;
    // A month of 31 days gives all rows a text, so the loop below measures no empty label.
    env.platform.setNow(QStringLiteral("31.03.2026 12:00:00"));
    QWidget mainWindow;
    mainWindow.resize(184, 145);
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));

    frmKalend window(env.platform, mainWindow);
    // The window is a local object, so it must not also be deleted when it closes.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.Form_Load();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QRect free = window.screen()->availableGeometry();
    // 1000 pixels over a scale factor of 2 make 500. This stops the test if the screen set up in
    // main was not taken.
    QCOMPARE(free.height(), 500);
    QVERIFY(window.scale() < 1.0);
    QVERIFY2(free.contains(window.frameGeometry()),
             qPrintable(QStringLiteral("%1 px tall").arg(window.frameGeometry().height())));

    // Every row still stands on its own bar, in order, with its whole text.
    QCOMPARE(window.Label1[30]->text(), QStringLiteral("ÚT Kvido"));
    for (int row = 0; row < 31; ++row) {
        const QLabel* label = window.Label1[row];
        const QRect bar = window.imgPole[row]->geometry();
        QVERIFY(bar.height() >= 11);
        QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
        QVERIFY(label->fontMetrics().height() <= label->height());
        // Halving odd and even heights in whole pixels can move a centre by one, hence the
        // tolerance.
        QVERIFY(qAbs(label->geometry().center().y() - bar.center().y()) <= 1);
        // A pixel between two bars, however the rows round.
        if (row > 0)
            QVERIFY(bar.top() > window.imgPole[row - 1]->geometry().bottom() + 1);
    }
    QVERIFY(window.Image2[31]->geometry().bottom() < window.height());
    QVERIFY(window.imgPole[30]->geometry().bottom() < window.height());
    QVERIFY(window.Image1->geometry().contains(window.imgPole[30]->geometry()));
}

int main(int argc, char* argv[])
{
    TestEnvironment::pinProcess();
    // Declared before the application, so the folder with the screen description is removed only
    // after the application is gone.
    QTemporaryDir screens;
    const QString config = screens.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 2;
    file.write(R"({"screens":[{"name":"wide","x":0,"y":0,"width":1920,"height":1000,)"
               R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
    // Closing writes out the buffered text, which the platform plugin reads once QApplication is
    // built.
    file.close();
    // Both variables must be set before QApplication, which chooses its platform and scale as it
    // is constructed.
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestCalendarScale test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_calendarscale.moc"
