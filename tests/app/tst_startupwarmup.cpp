#include "app/startupwarmup.h"

#include <QTest>

// The start's warm-up reads the font configuration beside the making of the application only
// where the application leaves the environment as it is: the font configuration reads it with
// getenv, which a change on another thread can pull from under it.
class TestStartUpWarmUp : public QObject
{
    Q_OBJECT
private slots:
    void fontsAsideOnlyInASettledEnvironment_data();
    void fontsAsideOnlyInASettledEnvironment();
    void aWarmUpEndsWhateverItRead();
};

void TestStartUpWarmUp::fontsAsideOnlyInASettledEnvironment_data()
{
    QTest::addColumn<QString>("variable"); // empty: none of the launcher's
    QTest::addColumn<bool>("aside");
    QTest::newRow("started by hand") << QString() << true;
    // Qt's X11 connection takes these out of the environment as it is made.
    QTest::newRow("a launcher's notice on X11") << "DESKTOP_STARTUP_ID" << false;
    QTest::newRow("a launcher's token on Wayland") << "XDG_ACTIVATION_TOKEN" << false;
}

void TestStartUpWarmUp::fontsAsideOnlyInASettledEnvironment()
{
    QFETCH(QString, variable);
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("HOME"), QStringLiteral("/home/jana"));
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":0"));
    if (!variable.isEmpty())
        environment.insert(variable, QStringLiteral("kde-launcher-1234_TIME5678"));
    QTEST(StartUpWarmUp::fontsAside(environment), "aside");
}

void TestStartUpWarmUp::aWarmUpEndsWhateverItRead()
{
    // Started by a launcher the fonts are not read aside, and nothing waits for them.
    for (const bool launched : {false, true}) {
        if (launched)
            qputenv("DESKTOP_STARTUP_ID", "kde-launcher-1234_TIME5678");
        StartUpWarmUp warmUp;
        warmUp.waitForFonts();
        warmUp.finish();
        qunsetenv("DESKTOP_STARTUP_ID");
    }
}

QTEST_GUILESS_MAIN(TestStartUpWarmUp)
#include "tst_startupwarmup.moc"
