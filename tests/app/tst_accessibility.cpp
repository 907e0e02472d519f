// Every window of the program as a screen reader finds it through QAccessible, and as the
// keyboard alone reaches it.
#include "../overview/monthrecords.h"
#include "app/form1.h"
#include "app/programwindows.h"
#include "calendar/calendarcompanion.h"
#include "calendar/frmkalend.h"
#include "common/qtboxes.h"
#include "laterrun.h"
#include "overview/frmhodinydtb.h"
#include "overview/overviewcompanion.h"
#include "settings/frmnastavtimer.h"
#include "settings/settingscompanion.h"
#include "settings/settingsstore.h"
#include "testenvironment.h"
#include "ui/form2.h"
#include "ui/frmminpd.h"
#include "ui/frmtimer_2.h"
#include "ui/frmtimer_3.h"
#include "ui/frmvlastni.h"
#include "ui/shellcompanions.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>

namespace {

// Gives the hex digits alone, so role value 16 comes out as "10"; the messages that use it write
// the 0x themselves.
QString roleName(QAccessible::Role role)
{
    return QString::number(int(role), 16);
}

// Names an element for the problem list. An interface may have no QObject behind it, and then the
// first part stays empty; an object without an objectName is given by its class name. The three
// texts go into one arg() call, so a percent sign inside a window's own text is not taken for a
// placeholder.
QString describe(QAccessibleInterface* iface)
{
    const QObject* object = iface->object();
    const QString name = object ? object->objectName() : QString();
    return QStringLiteral("%1 (%2 role 0x%3)")
        .arg(name.isEmpty() && object ? QLatin1String(object->metaObject()->className()) : name,
             iface->text(QAccessible::Name), roleName(iface->role()));
}

// What a reader cannot use: a control it can focus or act on that has no name.
void walk(QAccessibleInterface* iface, const QString& path, QStringList& problems)
{
    const QAccessible::State state = iface->state();
    // The return leaves out the whole subtree, not just this element. A window that is not shown
    // therefore yields nothing from here, so it has to be on the screen before it is walked.
    if (state.invisible)
        return; // off the screen, as the reader skips it
    const QString here = path + u'/' + describe(iface);
    // An element without actions may have no action interface at all, hence the null check before
    // its action names are asked for.
    const QAccessibleActionInterface* actions = iface->actionInterface();
    const bool actionable = actions && !actions->actionNames().isEmpty();
    // A name of nothing but blanks counts as no name. Plain texts and containers, which take
    // neither focus nor action, may stay unnamed.
    if ((state.focusable || actionable) && iface->text(QAccessible::Name).trimmed().isEmpty())
        problems << here + QStringLiteral(": no name");
    for (int i = 0; i < iface->childCount(); ++i)
        if (QAccessibleInterface* child = iface->child(i))
            walk(child, here, problems);
}

// Returns one text for each problem, and an empty list means the window passes. The root's role
// and name are checked here because walk() looks at neither the role nor a missing name on an
// element that takes no focus and has no action.
QStringList readerProblems(QWidget* window, QAccessible::Role expected)
{
    QStringList problems;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
    if (!root)
        return {QStringLiteral("no accessible interface")};
    const QAccessible::Role role = root->role();
    if (role != expected)
        problems << QStringLiteral("%1: role 0x%2, not 0x%3")
                        .arg(describe(root), roleName(role), roleName(expected));
    if (root->text(QAccessible::Name).trimmed().isEmpty())
        problems << describe(root) + QStringLiteral(": the window has no name");
    walk(root, QString(), problems);
    return problems;
}

// The main window's values as a reader reads them, in its order.
QStringList faceRead(QWidget& window)
{
    QStringList read;
    // Depth first, in the order the children are given, so the list order is the reading order the
    // test compares. The lambda calls itself and so needs a std::function captured by reference.
    // Unlike walk(), it does not leave out invisible elements.
    const std::function<void(QAccessibleInterface*)> walkFace = [&](QAccessibleInterface* iface) {
        if (iface->role() == QAccessible::StaticText)
            read << iface->text(QAccessible::Name);
        for (int i = 0; i < iface->childCount(); ++i)
            walkFace(iface->child(i));
    };
    walkFace(QAccessible::queryAccessibleInterface(&window));
    return read;
}

// The open box of the day, shown as the running program shows it.
QDialog* shownForReal(QtBoxes& real, const FakePlatform::Box& box)
{
    // The top-level widgets of this moment are remembered, since the opened box is recognised
    // below as the visible dialog that was not among them. This has to happen before either open
    // call.
    const QWidgetList earlier = QApplication::topLevelWidgets();
    const QSet<QWidget*> before(earlier.cbegin(), earlier.cend());
    if (box.kind == QLatin1String("input")) {
        // The callback drops whatever is entered: the box is opened to be looked at and tabbed
        // through, and the day is not told of any answer.
        real.openInputBox(box.text, box.title, box.defaultText, [](const QString&) {});
    } else {
        // The style is a sum of a button code below 16 and an icon code in steps of 16. A style of
        // 36 gives 36 % 16 = 4, Yes and No, and leaves 32, the question icon. Codes not listed
        // fall back to Ok and to no icon.
        const int buttons = box.style % 16;
        const Boxes::Buttons shown = buttons == 4   ? Boxes::Buttons::YesNo
                                     : buttons == 3 ? Boxes::Buttons::YesNoCancel
                                     : buttons == 1 ? Boxes::Buttons::OkCancel
                                                    : Boxes::Buttons::Ok;
        const int icons = box.style - buttons;
        const Boxes::Icon icon = icons == 16   ? Boxes::Icon::Stop
                                 : icons == 32 ? Boxes::Icon::Question
                                 : icons == 48 ? Boxes::Icon::Exclamation
                                 : icons == 64 ? Boxes::Icon::Information
                                               : Boxes::Icon::None;
        real.openMessageBox(box.text, box.title, icon, shown);
    }
    // Waiting runs the event loop, so the box may appear after the open call has returned. The
    // result of the wait is dropped because a timeout leaves the pointer null, which the tests
    // catch with QVERIFY.
    QDialog* dialog = nullptr;
    (void)QTest::qWaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!before.contains(w) && w->isVisible() && qobject_cast<QDialog*>(w))
                dialog = static_cast<QDialog*>(w);
        return dialog != nullptr;
    });
    return dialog;
}

// The controls a Tab walk must reach: shown, enabled, taking the focus by Tab. Of a group of
// radio buttons Tab reaches one, the arrows the others.
QList<QWidget*> tabStops(QWidget* window)
{
    // Visibility is judged relative to the window, so a control on a hidden page is left out
    // whether or not the window itself is shown. A widget with a focus proxy hands the focus on
    // and would not turn up as the focus widget, so waiting for it would report a false miss.
    QList<QWidget*> stops;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) ||
            w->focusProxy())
            continue;
        // A group with no button checked adds no stop at all.
        if (auto* radio = qobject_cast<QRadioButton*>(w); radio && !radio->isChecked())
            continue;
        stops << w;
    }
    return stops;
}

// The window takes the keyboard, as a click on it would give it.
bool activate(QWidget* window)
{
    // Activation is a request that the window system grants later. Each failed look asks again and
    // returns false, which lets the wait process events before the next look; if the wait runs
    // out, the result is false.
    return QTest::qWaitFor([window] {
        if (QApplication::activeWindow() == window)
            return true;
        window->activateWindow();
        return false;
    });
}

// Tab from the first control round the window twice: every stop is reached, and the focus
// never leaves the window.
QStringList tabProblems(QWidget* window)
{
    if (!activate(window))
        return {QStringLiteral("the window never became active")};
    const QList<QWidget*> stops = tabStops(window);
    // A window without tab stops passes: there is nothing to reach.
    if (stops.isEmpty())
        return {};
    QSet<QWidget*> reached;
    QStringList problems;
    // Two rounds and two presses to spare, because the walk may start at any control: three stops
    // give 2 * 3 + 2 = 8 presses.
    for (int press = 0; press < 2 * stops.size() + 2; ++press) {
        // With nothing focused, the key goes to the window itself, which can then move the focus
        // to its first control.
        QWidget* from = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        QTest::keyClick(from, Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        // Losing the focus altogether counts the same as leaving for another window.
        if (!now || now->window() != window) {
            problems << QStringLiteral("Tab from %1 left the window for %2 in %3 (active %4)")
                            .arg(from->objectName(), now ? now->objectName() : QString("nothing"),
                                 now ? now->window()->objectName() : QString(),
                                 QApplication::activeWindow()
                                     ? QApplication::activeWindow()->objectName()
                                     : QString());
            // Further presses would go to the other window, so the walk ends here. The stops not
            // yet reached are still listed below, after the message about where the focus went.
            break;
        }
        reached.insert(now);
    }
    for (QWidget* stop : stops)
        if (!reached.contains(stop))
            problems << QStringLiteral("never reached: %1 (%2)")
                            .arg(stop->objectName(), stop->accessibleName());
    return problems;
}

} // namespace

// Each row runs on a fresh environment, main window and set of program windows made by init(). The
// tests get their window from open() by the row's name and hand it to the helpers above.
class TestAccessibility : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void everyWindowReadable_data();
    void everyWindowReadable();
    void mainWindowReadInScreenOrder();
    void overtimeToldInText();
    void tabKeepsToTheDialog_data();
    void tabKeepsToTheDialog();
    void escapeClosesTheWindow_data();
    void escapeClosesTheWindow();
    void stripTakesTheKeyboard_data();
    void stripTakesTheKeyboard();

private:
    // Brings up the named window by the program's own calls, menus and ticks, and returns it
    // without giving up ownership. Null means it did not appear, so callers check before use.
    QWidget* open(const QString& which);
    frmHodinyDTB* overview();
    void tickAt(const QString& moment);

    // The members below work on what stands above them, so they are declared in the order they are
    // made; destruction then runs the other way, as cleanup() does by hand.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<Form1> m_form;
    std::unique_ptr<ProgramWindows> m_windows;
    std::unique_ptr<QtBoxes> m_real;
    // What a reader found in a window while a box stood over it.
    std::optional<QStringList> m_underTheBox;
};

void TestAccessibility::init()
{
    // The clock, settings and records are in place before the form loads, because the day starts
    // from them. The tests below count on an arrival of 07:32:00 and, with 8:30 to work, an end at
    // 16:02:00.
    m_env = std::make_unique<TestEnvironment>();
    m_env->platform.setNow(QStringLiteral("05.03.2002 07:32:40"));
    m_env->platform.bootMilliseconds = 42 * 60 * 1000;
    m_env->writeSettings(
        laterRun(QStringLiteral("1"), QStringLiteral("[Op]\nPDC=170:00\nPRC=10:00\n")));
    // Two days before the clock's date, so that the overview has stored records to list, edit and
    // delete.
    store({workday(QStringLiteral("04.03.2002"), QStringLiteral("07:00"), QStringLiteral("15:30")),
           workday(QStringLiteral("01.03.2002"), QStringLiteral("07:10"), QStringLiteral("16:00"),
                   20)});
    m_form = std::make_unique<Form1>(testDay());
    // The one fake platform is passed for three parameters, so the program's windows and the test
    // share one clock and one list of boxes.
    m_windows = std::make_unique<ProgramWindows>(*m_form, testDay(), testStore(), testDatabase(),
                                                 m_env->platform, m_env->platform, m_env->platform,
                                                 m_env->files().helpDocument);
    m_form->Form_Load();
    m_form->show();
    // The main window must really be on the screen: walk() skips what is invisible, and keyboard
    // focus needs a shown window.
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_real = std::make_unique<QtBoxes>();
}

void TestAccessibility::cleanup()
{
    m_real.reset();
    m_underTheBox.reset();
    // topLevelWidgets() returns a list of its own, so deleting while going through it does not
    // disturb the loop. Dialogs with a parent are left to that parent. Boxes left open by
    // shownForReal() would otherwise stand into the next row.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QDialog*>(w) && !w->parent())
            delete w;
    // The reverse of init(): the program's windows hold references to the form and the
    // environment, so they go first and the environment last.
    m_windows.reset();
    m_form.reset();
    m_env.reset();
}

void TestAccessibility::tickAt(const QString& moment)
{
    // The clock is set before the tick so that the tick sees the new moment. The time in between
    // is jumped over without ticks.
    m_env->platform.setNow(moment);
    testDay().Timer1_Timer();
}

frmHodinyDTB* TestAccessibility::overview()
{
    // The listing may still be filling after open() returns, so up to five seconds are given for
    // it to complete. A timeout is not reported here; the window is returned as it stands.
    m_windows->overview().open();
    frmHodinyDTB* window = m_windows->overview().window();
    (void)QTest::qWaitFor([window] { return window->listingComplete(); }, 5000);
    return window;
}

QWidget* TestAccessibility::open(const QString& which)
{
    ShellCompanions& shell = m_windows->shell();
    if (which == QLatin1String("main window"))
        return m_form.get();
    if (which == QLatin1String("warning")) {
        shell.raiseWarning();
        return static_cast<QWidget*>(shell.warningWindow());
    }
    if (which == QLatin1String("end")) {
        shell.raiseEnd();
        return static_cast<QWidget*>(shell.endWindow());
    }
    if (which == QLatin1String("meal")) {
        shell.raiseMeal(Meal::Lunch);
        return static_cast<QWidget*>(shell.mealWindow());
    }
    if (which == QLatin1String("custom")) {
        shell.raiseCustom(testStore().get(Keys::VNST));
        return static_cast<QWidget*>(shell.customWindow());
    }
    if (which == QLatin1String("strip")) {
        shell.showMini();
        return shell.miniWindow();
    }
    if (which == QLatin1String("end question")) {
        // One minute past the end at 16:02:00, so this tick puts up the question whether to go on.
        // The fake platform merely keeps the box, and shownForReal() then builds a real dialog
        // from its texts and style.
        tickAt(QStringLiteral("05.03.2002 16:03:00"));
        if (m_env->platform.standingBoxes().isEmpty())
            return nullptr;
        return shownForReal(*m_real, m_env->platform.standingBoxes().last());
    }
    if (which == QLatin1String("arrival correction")) {
        // As with the end question, the menu entry leaves a box with the fake platform, and the
        // last one standing is rebuilt as a real dialog.
        m_form->mnuPrichod_Click();
        if (m_env->platform.standingBoxes().isEmpty())
            return nullptr;
        return shownForReal(*m_real, m_env->platform.standingBoxes().last());
    }
    if (which == QLatin1String("settings")) {
        m_windows->settings().open();
        return m_windows->settings().window();
    }
    if (which == QLatin1String("calendar")) {
        m_windows->calendar().open();
        return m_windows->calendar().window();
    }
    if (which.startsWith(QLatin1String("overview"))) {
        frmHodinyDTB* listing = overview();
        const auto press = [listing](int button) {
            listing->findChild<QPushButton*>(QStringLiteral("cmdT_%1").arg(button))->click();
        };
        if (which.endsWith(QLatin1String("editing"))) {
            // Queued before the press, because the prompt comes up during the click and takes its
            // answer from this list.
            m_env->platform.inputAnswers << QStringLiteral("1");
            press(1);
        } else if (which.endsWith(QLatin1String("inserting"))) {
            press(2);
        } else if (which.endsWith(QLatin1String("deleting"))) {
            // The deletion's state stands while its question does.
            m_env->platform.answers << Boxes::Answer::Cancel;
            // The fake platform calls this while the question stands. Cancel ends the deletion
            // before press() returns, so the overview has to be read in here and the result kept
            // for everyWindowReadable().
            m_env->platform.whileShown = [this, listing](const FakePlatform::Box&) {
                m_underTheBox = readerProblems(listing, QAccessible::Window);
            };
            press(3);
            // Cleared again, since the hook holds a pointer to this listing and would run for any
            // later box.
            m_env->platform.whileShown = {};
        }
        return listing;
    }
    // Opens a window from the overview's menu and finds it by object name among the visible
    // top-level widgets, as the menu action hands back no pointer. If it does not appear before
    // the wait ends, the result is null.
    const auto menuWindow = [this](const char* entry, const char* window) -> QWidget* {
        frmHodinyDTB* listing = overview();
        listing->findChild<QAction*>(QLatin1String(entry))->trigger();
        QWidget* found = nullptr;
        (void)QTest::qWaitFor([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String(window) && w->isVisible())
                    found = w;
            return found != nullptr;
        });
        return found;
    };
    if (which == QLatin1String("absence"))
        return menuWindow("mnuNepritomnost", "frmNepritomnost");
    if (which == QLatin1String("preview")) {
        m_env->platform.inputAnswers << QStringLiteral("Jana Nováková"); // the name on the sheet
        return menuWindow("mnuVykaz", "frmVykaz");
    }
    if (which == QLatin1String("picture"))
        return menuWindow("mnuGraf", "frmGraf");
    // A name without a branch above is a mistake in the test data and ends the whole run. qFatal()
    // does not return, so no value is needed after it.
    qFatal("no window %s", qPrintable(which));
}

void TestAccessibility::everyWindowReadable_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("role");
    // The roles travel through the table as int and are cast back in the test. The window names
    // must match the strings in open() exactly.
    const int window = QAccessible::Window;
    const int dialog = QAccessible::Dialog;
    const int alert = QAccessible::AlertMessage;
    QTest::newRow("main window") << "main window" << window;
    QTest::newRow("warning") << "warning" << alert;
    QTest::newRow("end") << "end" << alert;
    QTest::newRow("meal") << "meal" << alert;
    QTest::newRow("custom") << "custom" << alert;
    QTest::newRow("end question") << "end question" << alert;
    QTest::newRow("arrival correction") << "arrival correction" << dialog;
    QTest::newRow("settings") << "settings" << dialog;
    QTest::newRow("calendar") << "calendar" << window;
    // One window in four states, as each state can show other controls that need names.
    for (const char* state :
         {"overview", "overview editing", "overview inserting", "overview deleting"})
        QTest::newRow(state) << state << window;
    QTest::newRow("strip") << "strip" << window;
    QTest::newRow("absence") << "absence" << dialog;
    QTest::newRow("preview") << "preview" << dialog;
    QTest::newRow("picture") << "picture" << window;
}

void TestAccessibility::everyWindowReadable()
{
    QFETCH(QString, window);
    QFETCH(int, role);
    QWidget* shown = open(window);
    // Checked for the deletion as well, although its findings were already taken while the
    // question stood.
    QVERIFY(shown);
    const QStringList problems =
        m_underTheBox ? *m_underTheBox : readerProblems(shown, QAccessible::Role(role));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

void TestAccessibility::mainWindowReadInScreenOrder()
{
    // One minute after the arrival at 07:32:00, so 08:30:00 less 00:01:00 leaves 08:29:00, and the
    // end is 07:32 + 8:30 = 16:02. The whole list is compared, so an added, missing or moved text
    // fails too.
    tickAt(QStringLiteral("05.03.2002 07:33:00"));
    QCOMPARE(faceRead(*m_form),
             QStringList({"Zbývající čas: 08:29:00", "Nastaveno: 08:30:00", "Příchod podle: P",
                          "Příchod: 07:32:00", "Odchod: 16:02:00", "Přesčas: 00:00:00"}));
    const auto* mode = m_form->findChild<QLabel*>(QStringLiteral("lblWin"));
    QCOMPARE(mode->accessibleDescription(), QStringLiteral("start programu"));
}

void TestAccessibility::overtimeToldInText()
{
    // The strip is up before the end passes, so that the same ticks change both labels.
    m_windows->shell().showMini();
    tickAt(QStringLiteral("05.03.2002 16:03:00"));
    // Yes carries the day on past its end. The next tick at 16:05:00 is three minutes after
    // 16:02:00, hence the 00:03:00 expected in both places.
    QVERIFY(m_env->platform.answerBox(Boxes::Answer::Yes));
    tickAt(QStringLiteral("05.03.2002 16:05:00"));
    const QLabel* countdown = m_form->findChild<QLabel*>(QStringLiteral("lblTimer"));
    const QLabel* strip = m_windows->shell().miniWindow()->lblMin;
    for (const QLabel* label : {countdown, strip}) {
        QCOMPARE(label->accessibleName(), QStringLiteral("Přes konec pracovní doby: 00:03:00"));
        QCOMPARE(label->accessibleDescription(),
                 QStringLiteral("Pracujete přes konec pracovní doby"));
    }
    // F3 starts the day's countdown anew, green again.
    m_form->mnuAktual_Click();
    // Just the words before the time are compared here. The descriptions must be empty again, or a
    // reader would go on telling of overtime after the restart.
    QVERIFY(countdown->accessibleName().startsWith(QStringLiteral("Zbývající čas: ")));
    QVERIFY(countdown->accessibleDescription().isEmpty());
    QVERIFY(strip->accessibleDescription().isEmpty());
}

void TestAccessibility::tabKeepsToTheDialog_data()
{
    QTest::addColumn<QString>("window");
    for (const char* window : {"settings", "overview", "overview editing", "absence", "preview",
                               "picture", "end question", "arrival correction"})
        QTest::newRow(window) << window;
}

void TestAccessibility::tabKeepsToTheDialog()
{
    QFETCH(QString, window);
    QWidget* shown = open(window);
    QVERIFY(shown);
    const QStringList problems = tabProblems(shown);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

void TestAccessibility::escapeClosesTheWindow_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("closes");
    for (const char* window : {"settings", "overview", "absence", "preview", "picture", "calendar",
                               "warning", "end", "meal", "custom"})
        QTest::newRow(window) << window << true;
    // Closing the main window ends the day; Escape must not.
    QTest::newRow("main window") << "main window" << false;
}

void TestAccessibility::escapeClosesTheWindow()
{
    QFETCH(QString, window);
    // A window may delete itself when it closes. The QPointer turns null then, where a plain
    // pointer would dangle in the checks below.
    QPointer<QWidget> shown = open(window);
    QVERIFY(shown);
    QVERIFY(activate(shown));
    QWidget* focus = QApplication::focusWidget();
    QFETCH(bool, closes);
    // The key goes where a person's key press would go, to the focused control, so a control that
    // swallows Escape is noticed. Without focus inside this window, the window itself gets it.
    QTest::keyClick(focus && focus->window() == shown ? focus : shown.data(), Qt::Key_Escape);
    if (closes) {
        // Closing may finish in a later round of the event loop, so this is tried repeatedly;
        // hidden and deleted both count as closed.
        QTRY_VERIFY(!shown || !shown->isVisible());
    } else {
        QVERIFY(shown && shown->isVisible());
        // A visible window alone would not show that the day still runs, so the day is asked as
        // well.
        QVERIFY(!testDay().hasFinished());
    }
}

void TestAccessibility::stripTakesTheKeyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("F6") << int(Qt::Key_F6);
}

void TestAccessibility::stripTakesTheKeyboard()
{
    QFETCH(int, key);
    m_form->mnuMini_Click();
    QPointer<frmMinPD> strip = m_windows->shell().miniWindow();
    QVERIFY(strip && strip->isVisible());
    QVERIFY(m_form->isHidden());
    // The strip itself must hold the focus, not one of its labels, and it must come without a
    // click. The focus arrives through the window system, hence the repeated try.
    QTRY_COMPARE(QApplication::focusWidget(), strip.data());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    // Each of the keys has to bring the main window back, and the strip must be gone by then,
    // whether hidden or deleted.
    QTRY_VERIFY(m_form->isVisible());
    QVERIFY(!strip || !strip->isVisible());
}

int main(int argc, char* argv[])
{
    // Called before the QApplication is made, which is why main() is written out here instead of
    // coming from a QTest macro. The test object is made after the application and so is destroyed
    // before it.
    TestEnvironment::pinProcess();
    QApplication app(argc, argv);
    TestAccessibility test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_accessibility.moc"
