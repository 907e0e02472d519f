/*
 * Drives the record editor window as a user would and checks the controls, the boxes shown and the
 * database after each step. Answers to questions are queued on the fake platform before a click,
 * because the click returns only when the whole exchange is over; the platform also keeps the
 * boxes it showed. Before each test the fixture stores twelve June 2002 records and waits for the
 * first listing, so a test can name its records by number. The helpers at the top turn the row of
 * buttons and the row of text boxes into values that one comparison can check.
 */
#include "editormessages.h"
#include "monthrecords.h"
#include "overviewcontrols.h"
#include "settings/settingsstore.h"
#include "shiftrecords.h"
#include "testenvironment.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// Which of the six buttons are enabled, as "111111".
QString enabledButtons(const frmHodinyDTB& w)
{
    // The position in the string is the button's index: "000010" means that only button 4 can be
    // pressed.
    QString flags;
    for (int i = 0; i < 6; ++i)
        flags += cmdT(w, i)->isEnabled() ? u'1' : u'0';
    return flags;
}

// Texts of the seven boxes in index order, so one comparison covers the typed and the computed
// boxes together.
QStringList boxes(const frmHodinyDTB& w)
{
    QStringList texts;
    for (int i = 0; i < 7; ++i)
        texts << text2(w, i)->text();
    return texts;
}

// A null string leaves its box as it is, while "" empties it. A list shorter than seven leaves the
// boxes after its end alone, so {QString(), "05.03.2002"} changes the date only.
void type(frmHodinyDTB& w, const QStringList& texts)
{
    for (int i = 0; i < texts.size(); ++i)
        if (!texts[i].isNull())
            text2(w, i)->setText(texts[i]);
}

} // namespace

// A macro and not a function, because QTRY_VERIFY leaves the function it stands in when it fails.
// Inside a helper it would end just the helper, and the test would run on with a half-read
// listing. While it waits it turns the event loop, which the reading needs in order to finish.
#define WAIT_LISTED(window) QTRY_VERIFY((window).listingComplete())

class TestRecordEditorWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each data row, not just around each function, so no row
    // sees the records or boxes of the one before.
    void init();
    void cleanup();

    void namedForAScreenReader();
    // A slot whose name ends in _data fills the table for the slot named without the ending, which
    // then runs once per row. They are matched by name alone, so rename both together.
    void correctionAsksForANumber_data();
    void correctionAsksForANumber();
    void correctionRewritesTheRecordAndKeepsItsMonth();
    void nightShiftSurvivesARewrite();
    void finishingTestKeepsTheTyping_data();
    void finishingTestKeepsTheTyping();
    void weekdayFollowsTheTypedDate();
    void dayOfAWholeDayAbsenceAsks_data();
    void dayOfAWholeDayAbsenceAsks();
    void rewriteOfAMissingRecordWritesNothing();
    void insertionTakesItsMonthFromTheDate();
    void damagedFileKeepsTheTyping();
    void deletion_data();
    void deletion();
    void actionDuringAReadingLeavesNoIndicator_data();
    void actionDuringAReadingLeavesNoIndicator();
    void pasteIsCutToTheLimit_data();
    void pasteIsCutToTheLimit();

private:
    // Declared before the window, because members are destroyed in reverse order and the window is
    // built on the environment's store, database and platform.
    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<frmHodinyDTB> window;
};

void TestRecordEditorWindow::init()
{
    env = std::make_unique<TestEnvironment>();
    // The clock is set before the window is built. An insertion later offers this day, Monday 17
    // June, as its date.
    env->platform.setNow(QStringLiteral("17.06.2002 10:00:00"));
    testStore().save(Keys::Den, QStringLiteral("Po"));
    QList<AttendanceRecord> records;
    // The day is padded to two digits, so the dates run from 01.06.2002 to 12.06.2002.
    for (int day = 1; day <= 12; ++day)
        records << workday(QStringLiteral("%1.06.2002").arg(day, 2, 10, QLatin1Char('0')),
                           QStringLiteral("07:00"), QStringLiteral("15:30"));
    // The last record gets uneven times so that its computed values are easy to recognise: 07:32
    // to 16:10 is 08:38, with 00:08 of overtime.
    records.last() =
        workday(QStringLiteral("12.06.2002"), QStringLiteral("07:32"), QStringLiteral("16:10"), 8);
    // The tests count on numbers following the storing order: 12 opens the record of 12 June, and
    // the next one stored becomes 13.
    store(records);
    window = std::make_unique<frmHodinyDTB>(testStore(), testDatabase(),
                                            TestEnvironment::current().platform,
                                            TestEnvironment::current().platform);
    // Without this wait a test could click while the window's first reading is still under way.
    WAIT_LISTED(*window);
}

void TestRecordEditorWindow::cleanup()
{
    // The window goes first, while what it was built on still exists.
    window.reset();
    env.reset();
}

// Also the key to the indexes used throughout: boxes 0 to 6 and buttons 0 to 5 stand in the order
// of these names. Reordering the controls would change what the other tests click and type.
void TestRecordEditorWindow::namedForAScreenReader()
{
    const QStringList names{"Řádek", "Datum", "Den", "Př", "Od", "Délka PD", "Přesčas"};
    for (int i = 0; i < 7; ++i)
        QCOMPARE(text2(*window, i)->accessibleName(), names[i]);
    const QStringList buttons{"Načtení",  "Editace",    "Vložení",
                              "Vymazání", "Po editaci", "Po vložení"};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(cmdT(*window, i)->accessibleName(), buttons[i]);
    // The limits fit the formats the boxes hold: four places for "0012", ten for "12.06.2002", two
    // for "St" and five for "07:32".
    const QList<int> limits{4, 10, 2, 5, 5, 5, 5};
    for (int i = 0; i < 7; ++i)
        QCOMPARE(text2(*window, i)->typingLimit(), limits[i]);
}

// An empty message marks a row that succeeds. "12" and "0012" both open record 12, but "00012" is
// refused although it has the same value, and "1,5" is not cut down to 1. 99 is a usable number
// beyond the twelve stored, so it gets a different message.
void TestRecordEditorWindow::correctionAsksForANumber_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("message"); // empty: none
    QTest::addColumn<QString>("number");  // what Text2(0) then holds
    QTest::newRow("12") << "12"
                        << ""
                        << "0012";
    QTest::newRow("0012") << "0012"
                          << ""
                          << "0012";
    QTest::newRow("cancel") << "" << unusableNumber << "";
    QTest::newRow("00012") << "00012" << unusableNumber << "";
    QTest::newRow("1,5") << "1,5" << unusableNumber << "";
    QTest::newRow("no such record") << "99" << missing << "";
}

// Covers three moments: the state while the number is being asked, the filled boxes after a usable
// answer, and the return to idle after a refusal.
void TestRecordEditorWindow::correctionAsksForANumber()
{
    QFETCH(QString, answer);
    QFETCH(QString, message);
    QFETCH(QString, number);
    env->platform.inputAnswers = {answer};
    bool indicatorWhileAsked = false;
    // Called while a box is open. This is the one chance to see the state during the question,
    // since click() does not return before the box is answered.
    env->platform.whileShown = [&](const FakePlatform::Box& box) {
        // A refusal opens a second box. Without this condition that box would overwrite the result
        // taken during the question.
        if (box.kind == u"input")
            indicatorWhileAsked = !indicator(*window, "boxEdit")->isHidden() &&
                                  enabledButtons(*window) == u"000010" &&
                                  !text2(*window, 0)->isEnabled();
    };
    cmdT(*window, 1)->click();
    QVERIFY(indicatorWhileAsked);
    const FakePlatform::Box asked = env->platform.boxes.at(0);
    QCOMPARE(asked.text, QStringLiteral("Zadejte číslo řádku, které chcete opravit.\r\nDélka PD + "
                                        "přesčas bude dopočítán."));
    QCOMPARE(asked.title, QStringLiteral("Číslo řádku:"));
    QCOMPARE(asked.defaultText, QString());
    QCOMPARE(text2(*window, 0)->text(), number);
    // Success shows no box beyond the question and leaves the window in editing mode, where only
    // the finishing button can be pressed.
    if (message.isEmpty()) {
        QCOMPARE(env->platform.boxes.size(), 1);
        QCOMPARE(window->editorMode(), frmHodinyDTB::EditorMode::Editing);
        QCOMPARE(boxes(*window),
                 (QStringList{"0012", "12.06.2002", "St", "07:32", "16:10", "08:38", "00:08"}));
        QCOMPARE(enabledButtons(*window), QStringLiteral("000010"));
        QVERIFY(!indicator(*window, "boxEdit")->isHidden());
        return;
    }
    QCOMPARE(env->platform.boxes.size(), 2);
    QCOMPARE(env->platform.boxes.at(1).text, message);
    QCOMPARE(env->platform.boxes.at(1).style, 16);
    // The title tells the two refusals apart: one for a record that does not exist, the other for
    // input that is no usable number.
    QCOMPARE(env->platform.boxes.at(1).title, message == missing
                                                  ? QStringLiteral("Záznam neexistuje :")
                                                  : QStringLiteral("Oprava vstupních údajů:"));
    // Either refusal ends the correction, so the user starts again with the edit button.
    QCOMPARE(window->editorMode(), frmHodinyDTB::EditorMode::Idle);
    QCOMPARE(enabledButtons(*window), QStringLiteral("111111"));
    QVERIFY(indicator(*window, "boxEdit")->isHidden());
    QCOMPARE(boxes(*window), QStringList(7, QString()));
    // A missing record leaves the row box off, a refused number turns it back on; the
    // computed boxes stay off either way.
    QCOMPARE(text2(*window, 0)->isEnabled(), message != missing);
    QVERIFY(!text2(*window, 5)->isEnabled());
}

// A record is filed under a month of its own, separate from its date. Correcting the date does not
// refile it, whereas an insertion takes the month from the date.
void TestRecordEditorWindow::correctionRewritesTheRecordAndKeepsItsMonth()
{
    // Kept from before the correction, to show later that saving alone does not touch the listing.
    const QString listed = listing(*window)->toPlainText();
    env->platform.inputAnswers = {QStringLiteral("12")};
    cmdT(*window, 1)->click();
    // Moved into July and given a longer day.
    type(*window, {QString(), "01.07.2002", "Po", "07:00", "17:00"});
    cmdT(*window, 4)->click();
    QCOMPARE(env->platform.boxes.size(), 1);
    QCOMPARE(window->editorMode(), frmHodinyDTB::EditorMode::Idle);
    QCOMPARE(boxes(*window), QStringList(7, QString()));
    QCOMPARE(enabledButtons(*window), QStringLiteral("111111"));
    QVERIFY(text2(*window, 0)->isEnabled() && text2(*window, 5)->isEnabled() &&
            text2(*window, 6)->isEnabled());
    QVERIFY(indicator(*window, "boxEdit")->isHidden());

    const auto r = testDatabase().read(12);
    QVERIFY(r.ok());
    // The date now lies in July, yet the record stays filed under June.
    QCOMPARE(r.value.polMes, QStringLiteral("06 Červen"));
    QCOMPARE(r.value.polDat.toDateText(), QStringLiteral("01.07.2002"));
    QCOMPARE(r.value.polDen, QStringLiteral("Po"));
    // The arrival is stored as a time on the zero date, without the day of the record.
    QCOMPARE(r.value.polPCas.date(), Datum::zeroDate());
    QCOMPARE(r.value.polOCas.toHourMinuteText(), QStringLiteral("17:00"));
    // Overtime is not the length less one fixed figure: 10:00 gives 01:00 here, while 08:38 gives
    // 00:08 in the insertion test.
    QCOMPARE(r.value.polDpd.toHourMinuteText(), QStringLiteral("10:00"));
    QCOMPARE(r.value.polPre.toHourMinuteText(), QStringLiteral("01:00"));

    // The listing shows its old lines until the month is listed again.
    QCOMPARE(listing(*window)->toPlainText(), listed);
    // Listing again reads the month asynchronously, hence the wait. The record still turns up
    // among June's lines, with its July date.
    cmdT(*window, 0)->click();
    WAIT_LISTED(*window);
    QVERIFY(listing(*window)->toPlainText().contains(
        QStringLiteral("0012  |  01.07.2002  |  Po  |  Př: 07:00  |  Od: 17:00  |  DPD: 10:00")));
}

// A shift that ends on the next day must keep its length when it is opened and saved. By the clock
// alone 04:00 less 20:00 is minus 16 hours; only the passing of midnight makes it 08:00.
void TestRecordEditorWindow::nightShiftSurvivesARewrite()
{
    AttendanceRecord night =
        workday(QStringLiteral("13.06.2002"), QStringLiteral("20:00"), QStringLiteral("20:00"));
    // The helper was given 20:00 twice, so the departure and the length that depends on it are set
    // here by hand, in this order.
    night.polOCas = *StoredText::readDateTime(u"14.06.2002 04:00");
    night.polDpd = night.polOCas - night.polPCas;
    store({night});
    env->platform.inputAnswers = {QStringLiteral("13")};
    cmdT(*window, 1)->click();
    QCOMPARE(text2(*window, 5)->text(), QStringLiteral("08:00"));
    cmdT(*window, 4)->click(); // saved unchanged
    const auto r = testDatabase().read(13);
    QCOMPARE(r.value.polDpd.toHourMinuteText(), QStringLiteral("08:00"));
    // The hour text is not enough to prove the sign, so the length is also compared with a default
    // Datum.
    QVERIFY(r.value.polDpd > Datum());
}

// "5.3.02" fails for its two-digit year, not for the missing zeros, as "5.3.2002" is accepted
// later in the test. In the second row the date is good, so the arrival is the first thing to be
// refused.
void TestRecordEditorWindow::finishingTestKeepsTheTyping_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("arrival");
    QTest::addColumn<QString>("refusal");
    const QString dateWanted = QStringLiteral("Datum: zadejte den ve tvaru dd.mm.rrrr");
    QTest::newRow("correction, 5.3.02") << 4 << "5.3.02"
                                        << "07:00" << dateWanted;
    QTest::newRow("correction, a date as arrival")
        << 4 << "05.03.2002"
        << "5.3." << QStringLiteral("Př: zadejte příchod ve tvaru hh:mm");
    QTest::newRow("insertion, 5.3.02") << 5 << "5.3.02"
                                       << "07:00" << dateWanted;
}

void TestRecordEditorWindow::finishingTestKeepsTheTyping()
{
    QFETCH(int, button);
    QFETCH(QString, date);
    QFETCH(QString, arrival);
    QFETCH(QString, refusal);
    env->platform.inputAnswers = {QStringLiteral("12")};
    // Finishing button 4 belongs to edit button 1, and 5 to insert button 2. The queued "12"
    // answers the correction's question; an insertion asks for no number.
    cmdT(*window, button == 4 ? 1 : 2)->click();
    // Opening the editor showed a box of its own. Clearing it makes box 0 the refusal.
    env->platform.boxes.clear();
    type(*window, {QString(), date, "", arrival, "16:00"});
    // Taken after the typing, so it covers the number box and the computed boxes as well as the
    // typed ones.
    const QStringList typed = boxes(*window);
    cmdT(*window, button)->click();
    QCOMPARE(env->platform.messageTexts(), QStringList{refusal});
    QCOMPARE(env->platform.boxes.at(0).title, QStringLiteral("Oprava vstupních údajů:"));
    QCOMPARE(boxes(*window), typed);
    // The refusal leaves the mode open: the same finishing button is still the only one enabled.
    QCOMPARE(enabledButtons(*window), button == 4 ? QStringLiteral("000010") : "000001");
    // A correction goes on without its indicator; an insertion keeps it.
    QCOMPARE(indicator(*window, "boxEdit")->isHidden(), true);
    QCOMPARE(indicator(*window, "boxVloz")->isHidden(), button == 4);
    // The date box is expected to have the focus even when the arrival was refused. Where no
    // window of the application has the focus, hasFocus() cannot be true, so the check gives way.
    QVERIFY(text2(*window, 1)->hasFocus() || !QApplication::focusWindow());

    // Mended without leading zeros, the same button finishes.
    type(*window, {QString(), "5.3.2002", "", "07:00"});
    // The list typed above ends with the arrival, so the departure is still the 16:00 from before.
    cmdT(*window, button)->click();
    QCOMPARE(enabledButtons(*window), QStringLiteral("111111"));
}

// Real key presses are used, so the weekday is worked out as the text grows and not from one
// finished value.
void TestRecordEditorWindow::weekdayFollowsTheTypedDate()
{
    cmdT(*window, 2)->click();
    QCOMPARE(text2(*window, 2)->text(), QStringLiteral("Po")); // 17.06.2002
    QLineEdit* date = text2(*window, 1);
    date->setFocus();
    // The box already holds ten characters, which is its limit. Selecting them lets the first key
    // replace the old date.
    date->selectAll();
    QTest::keyClicks(date, QStringLiteral("14.4.2026"));
    QCOMPARE(text2(*window, 2)->text(), QStringLiteral("Út"));
    // Half typed, the weekday of the last real day stands.
    QTest::keyClick(date, Qt::Key_Backspace);
    QCOMPARE(text2(*window, 2)->text(), QStringLiteral("Út"));
}

// The column "stored" is the number of March records afterwards. March starts empty, because the
// fixture stores June only.
void TestRecordEditorWindow::dayOfAWholeDayAbsenceAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("stored");
    QTest::newRow("Ne") << int(Boxes::Answer::No) << 0;
    QTest::newRow("Ano") << int(Boxes::Answer::Yes) << 1;
}

void TestRecordEditorWindow::dayOfAWholeDayAbsenceAsks()
{
    QFETCH(int, answer);
    // A whole-day absence of 510 minutes, that is 8:30, on the day about to be inserted.
    QVERIFY(testDatabase()
                .appendAbsences({absence({2002, 3, 5}, QStringLiteral("Nemoc"), 510, true)})
                .ok());
    cmdT(*window, 2)->click();
    // Drops the box that opened the insertion, so that the list below holds the question alone.
    env->platform.boxes.clear();
    env->platform.answers = {Boxes::Answer(answer)};
    type(*window, {QString(), "05.03.2002", "Út", "07:32", "16:10"});
    cmdT(*window, 5)->click();
    QCOMPARE(env->platform.messageTexts(),
             QStringList{QStringLiteral("Na den 05.03.2002 je zapsána nepřítomnost na celý den "
                                        "(Nemoc). Uložit?")});
    QCOMPARE(env->platform.boxes.at(0).style, 36);
    QTEST(int(testDatabase().selectMonth(MonthSelection(3)).value.size()), "stored");
}

// The finishing button is pressed from idle here, without a correction having been opened, so the
// number comes from what was typed in the row box.
void TestRecordEditorWindow::rewriteOfAMissingRecordWritesNothing()
{
    type(*window, {"77", "05.03.2002", "Út", "07:00", "16:00"});
    cmdT(*window, 4)->click();
    QCOMPARE(env->platform.boxes.size(), 1);
    QCOMPARE(env->platform.boxes.at(0).text, missing);
    QCOMPARE(env->platform.boxes.at(0).title, QStringLiteral("Záznam neexistuje :"));
    QCOMPARE(env->platform.boxes.at(0).style, 16);
    // Two checks, because the record could have been written under 77 or added under some other
    // number; an empty March excludes the second.
    QVERIFY(testDatabase().read(77).missing());
    QCOMPARE(testDatabase().selectMonth(MonthSelection(3)).value.size(), 0);
    // What was typed stays, to be inserted instead or given the right number.
    QCOMPARE(boxes(*window).mid(0, 5), (QStringList{"77", "05.03.2002", "Út", "07:00", "16:00"}));
    QCOMPARE(enabledButtons(*window), QStringLiteral("111111"));

    // An empty row box names no record either.
    env->platform.boxes.clear();
    // The empty box gets the message for a missing record, not the one for an unusable number that
    // the question gives for an empty answer.
    text2(*window, 0)->clear();
    cmdT(*window, 4)->click();
    QCOMPARE(env->platform.messageTexts(), QStringList{missing});
}

void TestRecordEditorWindow::insertionTakesItsMonthFromTheDate()
{
    cmdT(*window, 2)->click();
    QCOMPARE(env->platform.boxes.size(), 1);
    QCOMPARE(env->platform.boxes.at(0).text, QStringLiteral("Zadejte nové záznamy"));
    QCOMPARE(env->platform.boxes.at(0).title, QStringLiteral("Nové záznamy:"));
    QCOMPARE(env->platform.boxes.at(0).style, 64);
    QCOMPARE(window->editorMode(), frmHodinyDTB::EditorMode::Inserting);
    // A new record starts from today's date and weekday with both times at zero. The number and
    // the computed values stay empty.
    QCOMPARE(boxes(*window), (QStringList{"", "17.06.2002", "Po", "00:00", "00:00", "", ""}));
    QCOMPARE(enabledButtons(*window), QStringLiteral("000001"));
    QVERIFY(!indicator(*window, "boxVloz")->isHidden());
    QVERIFY(!text2(*window, 5)->isEnabled() && !text2(*window, 6)->isEnabled());

    // March is typed while the clock stands in June, so the month of the date and the current
    // month cannot be confused.
    type(*window, {QString(), "05.03.2002", "Út", "07:32", "16:10"});
    cmdT(*window, 5)->click();
    // Still just the opening box: a successful insertion reports nothing.
    QCOMPARE(env->platform.boxes.size(), 1);
    QCOMPARE(boxes(*window), QStringList(7, QString()));
    QCOMPARE(enabledButtons(*window), QStringLiteral("111111"));
    QVERIFY(indicator(*window, "boxVloz")->isHidden());
    QVERIFY(text2(*window, 5)->isEnabled());
    const auto march = testDatabase().selectMonth(MonthSelection(3));
    QCOMPARE(march.value.size(), 1);
    const AttendanceRecord& r = march.value.first();
    QCOMPARE(r.polDat.toDateText(), QStringLiteral("05.03.2002"));
    QCOMPARE(r.polDen, QStringLiteral("Út"));
    QCOMPARE(r.polPCas.toHourMinuteText(), QStringLiteral("07:32"));
    // 16:10 less 07:32 is 08:38. The window worked this out, as nothing was typed into the
    // computed boxes.
    QCOMPARE(r.polDpd.toHourMinuteText(), QStringLiteral("08:38"));
    QCOMPARE(r.polPre.toHourMinuteText(), QStringLiteral("00:08"));
}

// A failed insertion must cost the user nothing: the typed values, the mode and the finishing
// button all stay, so the insertion can be tried again.
void TestRecordEditorWindow::damagedFileKeepsTheTyping()
{
    cmdT(*window, 2)->click();
    type(*window, {QString(), "05.03.2002", "Út", "07:32", "16:10"});
    // The damage is done after the insertion was opened, and the file is closed before the click,
    // so the window meets the bad bytes while finishing.
    QFile file(env->databaseFile());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray(4096, 'x'));
    file.close();
    env->platform.boxes.clear();
    cmdT(*window, 5)->click();
    QCOMPARE(env->platform.boxes.size(), 1);
    QCOMPARE(env->platform.boxes.at(0).text,
             // The day's absences are read before anything is written.
             QStringLiteral("Záznamy se nepodařilo načíst ze souboru %1: soubor databáze je "
                            "poškozený nebo to není databáze")
                 .arg(QDir::toNativeSeparators(env->databaseFile())));
    QCOMPARE(env->platform.boxes.at(0).style, 16);
    QCOMPARE(boxes(*window).mid(1, 4), (QStringList{"05.03.2002", "Út", "07:32", "16:10"}));
    QCOMPARE(window->editorMode(), frmHodinyDTB::EditorMode::Inserting);
    QCOMPARE(enabledButtons(*window), QStringLiteral("000001"));
}

// A cancelled question and a refused number both clear the boxes; a usable number keeps them, even
// when no such record exists. Unlike a correction, a deletion passes over the missing 99 without a
// message.
void TestRecordEditorWindow::deletion_data()
{
    QTest::addColumn<int>("confirmation");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("messages"); // after the question
    QTest::addColumn<int>("records");          // left in June
    QTest::addColumn<bool>("boxesKept");
    QTest::newRow("cancelled") << int(Boxes::Answer::Cancel) << "" << QStringList() << 12 << false;
    QTest::newRow("record 2") << int(Boxes::Answer::Ok) << "2" << QStringList() << 11 << true;
    QTest::newRow("0002") << int(Boxes::Answer::Ok) << "0002" << QStringList() << 11 << true;
    QTest::newRow("1,5 deletes nothing")
        << int(Boxes::Answer::Ok) << "1,5" << QStringList{unusableNumber} << 12 << false;
    QTest::newRow("no number") << int(Boxes::Answer::Ok) << "" << QStringList{unusableNumber} << 12
                               << false;
    QTest::newRow("no such record, silently")
        << int(Boxes::Answer::Ok) << "99" << QStringList() << 12 << true;
}

void TestRecordEditorWindow::deletion()
{
    QFETCH(int, confirmation);
    QFETCH(QString, answer);
    QFETCH(QStringList, messages);
    QFETCH(int, records);
    QFETCH(bool, boxesKept);
    // The date serves as a marker: whether it is still there afterwards shows if the boxes were
    // cleared.
    type(*window, {"", "05.03.2002"});
    env->platform.answers = {Boxes::Answer(confirmation)};
    env->platform.inputAnswers = {answer};
    bool indicatorWhileAsked = false;
    env->platform.whileShown = [&](const FakePlatform::Box& box) {
        // Both the confirmation and the question for the number set the flag, so after an OK the
        // later one decides. The refusal box is left out.
        if (box.kind == u"input" || box.style == 33)
            indicatorWhileAsked =
                !indicator(*window, "boxVymaz")->isHidden() && enabledButtons(*window) == u"000100";
    };
    cmdT(*window, 3)->click();
    QVERIFY(indicatorWhileAsked);
    const FakePlatform::Box question = env->platform.boxes.at(0);
    QCOMPARE(question.text, QStringLiteral("Skutečně vymazat záznam ?"));
    QCOMPARE(question.title, QStringLiteral("Vymazat :"));
    QCOMPARE(question.style, 33);
    if (Boxes::Answer(confirmation) == Boxes::Answer::Ok) {
        QCOMPARE(env->platform.boxes.at(1).text,
                 QStringLiteral("Zadejte číslo řádku, které chcete vymazat."));
        QCOMPARE(env->platform.boxes.at(1).title, QStringLiteral("Číslo řádku:"));
    }
    // The list of messages leaves out input boxes, so dropping the confirmation leaves just what
    // was reported after it.
    QCOMPARE(env->platform.messageTexts().mid(1), messages);
    QCOMPARE(testDatabase().selectMonth(MonthSelection(6)).value.size(), records);
    QCOMPARE(text2(*window, 1)->text(), boxesKept ? QStringLiteral("05.03.2002") : QString());
    QCOMPARE(enabledButtons(*window), QStringLiteral("111111"));
    QVERIFY(indicator(*window, "boxVymaz")->isHidden());
    QCOMPARE(window->editorMode(), frmHodinyDTB::EditorMode::Idle);
}

void TestRecordEditorWindow::actionDuringAReadingLeavesNoIndicator_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("deletion cancelled") << 3;
    QTest::newRow("insertion finished") << 2;
}

// The action starts and ends while the month is still being read. The end of the reading comes
// last and must not bring back an indicator or a disabled button.
void TestRecordEditorWindow::actionDuringAReadingLeavesNoIndicator()
{
    QFETCH(int, button);
    cmdT(*window, 0)->click();
    // The month cannot arrive before the event loop turns.
    QVERIFY(!window->listingComplete());
    // Cancel ends the deletion at its confirmation; OK dismisses the message that opens an
    // insertion.
    env->platform.answers = {button == 3 ? Boxes::Answer::Cancel : Boxes::Answer::Ok};
    cmdT(*window, button)->click();
    if (button == 2) {
        type(*window, {QString(), "05.03.2002", "Út", "07:32", "16:10"});
        cmdT(*window, 5)->click();
    }
    // The event loop turns here, so the reading finishes after the action.
    WAIT_LISTED(*window);
    QCOMPARE(enabledButtons(*window), QStringLiteral("111111"));
    for (const char* name : {"boxVymaz", "boxEdit", "boxVloz"})
        QVERIFY2(indicator(*window, name)->isHidden(), name);
}

// The limit applies to the resulting text, not to the pasted one. Selected text gives up its room,
// so eleven characters over a selected date keep ten. "07:3" has one place left, so only the first
// 9 goes in at position 2, giving "079:3": the cut looks at the length, not at the format.
void TestRecordEditorWindow::pasteIsCutToTheLimit_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("held");
    QTest::addColumn<int>("cursor"); // -1 selects the whole text
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("result");
    QTest::newRow("date with a space") << 1 << "" << 0 << "05.03.2002 "
                                       << "05.03.2002";
    QTest::newRow("arrival with a space") << 3 << "" << 0 << "07:30 "
                                          << "07:30";
    QTest::newRow("number too long") << 0 << "" << 0 << "12345"
                                     << "1234";
    QTest::newRow("over the whole text") << 1 << "01.01.2002" << -1 << "06.03.2002 "
                                         << "06.03.2002";
    QTest::newRow("inside the text") << 3 << "07:3" << 2 << "99"
                                     << "079:3";
    QTest::newRow("a full box takes nothing") << 0 << "1234" << 4 << "5"
                                              << "1234";
}

void TestRecordEditorWindow::pasteIsCutToTheLimit()
{
    QFETCH(int, box);
    QFETCH(QString, held);
    QFETCH(int, cursor);
    QFETCH(QString, pasted);
    QFETCH(QString, result);
    window->show();
    LimitedLineEdit* edit = text2(*window, box);
    edit->setText(held);
    edit->setFocus();
    if (cursor < 0)
        edit->selectAll();
    else
        edit->setCursorPosition(cursor);
    // The text goes through the clipboard and the shortcut, so the box's own handling of a paste
    // is what gets tested.
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), result);
}

// The class is declared in a .cpp file, so the moc output has to be included after it, or its
// slots and metadata would be missing at link time.
QTEST_MAIN(TestRecordEditorWindow)
#include "tst_recordeditorwindow.moc"
