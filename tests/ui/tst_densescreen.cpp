/*
 * Runs the interface at a scale factor of 2 and checks that pictures gain pixels while windows
 * keep their size in logical units. The first test asks UiLook for pictures by name; the second
 * raises the warning window through the shell and looks at the picture it shows. The scale is set
 * for the whole process, so these tests have a main() of their own.
 */
#include "app/form1.h"
#include "shellfor.h"
#include "testenvironment.h"
#include "ui/frmtimer_2.h"
#include "ui/shellcompanions.h"
#include "ui/uilook.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

// On a screen of twice the density the pictures come from their 2x drawings.
class TestDenseScreen : public QObject
{
    Q_OBJECT
private slots:
    void picturesAtTwiceTheDensity_data();
    void picturesAtTwiceTheDensity();
    void windowsKeepTheirLogicalSize();
};

void TestDenseScreen::picturesAtTwiceTheDensity_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("logicalSize");
    QTest::newRow("bar") << "bar" << QSize(440, 30);
    QTest::newRow("smiley") << "smiley" << QSize(32, 32);
    QTest::newRow("plate") << "plate" << QSize(170, 170);
    QTest::newRow("strip") << "strip" << QSize(100, 22);
    QTest::newRow("cursor") << "cursor" << QSize(32, 32);
}

void TestDenseScreen::picturesAtTwiceTheDensity()
{
    QFETCH(QString, name);
    QFETCH(QSize, logicalSize);
    const QPixmap picture = UiLook::picture(name);
    QCOMPARE(picture.devicePixelRatio(), 2.0);
    // size() counts device pixels: the bar of 440 by 30 has to be 880 by 60.
    QCOMPARE(picture.size(), logicalSize * 2);
    QCOMPARE(picture.deviceIndependentSize().toSize(), logicalSize);
}

void TestDenseScreen::windowsKeepTheirLogicalSize()
{
    TestEnvironment env;
    Form1 form(testDay());
    const auto shellWindows = shellFor(form);
    ShellCompanions& shell = *shellWindows;
    shell.raiseWarning();
    const frmTimer_2* warning = shell.warningWindow();
    QCOMPARE(warning->size(), QSize(440, 30));
    QCOMPARE(warning->Image1->pixmap().devicePixelRatio(), 2.0);
}

int main(int argc, char* argv[])
{
    TestEnvironment::pinProcess();
    // Qt reads the scale factor while the application object is being made, so this has to come
    // before it.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestDenseScreen test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_densescreen.moc"
