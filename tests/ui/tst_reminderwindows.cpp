/*
 * Raises the four reminder windows and checks where they stand, what they show, which keys close
 * them and what a screen reader finds in them. Before each test init() builds a fresh environment,
 * then the main form, then the shell; the helper raise() turns a window's object name into the
 * matching call on that shell and hands back the widget to examine. Tests with a _data twin run
 * once per row. The last test leaves that shell aside and has a timer tick raise the warning
 * through ProgramWindows.
 */
#include "app/form1.h"
#include "app/programwindows.h"
#include "settings/settingsstore.h"
#include "shellfor.h"
#include "testenvironment.h"
#include "ui/checkline.h"
#include "ui/form2.h"
#include "ui/frmtimer_2.h"
#include "ui/frmtimer_3.h"
#include "ui/frmvlastni.h"
#include "ui/shellcompanions.h"
#include "ui/windowplacement.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <memory>

Q_DECLARE_METATYPE(Meal)

namespace {

// The final branch takes every name not matched above, so a mistyped name tests the custom window
// instead of failing here. The meal window comes up for lunch, and the custom text is read from
// the store at the moment of the call. The pointer is good only while the window lives, so tests
// that close it hold it in a QPointer.
QWidget* raise(ShellCompanions& shell, const QString& window)
{
    if (window == u"frmTimer_2") {
        shell.raiseWarning();
        return shell.warningWindow();
    }
    if (window == u"frmTimer_3") {
        shell.raiseEnd();
        return shell.endWindow();
    }
    if (window == u"Form2") {
        shell.raiseMeal(Meal::Lunch);
        return shell.mealWindow();
    }
    shell.raiseCustom(testStore().get(Keys::VNST));
    return shell.customWindow();
}

// isVisible() is true only if the parents are visible too, so a hidden window gives false for each
// mark, whatever the marks' own state. The order is that of Line1, and the expected lists rely on
// it.
QList<bool> marksShown(const Form2* window)
{
    QList<bool> shown;
    for (const CheckLine* line : window->Line1)
        shown << line->isVisible();
    return shown;
}

// A match adds 1, the rest add 0. Hidden widgets don't count: a result of 1 means one window on
// view, not that no hidden twin exists.
int topLevelsNamed(const QString& name)
{
    int count = 0;
    for (const QWidget* widget : QApplication::topLevelWidgets())
        count += widget->objectName() == name && widget->isVisible();
    return count;
}

} // namespace

class TestReminderWindows : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void placedOnTheScreen_data();
    void placedOnTheScreen();
    void raisedAboveOthersOnce_data();
    void raisedAboveOthersOnce();
    void mealMark_data();
    void mealMark();
    void laterMealTakesOverTheStandingWindow();
    void closeBoxHidesTheMarks();
    void keysThatClose_data();
    void keysThatClose();
    void endWindowGoesWithTheAnswer();
    void customTextPlainAndWhole_data();
    void customTextPlainAndWhole();
    void warningTextsShownWhole();
    void everyControlNamedForScreenReaders();
    void warningFromTheTickBeepsOnce();

private:
    // Declared in the order they are built, so that even plain destruction of the members, which
    // runs in reverse, would take the shell first and the environment last.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<Form1> m_form;
    std::unique_ptr<ShellCompanions> m_shell;
};

// The form takes testDay(), called once the environment stands, and the shell is made from the
// form, so these three lines can't change places.
void TestReminderWindows::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_form = std::make_unique<Form1>(testDay());
    m_shell = shellFor(*m_form);
}

// Reverse of init(): the shell goes while the form it was made from still exists, and the form
// goes before the environment.
void TestReminderWindows::cleanup()
{
    m_shell.reset();
    m_form.reset();
    m_env.reset();
}

// The divisor is handed on to WindowPlacement::centred(): 2 for a window in the middle, 3 for the
// end window, which stands higher.
void TestReminderWindows::placedOnTheScreen_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("divisor");
    QTest::newRow("warning centred") << "frmTimer_2" << 2;
    QTest::newRow("end a third down") << "frmTimer_3" << 3;
    QTest::newRow("meal centred") << "Form2" << 2;
    QTest::newRow("custom centred") << "frmVlastni" << 2;
}

void TestReminderWindows::placedOnTheScreen()
{
    QFETCH(QString, window);
    QFETCH(int, divisor);
    QWidget* shown = raise(*m_shell, window);
    QVERIFY(shown);
    const QRect screen = shown->screen()->geometry();
    // Placed again once shown, from the frame it has then.
    QTest::qWait(20);
    // The result is an offset within a screen of that size, so the screen's own corner is added
    // before comparing. On a screen starting at (1920, 0), an offset of 400 across means a left
    // edge at 2320.
    const QPoint expected =
        WindowPlacement::centred(screen.size(), shown->frameGeometry().size(), divisor);
    QCOMPARE(shown->frameGeometry().topLeft(), screen.topLeft() + expected);
    QVERIFY(screen.contains(shown->frameGeometry()));
}

// Borrows the rows for their window names; the divisor column comes along and is not fetched.
void TestReminderWindows::raisedAboveOthersOnce_data()
{
    placedOnTheScreen_data();
}

void TestReminderWindows::raisedAboveOthersOnce()
{
    QFETCH(QString, window);
    QWidget* first = raise(*m_shell, window);
    QVERIFY(first->isVisible());
    QVERIFY(first->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(first->isWindow());

    // Moved by the user, then raised again: the same window, where the user left it.
    first->move(first->pos() + QPoint(7, 9));
    // Read back instead of computed, since the window system may put the window somewhere other
    // than asked.
    const QPoint moved = first->pos();
    QWidget* second = raise(*m_shell, window);
    QCOMPARE(second, first);
    QCOMPARE(second->pos(), moved);
    QCOMPARE(topLevelsNamed(window), 1);
    QCOMPARE(m_env->platform.beeps, 0); // the tick beeps, not the window
}

// The six marks go in pairs, one pair to a meal: places 0 and 1 for the snack, 2 and 3 for lunch,
// 4 and 5 for dinner.
void TestReminderWindows::mealMark_data()
{
    QTest::addColumn<Meal>("meal");
    QTest::addColumn<QList<bool>>("marks");

    const bool y = true, n = false;
    QTest::newRow("the snack") << Meal::Snack << QList<bool>{y, y, n, n, n, n};
    QTest::newRow("lunch") << Meal::Lunch << QList<bool>{n, n, y, y, n, n};
    QTest::newRow("dinner") << Meal::Dinner << QList<bool>{n, n, n, n, y, y};
}

void TestReminderWindows::mealMark()
{
    QFETCH(Meal, meal);
    QFETCH(QList<bool>, marks);
    m_shell->raiseMeal(meal);
    QCOMPARE(marksShown(m_shell->mealWindow()), marks);
}

void TestReminderWindows::laterMealTakesOverTheStandingWindow()
{
    // The snack's window left standing when lunch falls due: lunch is shown, once.
    m_shell->raiseMeal(Meal::Snack);
    Form2* open = m_shell->mealWindow();
    m_shell->raiseMeal(Meal::Lunch);
    // The same pointer shows that the standing window was reused. The marks must then be lunch's
    // alone: places 0 and 1, lit for the snack, have to go dark.
    QCOMPARE(m_shell->mealWindow(), open);
    QCOMPARE(marksShown(open), (QList<bool>{false, false, true, true, false, false}));
    QCOMPARE(topLevelsNamed(QStringLiteral("Form2")), 1);
}

void TestReminderWindows::closeBoxHidesTheMarks()
{
    m_shell->raiseMeal(Meal::Snack);
    // A QPointer turns null by itself when the window is deleted, which close() may bring about at
    // once or later; the code below allows for both.
    QPointer<Form2> first = m_shell->mealWindow();
    QVERIFY(first->close());
    // Closing hides the marks, then the window goes away.
    if (first)
        QCOMPARE(marksShown(first), QList<bool>(6, false));
    // Keeps running the event loop until the deletion has happened, so the dinner raised next has
    // to come from a new window.
    QTRY_VERIFY(!first);

    m_shell->raiseMeal(Meal::Dinner);
    QCOMPARE(marksShown(m_shell->mealWindow()),
             (QList<bool>{false, false, false, false, true, true}));
}

// Four windows with six keys each give 24 rows. Enter, Space and the letter share one expectation,
// Escape has its own: for Form2 the first three expect false and Escape true.
void TestReminderWindows::keysThatClose_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("closes");

    const struct
    {
        const char* window;
        bool byCharacter;
        bool byEscape;
    } windows[] = {{"frmTimer_2", true, true},
                   {"frmVlastni", true, true},
                   {"Form2", false, true},
                   // Escape as in any window with a close box; the question waits for its answer.
                   {"frmTimer_3", false, true}};
    for (const auto& w : windows) {
        const QByteArray name(w.window);
        QTest::newRow(name + " Enter") << w.window << int(Qt::Key_Return) << "\r" << w.byCharacter;
        QTest::newRow(name + " Space") << w.window << int(Qt::Key_Space) << " " << w.byCharacter;
        QTest::newRow(name + " letter") << w.window << int(Qt::Key_A) << "a" << w.byCharacter;
        QTest::newRow(name + " Escape") << w.window << int(Qt::Key_Escape) << "\x1b" << w.byEscape;
        // A key without a character closes nothing.
        QTest::newRow(name + " Shift") << w.window << int(Qt::Key_Shift) << "" << false;
        QTest::newRow(name + " F1") << w.window << int(Qt::Key_F1) << "" << false;
    }
}

void TestReminderWindows::keysThatClose()
{
    QFETCH(QString, window);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(bool, closes);
    QPointer<QWidget> shown = raise(*m_shell, window);
    // The text is given along with the key code because the windows tell keys with a character
    // from those without; Shift and F1 come with an empty one.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(shown, &press);
    // A window that closed may be deleted already or merely hidden, and either counts as closed.
    // The null test comes first so that a deleted window is not asked.
    QCOMPARE(!shown || !shown->isVisible(), closes);
}

// Takes the end window through a whole round: raised, closed, closed again with none there, raised
// anew. The second closeEnd() must cope with the missing window, and the last raise shows that
// closing leaves the shell usable.
void TestReminderWindows::endWindowGoesWithTheAnswer()
{
    m_shell->raiseEnd();
    QPointer<frmTimer_3> end = m_shell->endWindow();
    QVERIFY(end->isVisible());
    m_shell->closeEnd();
    QTRY_VERIFY(!end);
    m_shell->closeEnd(); // nothing left to close
    m_shell->raiseEnd();
    QVERIFY(m_shell->endWindow()->isVisible());
}

void TestReminderWindows::customTextPlainAndWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("the default") << "Pozor ! Po 9:30 ztrácíte 0:30 min ze své PD !";
    // A long run of a broad letter, to force the window to grow with its text.
    QTest::newRow("fifty wide characters") << QString(50, QChar(u'Ž'));
    QTest::newRow("markup stays text") << "<b>Porada</b> &amp; <i>oběd</i> v 12:00 <br> sál";
    QTest::newRow("absent") << "";
}

void TestReminderWindows::customTextPlainAndWhole()
{
    QFETCH(QString, text);
    // An empty text is not saved, so the row "absent" reads a key that was never written and
    // expects an empty string back.
    if (!text.isEmpty())
        QVERIFY(testStore().save(Keys::VNST, text));
    m_shell->raiseCustom(testStore().get(Keys::VNST));
    const frmVlastni* window = m_shell->customWindow();
    const QLabel* label = window->lblHlaseni;
    QCOMPARE(label->text(), text);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    // The advance is the width of the text on one line; if it exceeded the label's width, the end
    // would be cut off.
    QVERIFY(label->fontMetrics().horizontalAdvance(text) <= label->width());
    QVERIFY(window->rect().contains(label->geometry()));
    const QRect screen = window->screen()->geometry();
    QVERIFY(screen.contains(window->frameGeometry()));
    // Widened, it stays centred.
    QTest::qWait(20);
    // Only the left edge is checked, as the length of the text changes the window's width.
    QCOMPARE(window->frameGeometry().left(),
             WindowPlacement::centredOffset(screen.width(), window->frameGeometry().width(), 2));
}

void TestReminderWindows::warningTextsShownWhole()
{
    m_shell->raiseWarning();
    m_shell->raiseEnd();
    for (const std::array<QLabel*, 2>& labels :
         {m_shell->warningWindow()->Label1, m_shell->endWindow()->Label1}) {
        // Both labels of the pair are measured, the shadow as well as the light text, each against
        // its own parent.
        for (const QLabel* label : labels) {
            QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
            QVERIFY(label->parentWidget()->rect().contains(label->geometry()));
        }
        // The shadow lies beside the light text, not on it.
        QVERIFY(labels[0]->geometry() != labels[1]->geometry());
    }
}

void TestReminderWindows::everyControlNamedForScreenReaders()
{
    for (const char* window : {"frmTimer_2", "frmTimer_3", "Form2", "frmVlastni"}) {
        QWidget* shown = raise(*m_shell, QLatin1String(window));
        QVERIFY2(!shown->accessibleName().isEmpty(), window);
        // What the reader finds: each text once, the shadow and the bar under it left out.
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(shown);
        QStringList names;
        for (int i = 0; i < read->childCount(); ++i) {
            // Elements marked invisible are passed over before the name checks, which is how the
            // shadow may repeat a text without counting as a duplicate.
            if (read->child(i)->state().invisible)
                continue;
            const QString name = read->child(i)->text(QAccessible::Name);
            QVERIFY2(!name.isEmpty(), qPrintable(read->child(i)->object()->objectName()));
            names << name;
        }
        // A set drops repeats, so the sizes agree only if no name occurs twice: three names with
        // one repeated would give 3 against 2.
        QCOMPARE(names.size(), QSet<QString>(names.cbegin(), names.cend()).size());
        QVERIFY(!names.contains(QStringLiteral("Pozadí")));
    }
}

void TestReminderWindows::warningFromTheTickBeepsOnce()
{
    // Has to outlive the tick, since the warning window comes up through it. The one fake platform
    // fills three of its parameters, so the beep lands in the same counter the test reads.
    const ProgramWindows companions(*m_form, testDay(), testStore(), testDatabase(),
                                    m_env->platform, m_env->platform, m_env->platform,
                                    m_env->files().helpDocument);
    // First run: mode P, arrival 07:32, end 16:02, first warning after 15:47.
    m_form->Form_Load();
    // 15:47 is 15 minutes before the end at 16:02; five seconds later the warning is due, and a
    // single tick must raise it.
    m_env->platform.setNow(QStringLiteral("05.03.2002 15:47:05"));
    testDay().Timer1_Timer();
    QCOMPARE(m_env->platform.beeps, 1);
    QCOMPARE(topLevelsNamed(QStringLiteral("frmTimer_2")), 1);
}

int main(int argc, char* argv[])
{
    // Comes ahead of QApplication, which reads its environment and platform settings while it is
    // being constructed.
    TestEnvironment::pinProcess();
    QApplication app(argc, argv);
    TestReminderWindows test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_reminderwindows.moc"
