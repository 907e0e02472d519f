/*
 * Checks the arithmetic and the reminder rules of Workday with every moment passed in as an
 * argument, so no real clock or timer is involved. A test fills OwnSettings from defaults(), calls
 * prepare() and then puts moments to the day. The take calls and tick() change the day: a reminder
 * handed out is used up until the next prepare(), so the order of calls within a test matters. The
 * last test runs a whole day through tick() and answerEnd(), where all the rules meet.
 */
#include "app/workday.h"
#include "common/storedtext.h"
#include "mealword.h"
#include "testenvironment.h"

#include <QTest>

namespace {

// The text must have exactly this form, seconds included; anything else yields an invalid
// QDateTime rather than an error.
QDateTime at(const QString& text)
{
    return QDateTime::fromString(text, QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

Moment moment(const QString& text)
{
    return Moment::of(at(text));
}

// The start-up that the day of these tests has: 07:32 on 5 March 2002.
const QDateTime startedAt = at("05.03.2002 07:32:00");

// With the arrival at 07:32 these settings give an end at 16:02 and three warnings, 15, 10 and 5
// minutes before it. DOP_v is the tick period in seconds, the meals are plain times of day, and
// the own start time is startedAt. The expected values below rest on these numbers, so a change
// here shifts them.
OwnSettings defaults()
{
    OwnSettings s;
    s.DPD_v = Datum::fromTime(8, 30);
    s.POP_v = 3;
    s.DOP_v = 5;
    s.PRED_v = 15;
    s.OBED_v = Datum::fromTime(11, 30);
    s.SVAC_v = Datum::fromTime(9, 30);
    s.VECE_v = Datum::fromTime(17, 0);
    s.ZAC_v = StartMode::OwnTime;
    s.VLS_v = Datum::fromDateTime(startedAt);
    return s;
}

// The moments, as "hh:mm:ss", at which ticks every `period` seconds from `start` raise
// a warning, up to the end question.
QStringList warningTicks(Workday& day, Moment start, int period)
{
    QStringList moments;
    // The end is tested before the warning, so a start after the end gives an empty list and
    // leaves the warnings untouched.
    for (Moment now = start; !day.endDue(now); now = now.addSeconds(period))
        if (day.takeWarning(now))
            moments << now.toLocal().toTimeText();
    return moments;
}

} // namespace

class TestWorkday : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestEnvironment::pinProcess(); }

    void endOfTheDayFromTheArrival();
    void warningSchedule_data();
    void warningSchedule();
    void endIsDueOnlyAfterTheEnd();
    void noWarningOnceGoingOn();
    void mealSpan_data();
    void mealSpan();
    void mealComesOncePerStartUp();
    void customReminderComparesTheFullDate();
    void tickPeriodBeyondSixteenBits();
    void wholeDaySecondBySecond_data();
    void wholeDaySecondBySecond();
};

void TestWorkday::endOfTheDayFromTheArrival()
{
    Workday day;
    day.prepare(defaults(), Datum::fromTime(9, 15), startedAt);
    QCOMPARE(day.arrival().toDateTimeText(), QStringLiteral("05.03.2002 07:32"));
    QCOMPARE(day.endOnTheWallClock().toDateTimeText(), QStringLiteral("05.03.2002 16:02"));
    // The custom reminder is a span counted from the arrival: 07:32 plus 9:15 is 16:47.
    QCOMPARE(day.customReminder().toLocal().toDateTimeText(), QStringLiteral("05.03.2002 16:47"));
    QCOMPARE(day.nextWarning().toLocal().toTimeText(), QStringLiteral("15:47:00"));
    // The 15 minutes are divided by the 3 warnings, which makes 5 minutes between them; the first
    // comes at 16:02 less 15 minutes.
    QCOMPARE(day.warningInterval(), 5.0);
    QCOMPARE(day.workingTimeText(), QStringLiteral("08:30:00"));
    QCOMPARE(day.countdownText(at("05.03.2002 15:47:30")), QStringLiteral("00:14:30"));
    // Past the end the text counts up without a sign: 17:10:05 less 16:02:00 is 01:08:05.
    QCOMPARE(day.countdownText(at("05.03.2002 17:10:05")), QStringLiteral("01:08:05"));
}

void TestWorkday::warningSchedule_data()
{
    QTest::addColumn<int>("pred");
    QTest::addColumn<int>("pop");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("defaults: 15, 10 and 5 minutes before")
        << 15 << 3 << "05.03.2002 15:00:00" << QStringList{"15:47:05", "15:52:05", "15:57:05"};
    // The interval is not rounded to minutes: 10 / 3 is 3 min 20 s, so warnings fall at 15:52:00,
    // 15:55:20 and 15:58:40. The ticks hit those seconds exactly, and each warning comes one tick
    // of 5 seconds later.
    QTest::newRow("10 in 3 parts: 6 min 40 s and 3 min 20 s")
        << 10 << 3 << "05.03.2002 15:00:00" << QStringList{"15:52:05", "15:55:25", "15:58:45"};
    // At 15:55:00 the warnings of 15:47 and 15:52 are both overdue. One call hands out one
    // warning, so the second waits for 15:55:05, and the third keeps its own time.
    QTest::newRow("started 7 minutes before: two catch up one per tick")
        << 15 << 3 << "05.03.2002 15:55:00" << QStringList{"15:55:00", "15:55:05", "15:57:05"};
    QTest::newRow("no warnings asked for") << 15 << 0 << "05.03.2002 15:00:00" << QStringList{};
    QTest::newRow("started after the end") << 15 << 3 << "05.03.2002 16:30:00" << QStringList{};
}

void TestWorkday::warningSchedule()
{
    QFETCH(int, pred);
    QFETCH(int, pop);
    QFETCH(QString, start);
    OwnSettings s = defaults();
    s.PRED_v = quint8(pred);
    s.POP_v = quint8(pop);
    Workday day;
    day.prepare(s, Datum::fromTime(9, 15), startedAt);
    QTEST(warningTicks(day, moment(start), 5), "expected");
    // With a start before the end all warnings are used up and 0 remain. With a start after it
    // none was taken, so the full count of 3 is still there; with none asked for, both are 0.
    QCOMPARE(day.warningsLeft(), pop > 0 && moment(start) < *day.end() ? 0 : pop);
}

void TestWorkday::endIsDueOnlyAfterTheEnd()
{
    Workday day;
    day.prepare(defaults(), Datum::fromTime(9, 15), startedAt);
    QVERIFY(!day.endDue(moment("05.03.2002 16:01:59")));
    // The end itself still belongs to the day: the comparison is strict, and the question is due
    // one second later.
    QVERIFY(!day.endDue(moment("05.03.2002 16:02:00")));
    QVERIFY(day.endDue(moment("05.03.2002 16:02:01")));
    // A day that was never prepared has no end, so the end is never due for it.
    Workday notStarted;
    QVERIFY(!notStarted.endDue(moment("05.03.2002 16:02:01")));
}

void TestWorkday::noWarningOnceGoingOn()
{
    Workday day;
    day.prepare(defaults(), Datum::fromTime(9, 15), startedAt);
    // Going on silences both the end and the warnings, even at 16:30 when all three are overdue.
    // They are left uncounted, not used up.
    day.goOnWorking();
    QVERIFY(!day.endDue(moment("05.03.2002 16:30:00")));
    QVERIFY(!day.takeWarning(moment("05.03.2002 16:30:00")));
    QCOMPARE(day.warningsLeft(), 3);
}

void TestWorkday::mealSpan_data()
{
    QTest::addColumn<QString>("meal");
    QTest::addColumn<QString>("tick");
    QTest::addColumn<bool>("raised");
    QTest::newRow("lunch at its very second: not yet") << "11:30:00"
                                                       << "11:30:00" << false;
    QTest::newRow("lunch one tick later") << "11:30:00"
                                          << "11:30:05" << true;
    QTest::newRow("lunch at 11:44:59") << "11:30:00"
                                       << "11:44:59" << true;
    // The span is 15 minutes with both borders left out: 11:30:00 is too early, 11:44:59 still
    // counts, 11:45:00 is too late.
    QTest::newRow("lunch span ends at 11:45") << "11:30:00"
                                              << "11:45:00" << false;
    QTest::newRow("started at 11:46") << "11:30:00"
                                      << "11:46:00" << false;
    QTest::newRow("late meal until midnight") << "23:50:00"
                                              << "23:59:59" << true;
    // Only times of day are compared, so a span from 23:50 stops at midnight instead of running on
    // to 00:05.
    QTest::newRow("late meal not after midnight") << "23:50:00"
                                                  << "00:00:01" << false;
}

void TestWorkday::mealSpan()
{
    QFETCH(QString, meal);
    QFETCH(QString, tick);
    QFETCH(bool, raised);
    OwnSettings s = defaults();
    // The result is dereferenced without a check, so the times in the data rows must be readable.
    s.OBED_v = *StoredText::readTime(meal);
    Workday day;
    day.prepare(s, Datum::fromTime(9, 15), startedAt);
    QCOMPARE(day.takeMeal(Meal::Lunch, *StoredText::readTime(tick)), raised);
    // Raised once, it is not raised again within its span; not raised, it still can be.
    QCOMPARE(day.takeMeal(Meal::Lunch, s.OBED_v.addMinutes(1)), !raised);
}

void TestWorkday::mealComesOncePerStartUp()
{
    Workday day;
    day.prepare(defaults(), Datum::fromTime(9, 15), startedAt);
    QVERIFY(day.takeMeal(Meal::Snack, Datum::fromTime(9, 31)));
    QVERIFY(!day.takeMeal(Meal::Snack, Datum::fromTime(9, 32)));
    // The meals are kept apart: taking the snack neither brings lunch forward nor is needed for
    // it.
    QVERIFY(!day.takeMeal(Meal::Lunch, Datum::fromTime(9, 32)));
    // A new prepare() makes the snack available again, and 09:40 is still inside its span, which
    // ends at 09:45.
    day.prepare(defaults(), Datum::fromTime(9, 15), startedAt);
    QVERIFY(day.takeMeal(Meal::Snack, Datum::fromTime(9, 40)));
}

void TestWorkday::customReminderComparesTheFullDate()
{
    Workday day;
    day.prepare(defaults(), Datum::fromTime(9, 15), startedAt);
    // Later than the reminder but on the next date, so it is refused; the refusal does not use the
    // reminder up, as the call that succeeds below shows.
    QVERIFY(!day.takeCustom(moment("06.03.2002 16:50:00")));
    QVERIFY(!day.takeCustom(moment("05.03.2002 16:47:00")));
    QVERIFY(day.takeCustom(moment("05.03.2002 16:47:05")));
    // Taken once, the reminder does not come again at the next tick.
    QVERIFY(!day.takeCustom(moment("05.03.2002 16:47:10")));
}

void TestWorkday::tickPeriodBeyondSixteenBits()
{
    OwnSettings s = defaults();
    s.DOP_v = 40;
    Workday day;
    day.prepare(s, Datum(), startedAt);
    // 40 seconds make 40000 ms, more than the 32767 that a signed 16-bit number holds.
    QCOMPARE(day.timerIntervalMs(), 40000);
    s.DOP_v = 0;
    day.prepare(s, Datum(), startedAt);
    QCOMPARE(day.timerIntervalMs(), 0);
}

void TestWorkday::wholeDaySecondBySecond_data()
{
    QTest::addColumn<bool>("goOn");
    QTest::addColumn<QStringList>("expected");
    // Each comes with the first tick strictly after its moment.
    const QStringList untilTheEnd{"09:30:01 Svac1",   "11:30:01 OBED",    "15:47:01 warning",
                                  "15:52:01 warning", "15:57:01 warning", "16:02:01 end?"};
    // With the answer no the loop stops at 16:02:01, so neither the custom reminder nor the
    // evening meal is reached.
    QTest::newRow("the day ends at the question") << false << untilTheEnd;
    QTest::newRow("going on past the end")
        << true << (untilTheEnd + QStringList{"16:47:01 custom", "17:00:01 Vecer"});
}

void TestWorkday::wholeDaySecondBySecond()
{
    QFETCH(bool, goOn);
    Workday day;
    day.prepare(defaults(), Datum::fromTime(9, 15), startedAt);
    QStringList events;
    bool over = false;
    QString countdownAtEnd;
    QString overtimeAt1730;
    // One step per second makes each event show the exact second it becomes due, not the next
    // multiple of the tick period.
    for (QDateTime now = at("05.03.2002 07:32:00"); now < at("05.03.2002 18:00:00") && !over;
         now = now.addSecs(1)) {
        const Workday::TickDue due = day.tick(now);
        // This text hides the function moment() within the loop, so times here are built with at()
        // or taken from now.
        const QString moment = now.toString(u"hh:mm:ss");
        if (moment == u"16:02:00")
            countdownAtEnd = due.countdown;
        // The overtime is optional, so it is tested before it is read.
        if (moment == u"17:30:00" && due.overtime)
            overtimeAt1730 = *due.overtime;
        Workday::Reminders reminders = due.reminders;
        if (due.askEnd) {
            events << moment + QStringLiteral(" end?");
            // The ticks behind the question ask nothing more.
            QVERIFY(!day.tick(now.addSecs(1)).askEnd);
            // The answer brings its own reminders, which replace those of the tick that raised the
            // question.
            reminders = day.answerEnd(goOn, now);
            over = !goOn;
        }
        if (reminders.warning)
            events << moment + QStringLiteral(" warning");
        // A tick can carry several meals, hence the loop, while warning and custom are plain
        // flags.
        for (const Meal meal : reminders.meals)
            events << moment + u' ' + mealWord(meal);
        if (reminders.custom)
            events << moment + QStringLiteral(" custom");
    }
    QTEST(events, "expected");
    // At 16:02:00 the countdown has reached zero, yet the question comes only with the next
    // second.
    QCOMPARE(countdownAtEnd, QStringLiteral("00:00:00"));
    // Overtime is checked only when going on, since the other run ends before 17:30; 17:30 less
    // 16:02 is 1:28.
    if (goOn)
        QCOMPARE(overtimeAt1730, QStringLiteral("01:28:00"));
}

// No application object is made: the tests pass in every moment themselves and need no event loop.
QTEST_APPLESS_MAIN(TestWorkday)
#include "tst_workday.moc"
