/*
 * Checks two decisions of DisplaySession: which Qt platform it picks from a set of environment
 * variables, and for which platform names it reports that windows can be placed. Each data row is
 * a whole environment of its own, built in a QProcessEnvironment, so the variables of the session
 * running the test have no influence. "xcb" is expected only where there is a sign of Wayland, a
 * non-empty DISPLAY and no platform named by the user.
 */
#include "app/displaysession.h"

#include <QTest>

class DisplaySessionTest : public QObject
{
    Q_OBJECT

private slots:
    void chosenPlatform_data();
    void chosenPlatform();
    void placesWindows_data();
    void placesWindows();
};

void DisplaySessionTest::chosenPlatform_data()
{
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<QString>("expected"); // empty: Qt's own choice

    QTest::newRow("Wayland with XWayland")
        << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"} << "xcb";
    QTest::newRow("Wayland without XWayland") << QStringList{"WAYLAND_DISPLAY=wayland-0"} << "";
    QTest::newRow("X11 session") << QStringList{"DISPLAY=:0", "XDG_SESSION_TYPE=x11"} << "";
    QTest::newRow("nothing at all") << QStringList{} << "";
    QTest::newRow("the user's own platform wins")
        << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0", "QT_QPA_PLATFORM=wayland"} << "";
    QTest::newRow("an empty platform is no choice")
        << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0", "QT_QPA_PLATFORM="} << "xcb";
    QTest::newRow("empty variables are unset")
        << QStringList{"WAYLAND_DISPLAY=", "DISPLAY=", "XDG_SESSION_TYPE=tty"} << "";
    QTest::newRow("empty DISPLAY is no XWayland")
        << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY="} << "";
    // Qt goes to Wayland on the session type, with the default socket.
    QTest::newRow("Wayland session type without socket name")
        << QStringList{"XDG_SESSION_TYPE=wayland", "DISPLAY=:1"} << "xcb";
    QTest::newRow("session type in capitals")
        << QStringList{"XDG_SESSION_TYPE=Wayland", "DISPLAY=:1"} << "xcb";
}

void DisplaySessionTest::chosenPlatform()
{
    QFETCH(QStringList, variables);
    QFETCH(QString, expected);
    QProcessEnvironment environment;
    // Splits at the first '=' only: the name is section 0, the value is the rest.
    // "QT_QPA_PLATFORM=" therefore inserts the variable with an empty value, which is how the rows
    // tell an empty variable from a missing one.
    for (const QString& variable : variables)
        environment.insert(variable.section(QLatin1Char('='), 0, 0),
                           variable.section(QLatin1Char('='), 1));
    const std::optional<QByteArray> chosen = DisplaySession::chosenPlatform(environment);
    // No choice becomes a null QString, which compares equal to the empty text in the expected
    // column.
    QCOMPARE(chosen ? QString::fromLatin1(*chosen) : QString(), expected);
}

void DisplaySessionTest::placesWindows_data()
{
    QTest::addColumn<QString>("platformName");
    QTest::addColumn<bool>("expected");

    QTest::newRow("xcb") << "xcb" << true;
    QTest::newRow("offscreen") << "offscreen" << true;
    QTest::newRow("wayland") << "wayland" << false;
    QTest::newRow("wayland-egl") << "wayland-egl" << false;
}

void DisplaySessionTest::placesWindows()
{
    QFETCH(QString, platformName);
    QFETCH(bool, expected);
    QCOMPARE(DisplaySession::placesWindows(platformName), expected);
}

// Runs on a QCoreApplication, so no platform plugin is loaded and the test needs no display.
QTEST_GUILESS_MAIN(DisplaySessionTest)
#include "tst_displaysession.moc"
