/*
 * Takes a working day through sleeps and clock changes without waiting, by setting a scripted
 * clock and calling the timer's handler by hand. start() writes the settings, sets the clock and
 * starts the day; tickAt() lets time pass awake and sleepUntil() asleep, after which the next tick
 * or user action has to notice the gap. Results are read from the stored records, the standing
 * boxes and the signals caught by spies. Two figures run through the tables: a sleep of four hours
 * ends the day at the last moment known to be awake, and the planned end lies 8:30 after the
 * arrival.
 */
#include "app/daykeeper.h"
#include "daysummary.h"
#include "laterrun.h"
#include "settings/settingsstore.h"
#include "testenvironment.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// Gives a local time, so the clock changes of the zone apply to it. A text that does not fit the
// format gives an invalid time, from which secsTo() yields 0: a mistyped wake time would mean no
// sleep at all.
QDateTime at(const QString& text)
{
    return QDateTime::fromString(text, QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

// Compared letter by letter with the boxes that stand, so a new wording in the program has to be
// repeated here.
const QString question = QStringLiteral("Chcete snad ještě pokračovat ?");
const QString farewell =
    QStringLiteral("Tak jste se konečně dočkali ! Konec PD je tady ... Pěkný den !!!");

} // namespace

// The day across the computer's sleep and a change of summer time, with the scripted clock:
// the wall clock and the counter since the system started run on in a sleep, the monotonic
// clock stands.
class TestDayClock : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void sleep_data();
    void sleep();
    void reminderDueInAShortSleep_data();
    void reminderDueInAShortSleep();
    void announcedSleepEndsTheDayOnce();
    void updateOrEndRightAfterAWake_data();
    void updateOrEndRightAfterAWake();
    void windowsModeAfterTheSystemSlept();
    void dayEndedBeforeItsArrival_data();
    void dayEndedBeforeItsArrival();
    void summerTimeNightShift_data();
    void summerTimeNightShift();
    void recoveryAcrossTheChangeBack();

private:
    void start(const QString& mode, const QString& when);
    void tickAt(const QString& when);
    void sleepUntil(const QString& when);

    std::unique_ptr<TestEnvironment> m_env;
    // Counts the days begun, the one of the start-up included. The first argument of its last
    // entry is the DayFace shown for the current day.
    std::unique_ptr<QSignalSpy> m_faces;
    std::unique_ptr<QSignalSpy> m_ended;
};

// The spies are attached before start(), so the signal of the start-up itself is their first
// entry. They need testDay(), hence the environment is made before them.
void TestDayClock::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_faces = std::make_unique<QSignalSpy>(&testDay(), &DayKeeper::dayBegun);
    m_ended = std::make_unique<QSignalSpy>(&testDay(), &DayKeeper::dayEnded);
}

// Takes down in the reverse order of init(), so the spies let go of the day before its environment
// goes.
void TestDayClock::cleanup()
{
    m_ended.reset();
    m_faces.reset();
    m_env.reset();
}

// The mode decides where the arrival comes from: 1 takes the moment of the start, 0 the start of
// the system, 2 the own time of day from the settings.
void TestDayClock::start(const QString& mode, const QString& when)
{
    // The day across a sleep, a short sleep taken for no break (the breaks have tests of their
    // own).
    m_env->writeSettings(laterRun(mode).replace(QStringLiteral("POH1=00:30\n"),
                                                QStringLiteral("POH1=00:30\nPRY=0\n")));
    // The clock has to be set before startUp(), which takes the day's date and arrival from it.
    m_env->platform.setNow(when);
    testDay().startUp();
}

// One tick, however far the clock jumps. Time moved this way counts as awake: the single step from
// 07:32 to 12:00 is longer than four hours and still ends no day.
void TestDayClock::tickAt(const QString& when)
{
    m_env->platform.setNow(when);
    testDay().Timer1_Timer();
}

// Works out the length from the scripted clock and does not tick. The program learns of the sleep
// through whatever the caller does next.
void TestDayClock::sleepUntil(const QString& when)
{
    m_env->platform.sleep(int(m_env->platform.clock.secsTo(at(when))));
}

// The rows probe both sides of the four-hour limit in different states of the day. In mode 1 the
// arrival at 07:32 puts the end at 16:02, and the tick after the wake comes five seconds late,
// which shows in the countdowns.
void TestDayClock::sleep_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("before");   // what stands when the lid closes
    QTest::addColumn<QString>("lastTick"); // the last tick before the sleep
    QTest::addColumn<QString>("wake");
    QTest::addColumn<QStringList>("expected"); // the records
    QTest::addColumn<QString>("arrival");      // shown after the wake, or empty: the same day
    QTest::addColumn<QString>("countdown");    // shown 5 s after the wake
    QTest::addColumn<QStringList>("standing"); // the boxes standing after it
    QTest::addColumn<int>("warnings");         // raised from the start-up to after the wake

    // Three warnings fall due before 16:02, all during this sleep, yet one is raised and not three
    // in a row. From 15:59:05 to 16:02:00 there remain 00:02:55.
    QTest::newRow("3:59 within the day: no record, one warning of the three slept through")
        << "1"
        << ""
        << "05.03.2002 12:00:00"
        << "05.03.2002 15:59:00" << QStringList{} << ""
        << "00:02:55" << QStringList{} << 1;
    // Exactly four hours already count as a long sleep. The day closes at the last tick with 4:28,
    // and since that date now has a record, the program asks before it begins another day.
    QTest::newRow("4:00 within the day: recorded at the sleep, a new day on that date asked")
        << "1"
        << ""
        << "05.03.2002 12:00:00"
        << "05.03.2002 16:00:00" << QStringList{"05.03.2002 07:32-12:00 04:28 00:00"} << ""
        << "" << QStringList{QStringLiteral("Začít nový pracovní den?")} << 0;
    // On a new date nothing is asked: the wake becomes the arrival, and 8:30 less five seconds
    // gives 08:29:55.
    QTest::newRow("lid closed before the end, woken the next morning")
        << "1"
        << ""
        << "05.03.2002 15:30:00"
        << "06.03.2002 07:45:00" << QStringList{"05.03.2002 07:32-15:30 07:58 00:00"} << "07:45:00"
        << "08:29:55" << QStringList{} << 0;
    // The three warnings belong to the ticks before the sleep; the wake adds none.
    QTest::newRow("the end question standing: recorded at the sleep, the question gone")
        << "1"
        << "question"
        << "05.03.2002 16:02:05"
        << "06.03.2002 07:45:00" << QStringList{"05.03.2002 07:32-16:02 08:30 00:00"} << "07:45:00"
        << "08:29:55" << QStringList{} << 3;
    // Past the end the countdown counts upwards: 20:01:10 is 3:59:10 after 16:02.
    QTest::newRow("3:59 with the question standing: it stands on, the day goes on")
        << "1"
        << "question"
        << "05.03.2002 16:02:05"
        << "05.03.2002 20:01:05" << QStringList{} << ""
        << "03:59:10" << QStringList{question} << 3;
    // The 10:38 gives 1:38 of overtime, so 9:00 is taken off, while the 8:40 in the row for mode 0
    // gives 0:10, with 8:30 taken off. The deduction is not the same for every length of day.
    QTest::newRow("in overtime, lid closed at 18:10, woken the next morning")
        << "1"
        << "overtime"
        << "05.03.2002 18:10:00"
        << "06.03.2002 08:00:00" << QStringList{"05.03.2002 07:32-18:10 10:38 01:38"} << "08:00:00"
        << "08:29:55" << QStringList{} << 3;
    // The record was made by the answer, before the sleep, so the wake has to begin a day without
    // writing the old one again.
    QTest::newRow("the farewell standing: the day ended at the answer, the wake begins anew")
        << "1"
        << "farewell"
        << "05.03.2002 16:02:10"
        << "06.03.2002 07:45:00" << QStringList{"05.03.2002 07:32-16:02 08:30 00:00"} << "07:45:00"
        << "08:29:55" << QStringList{} << 3;
    QTest::newRow("3:59 with the farewell standing: it stands on, nothing more is recorded")
        << "1"
        << "farewell"
        << "05.03.2002 16:02:10"
        << "05.03.2002 20:01:10" << QStringList{"05.03.2002 07:32-16:02 08:30 00:00"} << ""
        << "" << QStringList{farewell} << 3;
    // The system started 42 minutes before 07:32, so the first day runs from 06:50 and lasts 8:40.
    // For the second day that old start no longer counts.
    QTest::newRow("W: the wake's minute, however long ago the system started")
        << "0"
        << ""
        << "05.03.2002 15:30:00"
        << "06.03.2002 07:45:00" << QStringList{"05.03.2002 06:50-15:30 08:40 00:10"} << "07:45:00"
        << "08:29:55" << QStringList{} << 0;
    // The wake at 07:45 does not move the arrival from 07:00. The end is then 15:30, which is
    // 07:44:55 away at 07:45:05.
    QTest::newRow("V: the own time of day on the wake's date")
        << "2"
        << ""
        << "05.03.2002 15:00:00"
        << "06.03.2002 07:45:00" << QStringList{"05.03.2002 07:00-15:00 08:00 00:00"} << "07:00:00"
        << "07:44:55" << QStringList{} << 0;
}

// Brings the day into the state named by before, sleeps, ticks once and compares. At the end it
// finishes the day to see whether the right number of records is added.
void TestDayClock::sleep()
{
    QFETCH(QString, mode);
    QFETCH(QString, before);
    QFETCH(QString, lastTick);
    QFETCH(QString, wake);
    QFETCH(QString, arrival);
    QFETCH(QString, countdown);
    QFETCH(int, warnings);

    // The system started at 06:50 (the settings' WIN): 42 minutes before the start.
    m_env->platform.bootMilliseconds = 42 * 60 * 1000;
    start(mode, QStringLiteral("05.03.2002 07:32:00"));
    // Attached after the start-up, before the first tick, so the ticks that lead up to the sleep
    // are counted as well.
    QSignalSpy warned(&testDay(), &DayKeeper::warningDue);
    if (!before.isEmpty()) {
        // The end at 16:02 passes, with every warning before it.
        for (const char* moment : {"15:47:05", "15:52:05", "15:57:05", "16:02:05"})
            tickAt(QStringLiteral("05.03.2002 ") + QLatin1String(moment));
        // The answers below need this box to be the one that stands.
        QCOMPARE(standingTexts(), QStringList{question});
        if (before == u"overtime")
            QVERIFY(m_env->platform.answerBox(Boxes::Answer::Yes));
        if (before == u"farewell") {
            // Moves the clock without a tick, so the answer alone ends the day. The record holds
            // whole minutes and still says 16:02.
            m_env->platform.setNow(QStringLiteral("05.03.2002 16:02:10"));
            QVERIFY(m_env->platform.answerBox(Boxes::Answer::No));
        }
    }
    // After a long sleep the record ends at this moment, the last one at which the program is
    // known to have been awake.
    tickAt(lastTick);
    const int facesBefore = m_faces->size();
    sleepUntil(wake);
    m_env->platform.advance(5);
    // Attached after the sleep, so it holds what the one tick below reports.
    QSignalSpy countdowns(&testDay(), &DayKeeper::countdownChanged);
    testDay().Timer1_Timer();

    QTEST(records(), "expected");
    QTEST(standingTexts(), "standing");
    QCOMPARE(int(warned.size()), warnings);
    QVERIFY(!testDay().hasFinished());
    // An empty arrival means that no new day may have begun. The countdown is then read from the
    // signal further down, otherwise from the new day's face.
    if (arrival.isEmpty()) {
        QCOMPARE(m_faces->size(), facesBefore);
    } else {
        QCOMPARE(m_faces->size(), facesBefore + 1);
        const DayFace face = m_faces->last().at(0).value<DayFace>();
        QCOMPARE(face.arrival, arrival);
        QCOMPARE(face.countdown, countdown);
        // The store has to name the new day's date as soon as the day begins, not at its end.
        QCOMPARE(testStore().get(Keys::Dat), at(wake).toString(u"dd.MM.yyyy"));
        QVERIFY(!testStore().get(Keys::Reg));
    }
    if (arrival.isEmpty() && !countdown.isEmpty()) {
        QVERIFY(!countdowns.isEmpty());
        QCOMPARE(countdowns.last().at(0).toString(), countdown);
    }
    // Nothing is recorded twice, and the new day goes the usual way at its end.
    const int recorded = records().size();
    testDay().finish();
    // dayRunning() is asked after finish(), so the count relies on finish() leaving that answer as
    // it was. The farewell row that stays on its day is excepted: its record was made at the
    // answer and finish() must add none.
    const bool dayRan = testDay().dayRunning() && !(before == u"farewell" && arrival.isEmpty());
    QCOMPARE(records().size(), recorded + (dayRan ? 1 : 0));
}

// The meal falls due after the last tick at 11:20. Sleeping 20 minutes still shows it, sleeping 30
// is too late, and neither is long enough to end the day.
void TestDayClock::reminderDueInAShortSleep_data()
{
    QTest::addColumn<QString>("wake");
    QTest::addColumn<int>("lunches");
    QTest::newRow("woken within its quarter of an hour: shown once") << "05.03.2002 11:40:00" << 1;
    QTest::newRow("woken after it: not shown") << "05.03.2002 11:50:00" << 0;
}

void TestDayClock::reminderDueInAShortSleep()
{
    QFETCH(QString, wake);
    start(QStringLiteral("1"), QStringLiteral("05.03.2002 07:32:00"));
    tickAt(QStringLiteral("05.03.2002 11:20:00"));
    QSignalSpy meals(&testDay(), &DayKeeper::mealDue);
    sleepUntil(wake);
    // Three ticks, so that a reminder repeated on a later tick would be counted too.
    for (int i = 1; i <= 3; ++i) {
        m_env->platform.advance(5);
        testDay().Timer1_Timer();
    }
    QTEST(int(meals.size()), "lunches");
    QVERIFY(records().isEmpty());
}

// An announced sleep ends the day at the announcement and not at the last tick: the record says
// 18:10, where the gap found by a tick alone would give 17:55.
void TestDayClock::announcedSleepEndsTheDayOnce()
{
    start(QStringLiteral("1"), QStringLiteral("05.03.2002 07:32:00"));
    tickAt(QStringLiteral("05.03.2002 17:55:00"));
    QVERIFY(m_env->platform.answerBox(Boxes::Answer::Yes)); // going on past the end
    // logind says so at 18:10; the last tick came a quarter of an hour earlier.
    m_env->platform.setNow(QStringLiteral("05.03.2002 18:10:00"));
    // The argument is true just before the sleep and false after the wake, as in logind's
    // PrepareForSleep signal.
    testDay().sleepWatch()->prepareForSleep(true);
    sleepUntil(QStringLiteral("06.03.2002 07:45:00"));
    // This call alone begins the new day; no tick has run when the record and the arrival are
    // compared.
    testDay().sleepWatch()->prepareForSleep(false);
    QCOMPARE(records(), QStringList{"05.03.2002 07:32-18:10 10:38 01:38"});
    QCOMPARE(testDay().workday().arrival().toDateTimeText(), QStringLiteral("06.03.2002 07:45"));
    // The clocks' difference was this sleep's: the next tick finds nothing more.
    tickAt(QStringLiteral("06.03.2002 07:45:05"));
    QCOMPARE(records().size(), 1);
    // One from the start-up and one from the wake. A third would mean that the tick took the same
    // sleep for another one.
    QCOMPARE(m_faces->size(), 2);
}

void TestDayClock::updateOrEndRightAfterAWake_data()
{
    QTest::addColumn<bool>("update");
    QTest::addColumn<QStringList>("expected");
    // F3 before the first tick after the wake: the first day is kept, the update is the wake's.
    QTest::newRow("F3") << true << QStringList{"05.03.2002 07:32-18:00 10:28 01:28"};
    // F12 before it: the day ended when the computer went to sleep; no new one began.
    QTest::newRow("F12") << false << QStringList{"05.03.2002 07:32-18:00 10:28 01:28"};
}

// Calls refresh() or finish() straight after the sleep, with no tick between, so both have to find
// the gap themselves. If finish() took the present moment, the record would end at 07:45 the next
// morning instead of 18:00.
void TestDayClock::updateOrEndRightAfterAWake()
{
    QFETCH(bool, update);
    start(QStringLiteral("1"), QStringLiteral("05.03.2002 07:32:00"));
    tickAt(QStringLiteral("05.03.2002 16:02:05"));
    // Going on past the end leaves no question standing, so the hours up to 18:00 count as
    // overtime.
    QVERIFY(m_env->platform.answerBox(Boxes::Answer::Yes));
    tickAt(QStringLiteral("05.03.2002 18:00:00"));
    sleepUntil(QStringLiteral("06.03.2002 07:45:00"));
    if (update) {
        testDay().refresh();
        QCOMPARE(m_faces->size(), 2);
        QCOMPARE(testDay().workday().arrival().toDateTimeText(),
                 QStringLiteral("06.03.2002 07:45"));
    } else {
        testDay().finish();
        QCOMPARE(m_faces->size(), 1);
    }
    QTEST(records(), "expected");
}

// The system has been up for 73 hours, 64 of them asleep. Counted from its start, the arrival
// would lie three days back and the end would be long past.
void TestDayClock::windowsModeAfterTheSystemSlept()
{
    // Started three days ago and slept since: the system start is no arrival, the program's
    // start is; the correction proposes the same.
    m_env->platform.bootMilliseconds = qint64(3 * 24 + 1) * 3600 * 1000;
    m_env->platform.sleptMilliseconds = qint64(3 * 24 - 8) * 3600 * 1000;
    start(QStringLiteral("0"), QStringLiteral("05.03.2002 07:32:40"));
    QCOMPARE(testDay().workday().arrival().toDateTimeText(), QStringLiteral("05.03.2002 07:32"));
    QVERIFY(standingTexts().isEmpty());
    tickAt(QStringLiteral("05.03.2002 07:40:00"));
    QVERIFY(standingTexts().isEmpty()); // no end question at once
    testDay().JakDlouhoBeziWindows();
    QVERIFY(standingTexts().value(0).startsWith(
        QStringLiteral("Podle Windows jste přišel v(e) 07:32 hod. Nyní je 07:40 hod.  Jste "
                       "tedy již 00:08 hodin(y)")));
    // Slept less than four hours: the system start stands.
    m_env->platform.processEnded();
    // The 73 hours since the system start stay as set above and the time slept alone drops from 64
    // hours to 3, so it decides between the two arrivals. 07:32 less 73 hours is 06:32 three days
    // earlier.
    m_env->platform.sleptMilliseconds = qint64(3) * 3600 * 1000;
    m_env->newRun();
    start(QStringLiteral("0"), QStringLiteral("05.03.2002 07:32:40"));
    QCOMPARE(testDay().workday().arrival().toDateTimeText(), QStringLiteral("02.03.2002 06:32"));
}

// When the departure lies before the arrival, length and overtime are recorded as 0:00 instead of
// a negative time, while both times of day are kept as they were.
void TestDayClock::dayEndedBeforeItsArrival_data()
{
    // Mode V with the own time 07:00: the end is at 15:30.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("standing");
    QTest::newRow("started at 04:14, before the own time; F12 at 05:00")
        << "start" << QStringList{"05.03.2002 07:00-05:00 00:00 00:00"} << QStringList{};
    // The sleep from 15:00 to 04:14 is over 13 hours, so the first day closes with 8:00. The
    // second gets its arrival at 07:00 and is finished two hours before it.
    QTest::newRow("woken at 04:14, before the own time; F12 at 05:00")
        << "wake"
        << QStringList{"05.03.2002 07:00-15:00 08:00 00:00", "06.03.2002 07:00-05:00 00:00 00:00"}
        << QStringList{};
    QTest::newRow("the arrival corrected to 16:00, Ne at 15:30: the farewell says so")
        << "farewell" << QStringList{"05.03.2002 16:00-15:30 00:00 00:00"}
        << QStringList{farewell +
                       QStringLiteral("\n\nDen ale skončil před svým příchodem (05.03.2002 "
                                      "16:00): záznam má proto délku i přesčas 0:00. Opravte ho "
                                      "v přehledu měsíce (F4).")};
}

// The path picks one of three ways to a departure before the arrival; a text other than start and
// wake takes the last one.
void TestDayClock::dayEndedBeforeItsArrival()
{
    QFETCH(QString, path);
    FakePlatform& platform = m_env->platform;
    if (path == u"start") {
        start(QStringLiteral("2"), QStringLiteral("05.03.2002 04:14:00"));
        platform.setNow(QStringLiteral("05.03.2002 05:00:00"));
        testDay().finish();
    } else if (path == u"wake") {
        start(QStringLiteral("2"), QStringLiteral("05.03.2002 07:32:00"));
        tickAt(QStringLiteral("05.03.2002 15:00:00"));
        sleepUntil(QStringLiteral("06.03.2002 04:14:00"));
        testDay().Timer1_Timer();
        QCOMPARE(testDay().workday().arrival().toDateTimeText(),
                 QStringLiteral("06.03.2002 07:00"));
        platform.setNow(QStringLiteral("06.03.2002 05:00:00"));
        testDay().finish();
    } else {
        start(QStringLiteral("2"), QStringLiteral("05.03.2002 07:32:00"));
        testDay().JakDlouhoBeziWindows();
        // The text is what the user types into the box. The question still comes at 15:30:05, so
        // the correction leaves the end where it was and the day can end before its new arrival.
        QVERIFY(platform.answerBox(Boxes::Answer::Ok, QStringLiteral("05.03.2002 16:00")));
        tickAt(QStringLiteral("05.03.2002 15:30:05"));
        QCOMPARE(standingTexts(), QStringList{question});
        platform.setNow(QStringLiteral("05.03.2002 15:30:10"));
        QVERIFY(platform.answerBox(Boxes::Answer::No));
    }
    QTEST(records(), "expected");
    QTEST(standingTexts(), "standing");
}

// The figures hold for Central European time, where the night loses an hour in spring and gains
// one in autumn.
void TestDayClock::summerTimeNightShift_data()
{
    QTest::addColumn<QString>("arrival");
    QTest::addColumn<QString>("departure");
    // 8:30 after 22:00 is 06:30 by the clock of the evening, which reads 07:30 after the change in
    // spring and 05:30 after the one in autumn.
    QTest::addColumn<QString>("end");       // shown at the start-up, on the wall clock
    // At 05:00 six real hours have passed in spring and 2:30 remain; in autumn eight have passed
    // and 0:30 remains.
    QTest::addColumn<QString>("countdown"); // at 05:00 on the wall clock
    // Seven hours stay below the 8:30 and give no overtime; nine give 0:30.
    QTest::addColumn<QString>("expected");
    // 22:00 CET to 06:00 CEST is seven real hours.
    QTest::newRow("to summer time, 29.03.2026") << "28.03.2026 22:00:00"
                                                << "29.03.2026 06:00:20"
                                                << "07:30:00"
                                                << "02:30:00"
                                                << "28.03.2026 22:00-06:00 07:00 00:00";
    // 22:00 CEST to 06:00 CET is nine.
    QTest::newRow("to winter time, 25.10.2026") << "24.10.2026 22:00:00"
                                                << "25.10.2026 06:00:20"
                                                << "05:30:00"
                                                << "00:30:00"
                                                << "24.10.2026 22:00-06:00 09:00 00:30";
}

// Follows one shift through three results that must all count real hours: the end shown at the
// start-up, the countdown at 05:00 and the length in the record.
void TestDayClock::summerTimeNightShift()
{
    QFETCH(QString, arrival);
    QFETCH(QString, departure);
    QFETCH(QString, end);
    start(QStringLiteral("1"), arrival);
    const DayFace face = m_faces->last().at(0).value<DayFace>();
    QCOMPARE(face.end, end);
    QSignalSpy countdowns(&testDay(), &DayKeeper::countdownChanged);
    // The date is taken from the departure, since the shift began the evening before.
    tickAt(at(departure).toString(u"dd.MM.yyyy") + QStringLiteral(" 05:00:00"));
    QTEST(countdowns.last().at(0).toString(), "countdown");
    m_env->platform.setNow(departure);
    testDay().finish();
    QCOMPARE(records().size(), 1);
    QTEST(records().first(), "expected");
}

void TestDayClock::recoveryAcrossTheChangeBack()
{
    // Killed at 05:00 CET after an arrival at 22:00 CEST: eight real hours, though the wall
    // clock says seven.
    start(QStringLiteral("1"), QStringLiteral("24.10.2026 22:00:00"));
    tickAt(QStringLiteral("25.10.2026 05:00:00"));
    m_env->platform.processEnded();
    m_env->newRun();
    m_env->platform.setNow(QStringLiteral("25.10.2026 07:00:00"));
    // Called directly, because start() would write fresh settings over what the killed run left.
    // The record ends at 05:00, the last tick of that run, and not at 07:00, when the program
    // starts again.
    testDay().startUp();
    QCOMPARE(records(), QStringList{"24.10.2026 22:00-05:00 08:00 00:00"});
}

// No window is needed: the boxes are answered through the scripted platform.
QTEST_GUILESS_MAIN(TestDayClock)
#include "tst_dayclock.moc"
