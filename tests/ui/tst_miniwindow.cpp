/*
 * Drives the small countdown strip that replaces the main window: where it stands, its colour, its
 * text and the ways back to the main window. Each test has a form, its companion windows and a
 * fake platform, and sets off changes through menu handlers, ticks, clicks or stored settings. The
 * strip is not held by the tests but searched for among the application's windows, as it is
 * deleted on closing and made anew by a later countdown. Waiting for that deletion needs the event
 * loop, hence QTRY_VERIFY.
 */
#include "app/form1.h"
#include "app/programwindows.h"
#include "settings/settingsstore.h"
#include "shellfor.h"
#include "testenvironment.h"
#include "ui/frmminpd.h"
#include "ui/shellcompanions.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <memory>

namespace {

const QColor yellow(0xFF, 0xFF, 0x00);

// Finds a hidden strip as well as a visible one and returns null when none exists, so a test that
// cares about visibility has to check it separately.
frmMinPD* findStrip()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* strip = qobject_cast<frmMinPD*>(widget))
            return strip;
    return nullptr;
}

// A label draws its text in the WindowText colour of its palette, so this is the colour of the
// digits.
QColor countdownColour(const frmMinPD* strip)
{
    return strip->lblMin->palette().color(QPalette::WindowText);
}

} // namespace

class TestMiniWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void corners_data();
    void corners();
    void otherCornersLeaveTheStripWhereItIs_data();
    void otherCornersLeaveTheStripWhereItIs();
    void cornerChangeTakesEffectAtTheNextActivation();
    void colour_data();
    void colour();
    void mealInOvertimeKeepsTheStripYellow();
    void countdownWrittenHiddenAndRecreated();
    void clicksBringTheMainWindowBack_data();
    void clicksBringTheMainWindowBack();
    void miniAgainWhileOnScreen();
    void secondStartBringsForwardWhatStandsIn();
    void noStripKeepsTheMainWindow();
    void toolTipCursorAndNames();

private:
    // F6 with the main window on screen.
    frmMinPD* openStrip();

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<Form1> m_form;
    std::unique_ptr<ProgramWindows> m_companions;
};

// Built from the bottom up: the environment first, because testDay(), testStore() and
// testDatabase() look it up, then the form, then the windows that work on the form.
void TestMiniWindow::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_form = std::make_unique<Form1>(testDay());
    m_companions = std::make_unique<ProgramWindows>(*m_form, testDay(), testStore(), testDatabase(),
                                                    m_env->platform, m_env->platform,
                                                    m_env->platform, m_env->files().helpDocument);
    // The first run writes the defaults; each test then picks its corner.
    m_form->Form_Load();
}

// Taken down in the reverse order of init(), so that the windows go before the form they refer to,
// and the form before the run and store in the environment.
void TestMiniWindow::cleanup()
{
    m_companions.reset();
    m_form.reset();
    m_env.reset();
}

// Returns null if no strip came up. The main window is shown first so that its disappearance can
// be checked afterwards.
frmMinPD* TestMiniWindow::openStrip()
{
    m_form->show();
    m_form->mnuMini_Click();
    return findStrip();
}

void TestMiniWindow::corners_data()
{
    QTest::addColumn<QString>("corner");
    QTest::addColumn<QString>("where");
    QTest::newRow("0 bottom right") << "0"
                                    << "bottom right";
    QTest::newRow("1 top right") << "1"
                                 << "top right";
    QTest::newRow("2 bottom left") << "2"
                                   << "bottom left";
    QTest::newRow("3 top left") << "3"
                                << "top left";
    // With -1 or an empty value no corner is chosen, and a newly made strip stays where its design
    // puts it, which is the top left as well.
    QTest::newRow("-1 the design's top left") << "-1"
                                              << "top left";
    QTest::newRow("absent the design's top left") << ""
                                                  << "top left";
}

void TestMiniWindow::corners()
{
    QFETCH(QString, corner);
    QFETCH(QString, where);
    QVERIFY(testStore().save(Keys::Mi.key, corner));
    frmMinPD* strip = openStrip();
    QVERIFY(strip && strip->isVisible());
    QCOMPARE(strip->size(), QSize(100, 22));
    const QRect screen = strip->screen()->geometry();
    // QRect::right() and bottom() name the last pixel inside, hence the + 1. On a screen of 800 by
    // 600 at the origin, the strip of 100 by 22 would stand at x = 800 - 100 = 700 and, with 28
    // pixels left free below it, at y = 600 - 22 - 28 = 550.
    const int right = screen.right() + 1 - 100;
    const int bottom = screen.bottom() + 1 - 22 - 28;
    const QPoint expected(where.endsWith(u"right") ? right : screen.left(),
                          where.startsWith(u"bottom") ? bottom : screen.top());
    QCOMPARE(strip->pos(), expected);
    QVERIFY(!m_form->isVisible());
}

void TestMiniWindow::otherCornersLeaveTheStripWhereItIs_data()
{
    QTest::addColumn<QString>("corner");
    QTest::newRow("-1") << "-1";
    QTest::newRow("absent") << "";
    QTest::newRow("7") << "7";
}

// The strip is opened before the value is stored and then moved to a place that is no corner. An
// activation with -1, nothing or 7 must leave it there; a fallback to some corner would show at
// once.
void TestMiniWindow::otherCornersLeaveTheStripWhereItIs()
{
    QFETCH(QString, corner);
    frmMinPD* strip = openStrip();
    QVERIFY(testStore().save(Keys::Mi.key, corner));
    strip->move(123, 45);
    strip->Form_Activate();
    QCOMPARE(strip->pos(), QPoint(123, 45));
}

void TestMiniWindow::cornerChangeTakesEffectAtTheNextActivation()
{
    QVERIFY(testStore().save(Keys::Mi.key, QStringLiteral("3")));
    frmMinPD* strip = openStrip();
    QCOMPARE(strip->pos(), QPoint(0, 0));
    QVERIFY(testStore().save(Keys::Mi.key, QStringLiteral("1")));
    // Storing the new corner alone moves nothing; the setting is read when the strip is activated.
    QCOMPARE(strip->pos(), QPoint(0, 0));
    QEvent activate(QEvent::WindowActivate);
    // sendEvent() delivers the event before it returns, so the new position can be checked without
    // waiting. The strip goes from the top left to the top right.
    QApplication::sendEvent(strip, &activate);
    QCOMPARE(strip->pos().y(), 0);
    QCOMPARE(strip->frameGeometry().right(), strip->screen()->geometry().right());
}

void TestMiniWindow::colour_data()
{
    QTest::addColumn<bool>("overtime");
    QTest::addColumn<bool>("meal");
    QTest::addColumn<bool>("startUpAfter");
    QTest::addColumn<bool>("yellow");
    QTest::newRow("a working day is white") << false << false << false << false;
    QTest::newRow("overtime is yellow") << true << false << false << true;
    // The day is still in overtime once a meal reminder came.
    QTest::newRow("overtime after a meal stays yellow") << true << true << false << true;
    // F3 starts the day's end anew: the end question comes again.
    QTest::newRow("a start-up after overtime is white") << true << false << true << false;
}

// Checks the colour twice: on the strip that the menu shows first, and on a second one made after
// the first was closed. The colour therefore has to come from the state of the day, not from the
// old window.
void TestMiniWindow::colour()
{
    QFETCH(bool, overtime);
    QFETCH(bool, meal);
    QFETCH(bool, startUpAfter);
    QFETCH(bool, yellow);
    m_form->Form_Load();
    m_companions->shell().setOvertime(overtime);
    if (meal)
        m_companions->shell().raiseMeal(Meal::Dinner);
    if (startUpAfter)
        m_form->mnuAktual_Click();
    m_form->mnuMini_Click();
    // A QPointer turns null when its window is deleted, which lets the test wait for the end of
    // the strip.
    QPointer<frmMinPD> strip = findStrip();
    // The fetched bool hides the constant of the same name, so the colour is reached as ::yellow.
    QCOMPARE(countdownColour(strip), yellow ? ::yellow : QColor(Qt::white));

    // Closed and created anew by the next tick, it is coloured again when shown.
    strip->Form_Click();
    QTRY_VERIFY(!strip);
    // With no strip left, writing the countdown makes a new one but keeps it hidden until the menu
    // asks for it.
    m_companions->shell().setMiniCountdown(QStringLiteral("00:10:00"));
    strip = findStrip();
    QVERIFY(strip && !strip->isVisible());
    m_form->mnuMini_Click();
    QCOMPARE(countdownColour(strip), yellow ? ::yellow : QColor(Qt::white));
}

void TestMiniWindow::mealInOvertimeKeepsTheStripYellow()
{
    // Arrival 07:32, end 16:02, dinner 17:00: going on past the end, then dinner comes.
    m_env->platform.setNow(QStringLiteral("05.03.2002 16:02:05"));
    testDay().Timer1_Timer();
    // The tick just after 16:02 asks whether to go on; answering Yes puts the day into overtime.
    QVERIFY(m_env->platform.answerBox(Boxes::Answer::Yes));
    QVERIFY(testDay().workday().overtime());
    m_env->platform.setNow(QStringLiteral("05.03.2002 17:00:05"));
    testDay().Timer1_Timer();
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Without this check the test could pass although no meal reminder ever came up, and would
    // then prove nothing about the colour.
    QVERIFY(std::any_of(windows.cbegin(), windows.cend(), [](const QWidget* w) {
        return w->objectName() == u"Form2" && w->isVisible();
    })); // the dinner came

    frmMinPD* strip = openStrip();
    QCOMPARE(countdownColour(strip), yellow);
    // In overtime the strip shows the time since the end of the day: 17:00:05 - 16:02:00 =
    // 00:58:05.
    QCOMPARE(strip->lblMin->text(), QStringLiteral("00:58:05"));
}

// The text is written even while the strip is hidden, so that it is current at the moment it is
// shown.
void TestMiniWindow::countdownWrittenHiddenAndRecreated()
{
    m_companions->shell().setMiniCountdown(QStringLiteral("08:29:55"));
    const frmMinPD* strip = findStrip();
    QVERIFY(strip);
    QVERIFY(!strip->isVisible());
    QCOMPARE(strip->lblMin->text(), QStringLiteral("08:29:55"));
}

void TestMiniWindow::clicksBringTheMainWindowBack_data()
{
    QTest::addColumn<bool>("onCountdown");
    QTest::newRow("on the countdown") << true;
    QTest::newRow("beside the countdown") << false;
}

// The label covers part of the strip and gets its own mouse events, so a click on it and one
// beside it take different paths; both must end the same way.
void TestMiniWindow::clicksBringTheMainWindowBack()
{
    QFETCH(bool, onCountdown);
    QPointer<frmMinPD> strip = openStrip();
    QVERIFY(!m_form->isVisible());
    if (onCountdown)
        QTest::mouseClick(strip->lblMin, Qt::LeftButton);
    else
        QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(m_form->isVisible());
    QVERIFY(m_form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The strip may already be deleted here, so its visibility is asked only while it exists.
    if (strip)
        QVERIFY(!strip->isVisible());
    QTRY_VERIFY(!strip);

    // Either way the next F6 opens a fresh strip.
    m_companions->shell().setMiniCountdown(QStringLiteral("00:01:00"));
    m_form->mnuMini_Click();
    QVERIFY(!m_form->isVisible());
    QVERIFY(findStrip()->isVisible());
}

void TestMiniWindow::miniAgainWhileOnScreen()
{
    QVERIFY(testStore().save(Keys::Mi.key, QStringLiteral("0")));
    QPointer<frmMinPD> strip = openStrip();
    strip->move(200, 100); // dragged by the window manager, say
    // The tray icon brings the main window back; the strip stays.
    shellFor(*m_form)->trayActivated(QSystemTrayIcon::Trigger);
    QVERIFY(m_form->isVisible());
    QVERIFY(strip->isVisible());

    m_form->mnuMini_Click();
    QVERIFY(!m_form->isVisible());
    // It must be the same strip, not a second one. Corner 0 would put it at the bottom right, so
    // the unchanged position shows that a strip already on screen is not placed again.
    QCOMPARE(findStrip(), strip.data());
    QCOMPARE(strip->pos(), QPoint(200, 100));
}

// Bringing the program forward depends on whether a strip stands in for the hidden main window, so
// both cases are tried in turn.
void TestMiniWindow::secondStartBringsForwardWhatStandsIn()
{
    QPointer<frmMinPD> strip = openStrip();
    // The strip stands in for the hidden window: it comes forward, the window stays hidden.
    m_form->bringForward();
    QVERIFY(strip->isVisible());
    QVERIFY(!m_form->isVisible());
    // The strip closed by the window manager: nothing stands in, the window itself comes.
    strip->close();
    // The deletion comes later than close(), so bringForward() is called only once the strip is
    // really gone.
    QTRY_VERIFY(!strip);
    m_form->bringForward();
    QVERIFY(m_form->isVisible());
}

// The form is left without companions, so nothing can make a strip. The menu command then has to
// leave the main window visible; cleanup() copes with the earlier reset, as resetting an empty
// pointer does nothing.
void TestMiniWindow::noStripKeepsTheMainWindow()
{
    // Without the windows around it, "Mini PD" would hide the only window there is.
    m_companions.reset();
    m_form->show();
    m_form->mnuMini_Click();
    QVERIFY(m_form->isVisible());
    QVERIFY(!findStrip());
}

void TestMiniWindow::toolTipCursorAndNames()
{
    frmMinPD* strip = openStrip();
    QCOMPARE(strip->lblMin->toolTip(),
             QStringLiteral("Tikovec 2.0 (") + ShellCompanions::homePage + QStringLiteral(")"));
    QCOMPARE(strip->cursor().shape(), Qt::BitmapCursor);
    // A bitmap cursor with an empty picture would leave the pointer invisible over the strip.
    QVERIFY(!strip->cursor().pixmap().isNull());
    QVERIFY(strip->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(strip->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    strip->setCountdown(QStringLiteral("07:32:10"));
    // The accessible name repeats the countdown with a label in front, so a screen reader
    // announces more than bare digits; it has to follow each new text.
    QCOMPARE(strip->lblMin->accessibleName(), QStringLiteral("Zbývající čas: 07:32:10"));
    QVERIFY(!strip->accessibleName().isEmpty());
}

int main(int argc, char* argv[])
{
    // The offscreen platform is chosen while QApplication is being made, so the pins come first.
    TestEnvironment::pinProcess();
    QApplication app(argc, argv);
    TestMiniWindow test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_miniwindow.moc"
