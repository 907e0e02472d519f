/*
 * Runs the attendance overview window against a test environment that supplies the database, the
 * settings store, the clock and the answers to message boxes. A test usually puts records in
 * first, builds the window, which starts reading the current month by itself, waits for the
 * listing, and then compares the text box, the totals and the labels with exact strings. The
 * totals are checked twice, on screen and under their settings keys. Reading runs apart from the
 * window, so a check made before the wait could see the previous state. The menu tests go through
 * one helper that opens the context menu at a given listing line and picks an entry while the menu
 * is up.
 */
#include "monthrecords.h"
#include "overview/hoursconversion.h"
#include "overview/overviewcompanion.h"
#include "overviewcontrols.h"
#include "settings/settingsstore.h"
#include "shiftrecords.h"
#include "testenvironment.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <memory>

// The window reads a month away from itself and shows it when it is ready.
#define WAIT_LISTED(window) QTRY_VERIFY((window).listingComplete())

// Qt Test runs each private slot as a test of its own and calls init() before and cleanup() after
// it, so no test may count on records or settings left by another.
class TestOverviewWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensBesideTheMainWindowWithoutBlockingIt();
    void listsTheCurrentMonthAtLoad();
    void pickingOrTypingAMonthListsIt();
    void unknownLabelListsNothing();
    void failedReadKeepsWhatWasShownAndStored();
    void unreadableRecordsStayOutOfTheTotals();
    void totalsAreNeverCut();
    void longListingArrivesWhole();
    void closedWhileReading();
    void listingMenuRemovesTheAbsenceUnderTheMouse();
    void listingMenuChangesTheBreakUnderTheMouse();
    void planCommandsFillTheLabels();

private:
    // Held by pointer so that every test gets a newly built environment. Windows that are local to
    // a test are gone before cleanup() destroys it.
    std::unique_ptr<TestEnvironment> env;
};

void TestOverviewWindow::init()
{
    env = std::make_unique<TestEnvironment>();
    // The fixed clock decides which month a new window lists, June 2002, and from which day the
    // plan is spread. The 17th is a Monday, which planCommandsFillTheLabels() relies on.
    env->platform.setNow(QStringLiteral("17.06.2002 10:00:00"));
}

void TestOverviewWindow::cleanup()
{
    env.reset();
}

void TestOverviewWindow::opensBesideTheMainWindowWithoutBlockingIt()
{
    QWidget main;
    main.setGeometry(1000, 0, 180, 140);
    main.show();
    OverviewCompanion companion(main, testStore(), testDatabase(),
                                TestEnvironment::current().platform,
                                TestEnvironment::current().platform, QString());
    companion.open();
    frmHodinyDTB* window = companion.window();
    QVERIFY(window);
    // QTRY_VERIFY keeps the event loop turning while it polls, which lets the result of the
    // reading arrive. A plain QVERIFY here would look too early.
    WAIT_LISTED(*window);
    QVERIFY(window->isVisible());
    QVERIFY(!window->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(window->windowTitle(), QStringLiteral(" Přehled pracovní doby :"));
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
    const QRect screen = window->screen()->availableGeometry();
    // frameGeometry() includes the title bar and borders, and availableGeometry() leaves out the
    // space that panels reserve, so the whole frame has to fit, not just the contents.
    QVERIFY2(screen.contains(window->frameGeometry()), "the window stays on the screen");

    companion.open();
    QCOMPARE(companion.window(), window); // one window, brought forward
    window->close();
    // The companion must forget a closed window. The check is retried because the pointer may be
    // cleared only once the event loop has run.
    QTRY_VERIFY(!companion.window());
    // window() was null just before, so a pointer after this call means that a new window was
    // opened.
    companion.open();
    QVERIFY(companion.window());
}

void TestOverviewWindow::listsTheCurrentMonthAtLoad()
{
    // The last argument is the overtime in minutes as stored with the record; it is not worked out
    // from the times, since 9:50 hours stand here beside -10. The March record is there to be left
    // out: counted in, it would add 10:00 hours and 1:00 of overtime.
    store(
        {workday(QStringLiteral("03.06.2002"), QStringLiteral("07:32"), QStringLiteral("16:10"), 8),
         workday(QStringLiteral("04.06.2002"), QStringLiteral("07:00"), QStringLiteral("16:50"),
                 -10),
         workday(QStringLiteral("05.03.2002"), QStringLiteral("07:00"), QStringLiteral("17:00"),
                 60)});
    frmHodinyDTB window(testStore(), testDatabase(), TestEnvironment::current().platform,
                        TestEnvironment::current().platform);
    WAIT_LISTED(window);
    QCOMPARE(months(window)->count(), 12);
    QCOMPARE(months(window)->itemText(0), QStringLiteral("01 Leden"));
    QCOMPARE(months(window)->itemText(11), QStringLiteral("12 Prosinec"));
    // The month comes from the clock set in init(), not from the records, which also include
    // March.
    QCOMPARE(months(window)->currentText(), QStringLiteral("06 Červen"));
    QCOMPARE(listing(window)->toPlainText(),
             QStringLiteral("0001  |  03.06.2002  |  Po  |  Př: 07:32  |  Od: 16:10  |  DPD: "
                            "08:38  |  Přes: 00:08\n"
                            "0002  |  04.06.2002  |  Út  |  Př: 07:00  |  Od: 16:50  |  DPD: "
                            "09:50  |  Přes: -00:10\n"));
    // 8:38 and 9:50 make 18:28, and 8 minutes less 10 make -0:02. A total has no leading zero in
    // its hours, unlike the -00:10 in a line of the listing.
    QCOMPARE(text2(window, 7)->text(), QStringLiteral("18:28"));
    QCOMPARE(text2(window, 8)->text(), QStringLiteral("-0:02"));
    // Listing a month also writes both totals to the settings, in the same text form as on screen.
    QCOMPARE(testStore().get(Keys::DPDC), QStringLiteral("18:28"));
    QCOMPARE(testStore().get(Keys::DPRC), QStringLiteral("-0:02"));
    // No plan yet: the stored plan is empty, the optimum keeps its design text.
    QCOMPARE(planLabel(window, 0)->text(), QString());
    QCOMPARE(planLabel(window, 1)->text(), QString());
    QCOMPARE(planLabel(window, 2)->text(), QStringLiteral("00:00"));
    QVERIFY(env->platform.boxes.isEmpty());
}

void TestOverviewWindow::pickingOrTypingAMonthListsIt()
{
    // The later year is stored first on purpose, so that the order of storing and the order of
    // dates differ and the checks below can tell them apart.
    store(
        {workday(QStringLiteral("05.03.2003"), QStringLiteral("07:00"), QStringLiteral("16:00")),
         workday(QStringLiteral("05.03.2002"), QStringLiteral("07:32"), QStringLiteral("16:10"), 8),
         workday(QStringLiteral("07.01.2002"), QStringLiteral("07:00"), QStringLiteral("15:00"))});
    frmHodinyDTB window(testStore(), testDatabase(), TestEnvironment::current().platform,
                        TestEnvironment::current().platform);
    WAIT_LISTED(window);
    // None of the three records falls in June, the month listed at load.
    QVERIFY(listing(window)->toPlainText().isEmpty());

    QTest::mouseClick(months(window), Qt::LeftButton);
    months(window)->setCurrentIndex(2);
    // QComboBox emits activated() for a user's choice only, not for setCurrentIndex(), so the
    // signal is sent by hand to stand for the pick.
    emit months(window)->activated(2);
    WAIT_LISTED(window);
    // This year's March alone: a year's totals are not swollen by the same month of another.
    QCOMPARE(years(window)->currentText(), QStringLiteral("2002"));
    // The number in front is the record's place in the database, not its place in the listing:
    // this is the only line shown, yet it reads 0002 because the record was stored second.
    QVERIFY(listing(window)->toPlainText().startsWith(QStringLiteral("0002  |  05.03.2002")));
    // Every line ends with a line break, so counting the breaks counts the lines.
    QCOMPARE(listing(window)->toPlainText().count(u'\n'), 1);
    QCOMPARE(text2(window, 7)->text(), QStringLiteral("8:38"));
    QCOMPARE(testStore().get(Keys::DPDC), QStringLiteral("8:38"));
    // The years that hold records are there to choose, and every year lists as before.
    QTRY_VERIFY(years(window)->findText(QStringLiteral("2003")) >= 0);
    // The entry for all years stays last, after the years found in the records.
    QCOMPARE(years(window)->itemText(years(window)->count() - 1), QStringLiteral("Všechny roky"));
    chooseYear(window, QStringLiteral("Všechny roky"));
    WAIT_LISTED(window);
    // Both years, the earlier first, both in the totals.
    const QStringList lines = listing(window)->toPlainText().split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines[0].startsWith(QStringLiteral("0002  |  05.03.2002")));
    QVERIFY(lines[1].startsWith(QStringLiteral("0001  |  05.03.2003")));
    // 8:38 from 2002 and 9:00 from 2003.
    QCOMPARE(text2(window, 7)->text(), QStringLiteral("17:38"));
    QCOMPARE(testStore().get(Keys::DPDC), QStringLiteral("17:38"));

    // A typed label and "Načtení" list it; the chooser keeps its twelve labels.
    months(window)->setCurrentText(QString());
    months(window)->setFocus();
    QTest::keyClicks(months(window), QStringLiteral("01 Leden"));
    QTest::keyClick(months(window), Qt::Key_Return);
    QCOMPARE(cmdT(window, 0)->text(), QStringLiteral("&Načtení"));
    cmdT(window, 0)->click();
    // A short reading may be over before this line runs, so either state is accepted. isHidden()
    // tells whether the indicator itself was hidden; isVisible() would be false in any case while
    // the window has not been shown.
    QVERIFY(!indicator(window, "boxEdit")->isHidden() || window.listingComplete());
    WAIT_LISTED(window);
    QVERIFY(listing(window)->toPlainText().startsWith(QStringLiteral("0003  |  07.01.2002")));
    QCOMPARE(text2(window, 7)->text(), QStringLiteral("8:00"));
    QCOMPARE(months(window)->count(), 12);
    QVERIFY(indicator(window, "boxEdit")->isHidden());
}

void TestOverviewWindow::unknownLabelListsNothing()
{
    store({workday(QStringLiteral("03.06.2002"), QStringLiteral("07:32"), QStringLiteral("16:10"),
                   8)});
    frmHodinyDTB window(testStore(), testDatabase(), TestEnvironment::current().platform,
                        TestEnvironment::current().platform);
    WAIT_LISTED(window);
    // The text is not one of the twelve month labels. It is treated as a month without records and
    // not as a failure: the 8:38 and 0:08 stored at load give way to 0:00, whereas a failed
    // reading leaves them alone.
    window.Nacti(QStringLiteral("Měsíce"));
    WAIT_LISTED(window);
    QCOMPARE(listing(window)->toPlainText(), QString());
    QCOMPARE(text2(window, 7)->text(), QStringLiteral("0:00"));
    QCOMPARE(text2(window, 8)->text(), QStringLiteral("0:00"));
    QCOMPARE(testStore().get(Keys::DPDC), QStringLiteral("0:00"));
    QCOMPARE(testStore().get(Keys::DPRC), QStringLiteral("0:00"));
}

void TestOverviewWindow::failedReadKeepsWhatWasShownAndStored()
{
    store({workday(QStringLiteral("03.06.2002"), QStringLiteral("07:32"), QStringLiteral("16:10"),
                   8)});
    frmHodinyDTB window(testStore(), testDatabase(), TestEnvironment::current().platform,
                        TestEnvironment::current().platform);
    WAIT_LISTED(window);
    const QString listed = listing(window)->toPlainText();
    QVERIFY(!listed.isEmpty());

    // The file stays in its place but its content is no longer a database, so the next reading
    // fails on what it finds and not on a missing file.
    QFile file(env->databaseFile());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray(4096, 'x'));
    // Closing writes out the buffered bytes, so the window's next reading meets the whole damaged
    // content.
    file.close();

    window.Nacti(QStringLiteral("06 Červen"));
    WAIT_LISTED(window);
    // One failed reading gives one message box, and the successful one at load gave none.
    QCOMPARE(env->platform.boxes.size(), 1);
    // What failed, on which file, and the database's reason.
    QCOMPARE(env->platform.boxes.at(0).text,
             QStringLiteral("Záznamy se nepodařilo načíst ze souboru %1: soubor databáze je "
                            "poškozený nebo to není databáze")
                 .arg(QDir::toNativeSeparators(env->databaseFile())));
    QCOMPARE(env->platform.boxes.at(0).style, 16);
    // Nothing may be cleared before the new reading has succeeded; otherwise the failure would
    // leave an empty box and lost totals.
    QCOMPARE(listing(window)->toPlainText(), listed);
    QCOMPARE(text2(window, 7)->text(), QStringLiteral("8:38"));
    QCOMPARE(testStore().get(Keys::DPDC), QStringLiteral("8:38"));
    QCOMPARE(testStore().get(Keys::DPRC), QStringLiteral("0:08"));
}

void TestOverviewWindow::unreadableRecordsStayOutOfTheTotals()
{
    // Date, arrival and departure are valid; only the stored hours are replaced, by a number far
    // too large for any time. The record can thus still be listed, with --:-- for its hours.
    AttendanceRecord damaged =
        workday(QStringLiteral("04.06.2002"), QStringLiteral("07:00"), QStringLiteral("08:00"));
    damaged.polDpd = Datum(1e300);
    store(
        {workday(QStringLiteral("03.06.2002"), QStringLiteral("07:32"), QStringLiteral("16:10"), 8),
         damaged});
    frmHodinyDTB window(testStore(), testDatabase(), TestEnvironment::current().platform,
                        TestEnvironment::current().platform);
    WAIT_LISTED(window);
    QVERIFY(listing(window)->toPlainText().contains(QStringLiteral("DPD: --:--")));
    // Only the sound record counts. Had the damaged one been rebuilt from its times, 07:00 to
    // 08:00, the total would be 9:38.
    QCOMPARE(text2(window, 7)->text(), QStringLiteral("8:38"));
    QCOMPARE(testStore().get(Keys::DPDC), QStringLiteral("8:38"));
    auto* unreadable = window.findChild<QLabel*>(QStringLiteral("lblUnreadable"));
    QVERIFY(unreadable && !unreadable->isHidden());
    QCOMPARE(unreadable->text(), QStringLiteral("Nečitelné záznamy: 1 (v součtech nejsou)"));

    // A month with sound records only says nothing of it.
    window.Nacti(QStringLiteral("03 Březen"));
    // The same label serves every listing, so it has to be hidden again when the next month has
    // nothing unreadable.
    WAIT_LISTED(window);
    QVERIFY(unreadable->isHidden());
}

void TestOverviewWindow::totalsAreNeverCut()
{
    frmHodinyDTB window(testStore(), testDatabase(), TestEnvironment::current().platform,
                        TestEnvironment::current().platform);
    WAIT_LISTED(window);
    window.show();
    LimitedLineEdit* total = text2(window, 7);
    // Set directly, as no set of records is needed to get a total this long. A QLineEdit with a
    // maximum length would cut text set this way, which for a total would show a wrong number.
    total->setText(QStringLiteral("850000:00"));
    QCOMPARE(total->text(), QStringLiteral("850000:00"));
    // Measured in the box's own font: the box must be wide enough for all nine characters.
    QVERIFY(total->width() >= total->fontMetrics().horizontalAdvance(total->text()));

    // A computed total is read, not typed, and Tab passes it by.
    QVERIFY(total->isReadOnly());
    QCOMPARE(total->focusPolicy(), Qt::NoFocus);
    // The key is sent straight to the box although it takes no focus, so this tests the read-only
    // state by itself.
    QTest::keyClick(total, Qt::Key_Backspace);
    QCOMPARE(total->text(), QStringLiteral("850000:00"));

    // In a box that takes typing, typing still stops at the limit, and a long text can be
    // shortened.
    LimitedLineEdit box(6);
    // Nine characters in a box limited to six: the limit holds for typing, not for text set by the
    // program.
    box.setText(QStringLiteral("850000:00"));
    // Puts the cursor at the end with nothing selected. With a selection, the typed digit would
    // replace text instead of adding to it.
    box.end(false);
    QTest::keyClicks(&box, QStringLiteral("1"));
    QCOMPARE(box.text(), QStringLiteral("850000:00"));
    // The result still has eight characters, two over the limit, and must be accepted all the
    // same; otherwise an overlong text could never be shortened step by step.
    QTest::keyClick(&box, Qt::Key_Backspace);
    QCOMPARE(box.text(), QStringLiteral("850000:0"));
    box.clear();
    QTest::keyClicks(&box, QStringLiteral("12345678"));
    QCOMPARE(box.text(), QStringLiteral("123456"));
}

void TestOverviewWindow::longListingArrivesWhole()
{
    QList<AttendanceRecord> records;
    // 52 years of 30 June days with three records each, 4680 in all. They end with 2001, so the
    // window's first listing, June 2002, is empty and the full list needs the choice of all years.
    for (int year = 1950; year < 2002; ++year)
        for (int day = 1; day <= 30; ++day)
            for (int i = 0; i < 3; ++i)
                records << workday(
                    QStringLiteral("%1.06.%2").arg(day, 2, 10, QLatin1Char('0')).arg(year),
                    QStringLiteral("07:00"),
                    QStringLiteral("15:%1").arg(i, 2, 10, QLatin1Char('0')));
    QVERIFY(testDatabase().appendAll(records).ok());
    frmHodinyDTB window(testStore(), testDatabase(), TestEnvironment::current().platform,
                        TestEnvironment::current().platform);
    WAIT_LISTED(window);
    chooseYear(window, QStringLiteral("Všechny roky"));
    WAIT_LISTED(window);
    // The records of one day last 480, 481 and 482 minutes, which is 3 * 480 + 3. Over 52 * 30
    // days that makes 2251080 minutes, or 37518 hours, so a single lost or doubled record would
    // show.
    QCOMPARE(text2(window, 7)->text(), HoursConversion::hoursText(52 * 30 * (3 * 480 + 3)));
    const QString text = listing(window)->toPlainText();
    QCOMPARE(text.count(u'\n'), records.size());
    QVERIFY(text.startsWith(QStringLiteral("0001  |  01.06.1950")));
    QVERIFY(text.endsWith(QStringLiteral("Od: 15:02  |  DPD: 08:02  |  Přes: 00:00\n")));

    // A month picked meanwhile replaces the lines still to come.
    window.Nacti(QStringLiteral("06 Červen"));
    // Called with no wait in between, so the event loop has no chance to finish June first.
    // January has no records, so any line left in the box would come from the abandoned reading.
    window.Nacti(QStringLiteral("01 Leden"));
    QTRY_VERIFY(window.listingComplete());
    QCOMPARE(listing(window)->toPlainText(), QString());
}

void TestOverviewWindow::closedWhileReading()
{
    store({workday(QStringLiteral("03.06.2002"), QStringLiteral("07:32"), QStringLiteral("16:10"),
                   8)});
    // On the heap, since the window deletes itself when closed. The QPointer turns null at that
    // moment, which is how the test sees the deletion.
    QPointer<frmHodinyDTB> window =
        new frmHodinyDTB(testStore(), testDatabase(), TestEnvironment::current().platform,
                         TestEnvironment::current().platform);
    // Makes sure that the reading really is still open when the window is closed; otherwise the
    // test would prove nothing.
    QVERIFY(!window->listingComplete());
    window->close(); // deleted on close, with its reading under way
    QTRY_VERIFY(!window);
    // Nothing of the reading reaches anything afterwards.
    QTest::qWait(50);
    QVERIFY(env->platform.boxes.isEmpty());
    // A listing that had run to its end would have stored 8:38 here.
    QCOMPARE(testStore().get(Keys::DPDC), QString());
}

namespace {

// The entries of the listing's menu at a line, as the right mouse button opens it; with
// `choose`, that entry is picked.
QStringList listingMenuAt(frmHodinyDTB& window, int line, const QString& choose = {})
{
    QPlainTextEdit* box = listing(window);
    // One text block holds many listing lines, parted by line separators, so finding the block is
    // only half of the way to the line.
    const QTextBlock block = box->document()->findBlockByLineNumber(line);
    int at = 0;
    for (int skipped = block.firstLineNumber(); skipped < line; ++skipped)
        at = int(block.text().indexOf(QChar::LineSeparator, at)) + 1;
    QTextCursor cursor(block);
    // `at` counts from the start of the block, so the block's own position is added. Two
    // characters further on, the point lies inside the line's text and not at its edge.
    cursor.setPosition(block.position() + at + 2);
    box->setTextCursor(cursor);
    // Scrolling has to come before cursorRect(), whose coordinates are relative to the visible
    // area and would be out of date after a scroll.
    box->ensureCursorVisible();
    const QPoint position = box->cursorRect(cursor).center();
    QStringList entries;
    // Set up before the menu is requested, because the request returns only after the menu has
    // closed. The timer fires inside the menu's own event loop, while the local list it fills by
    // reference still exists.
    QTimer::singleShot(50, [&entries, &choose] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Without a menu the caller gets an empty list.
        if (!menu)
            return;
        QAction* chosen = nullptr;
        // "Změnit druh přestávky/Spánek" picks an entry of a submenu.
        const QString entry = choose.section(u'/', 0, 0);
        // Empty when `choose` has no slash, which is enough for an entry without a submenu.
        const QString subentry = choose.section(u'/', 1);
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator())
                entries << action->text();
            if (action->text() == entry)
                chosen = action;
        }
        // An entry with a submenu is only the way to the real one, so it is replaced by the inner
        // entry, or by null if no inner text matches, and then nothing is triggered.
        if (chosen && chosen->menu()) {
            QAction* inside = nullptr;
            for (QAction* action : chosen->menu()->actions())
                if (action->text() == subentry)
                    inside = action;
            chosen = inside;
        }
        if (chosen)
            chosen->activate(QAction::Trigger);
        // Ends the menu's event loop so that the request below can return. Without it the test
        // would hang with the menu open.
        menu->close();
    });
    emit box->customContextMenuRequested(position);
    return entries;
}

} // namespace

// The listing's lines come as paragraphs of many lines: the line under the mouse, wherever it
// stands, is the one whose absence the menu removes.
void TestOverviewWindow::listingMenuRemovesTheAbsenceUnderTheMouse()
{
    QList<AttendanceRecord> records;
    // Two records a day make 40 lines. The 18th ends with record 36, so the absence that follows
    // has index 36 when counted from zero.
    for (int day = 1; day <= 20; ++day)
        for (const QTime& departure : {QTime(11, 0), QTime(15, 0)})
            records << shift({2002, 6, day}, QTime(7, 0), departure);
    QVERIFY(testDatabase().appendAll(records).ok());
    // After the two records of each day up to the 18th: the 37th line, in the third paragraph.
    QVERIFY(testDatabase()
                .appendAbsences({absence({2002, 6, 18}, QStringLiteral("Lékař"), 60, false)})
                .ok());
    frmHodinyDTB window(testStore(), testDatabase(), TestEnvironment::current().platform,
                        TestEnvironment::current().platform);
    window.show();
    // The helper works with positions on screen and a popup, so the window must really be showing
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    WAIT_LISTED(window);
    const QString remove = QStringLiteral("Odstranit nepřítomnost N0001…");
    QVERIFY(listing(window)->toPlainText().split(u'\n').at(36).startsWith(u"N0001"));
    // The lines just above and below belong to records, so being one line off in finding the
    // mouse's place would be noticed.
    QVERIFY(!listingMenuAt(window, 35).contains(remove));
    QVERIFY(!listingMenuAt(window, 37).contains(remove));
    QVERIFY(listingMenuAt(window, 36).contains(remove));

    // The answer must be ready before the entry is picked, as the confirmation is asked while the
    // menu entry is being carried out.
    env->platform.answers = {Boxes::Answer::Ok};
    listingMenuAt(window, 36, remove);
    QCOMPARE(env->platform.boxes.last().text,
             QStringLiteral("Skutečně odstranit nepřítomnost N0001 ?"));
    QVERIFY(testDatabase().absencesInMonth(MonthSelection(6)).value.isEmpty());
    // The removal starts a new reading; the count then falls from 41 lines to the 40 records.
    WAIT_LISTED(window);
    QCOMPARE(listing(window)->toPlainText().count(u'\n'), records.size());
}

// A break's line offers its removal and its kinds; a kind chosen is the break's from then on.
void TestOverviewWindow::listingMenuChangesTheBreakUnderTheMouse()
{
    QVERIFY(testDatabase().append(shift({2002, 6, 3}, QTime(7, 0), QTime(15, 30))).ok());
    QVERIFY(testDatabase()
                .appendBreaks(
                    {workBreak({2002, 6, 3}, QTime(12, 0), QTime(12, 40), WorkBreak::Kind::Away)})
                .ok());
    frmHodinyDTB window(testStore(), testDatabase(), TestEnvironment::current().platform,
                        TestEnvironment::current().platform);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    WAIT_LISTED(window);
    QCOMPARE(listing(window)->toPlainText().split(u'\n').at(1),
             QStringLiteral("P0001  |  03.06.2002  |  Po  |  Přestávka 12:00–12:40 (0:40) Pryč"));
    // Nothing is chosen here, so the menu is only read and closed again and the break keeps its
    // kind.
    const QStringList entries = listingMenuAt(window, 1);
    QVERIFY(entries.contains(QStringLiteral("Odstranit přestávku P0001…")));
    QVERIFY(entries.contains(QStringLiteral("Změnit druh přestávky")));
    QVERIFY(!listingMenuAt(window, 0).contains(QStringLiteral("Změnit druh přestávky")));

    listingMenuAt(window, 1, QStringLiteral("Změnit druh přestávky/Spánek"));
    // The database is asked before the window has listed again, so the new kind must be saved by
    // the time the menu returns.
    QCOMPARE(testDatabase().breaksInMonth(MonthSelection(6)).value.at(0).polDruh,
             QStringLiteral("Spánek"));
    WAIT_LISTED(window);
    // Only the kind differs from the line above; the length of 0:40 stays.
    QVERIFY(listing(window)->toPlainText().split(u'\n').at(1).endsWith(u"(0:40) Spánek"));
}

void TestOverviewWindow::planCommandsFillTheLabels()
{
    store(
        {workday(QStringLiteral("03.06.2002"), QStringLiteral("07:00"), QStringLiteral("15:30"))});
    frmHodinyDTB window(testStore(), testDatabase(), TestEnvironment::current().platform,
                        TestEnvironment::current().platform);
    WAIT_LISTED(window);
    QCOMPARE(control<QMenu>(window, QStringLiteral("mnuNastavOpt"))->title(),
             QStringLiteral("Na&stavení"));
    QCOMPARE(control<QAction>(window, QStringLiteral("mnuOptimal"))->text(),
             QStringLiteral("Optimalizace"));
    // The command asks twice and takes the answers in this order: planned hours first, then
    // planned overtime.
    env->platform.inputAnswers = {QStringLiteral("168:00"), QStringLiteral("10:00")};
    control<QAction>(window, QStringLiteral("mnuOptimal"))->trigger();
    QCOMPARE(planLabel(window, 0)->text(), QStringLiteral("168:00"));
    QCOMPARE(planLabel(window, 1)->text(), QStringLiteral("10:00"));

    // 168:00 less 8:30 over the ten days from 17 June; 10:00 over ten days.
    control<QPushButton>(window, QStringLiteral("cmdOptimal"))->click();
    // 168:00 less the 8:30 already worked leaves 159:30, or 9570 minutes; a tenth is 957 minutes,
    // 15:57. The ten days are the weekdays 17 to 21 and 24 to 28 June.
    QCOMPARE(planLabel(window, 2)->text(), QStringLiteral("15:57"));
    QCOMPARE(planLabel(window, 3)->text(), QStringLiteral("+1:00"));
    // A screen reader reads each value with its caption, as it stands now.
    const QStringList spoken{"Hodiny: 168:00", "Přesčasy: 10:00", "Opt.hod: 15:57",
                             "Opt.přes.: +1:00"};
    // The order of `spoken` follows the label indexes. The last two texts hold the values just
    // computed, so the accessible names must be renewed together with the labels.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(planLabel(window, i)->accessibleName(), spoken[i]);
}

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestOverviewWindow)
#include "tst_overviewwindow.moc"
