/*
 * Runs DayKeeper's start-up and departure against a fake platform, and checks the day face it
 * returns, the message boxes raised and the records stored. Each test gets a fresh TestEnvironment
 * whose clock stands at 07:32:40. Settings are written, or a path is blocked, before startUp(),
 * because the start-up works from what it finds then. Tests that go on to a departure move the
 * clock first, call ZapisPracDobu and read the month back from the database.
 */
#include "app/daykeeper.h"
#include "db/sqlitedatabase.h"
#include "laterrun.h"
#include "settings/settingsstore.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <memory>

// The start-up's rules without a window.
class TestStartupCore : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Qt Test runs init before every test function and every data row, so no settings, boxes
        // or records carry over from one case to the next.
        m_env = std::make_unique<TestEnvironment>();
        m_env->platform.setNow(QStringLiteral("05.03.2002 07:32:40"));
        // The value is in milliseconds; 07:32:40 less 42 minutes is 06:50:40, which keeps the
        // system start apart from this start in the expected ends.
        m_env->platform.bootMilliseconds = 42 * 60 * 1000; // the system started at 06:50:40
    }
    // Runs after a failed test as well, so the environment is torn down before the next init
    // builds another.
    void cleanup() { m_env.reset(); }

    void firstRunShowsTheDefaultDay();
    void outcomeByStartMode_data();
    void outcomeByStartMode();
    void timeOnlyCorrectionIsToday();
    void unwritableStoreKeepsTheArrival();
    void databaseFolderThatCannotBeMadeIsToldOnce();

private:
    std::unique_ptr<TestEnvironment> m_env;
};

void TestStartupCore::firstRunShowsTheDefaultDay()
{
    DayKeeper& day = testDay();
    const DayFace outcome = day.startUp();
    // Mode 1 of the first run: this start is the arrival.
    QCOMPARE(outcome.modeLetter, QStringLiteral("P"));
    // The arrival drops its seconds, 07:32:40 to 07:32:00, and 8:30 of work puts the end at
    // 16:02:00.
    QCOMPARE((QStringList{outcome.workingTime, outcome.end, outcome.arrival, outcome.overtime}),
             (QStringList{"08:30:00", "16:02:00", "07:32:00", "00:00:00"}));
    // The countdown keeps the seconds of the clock: 16:02:00 less 07:32:40 is 08:29:20.
    QCOMPARE(outcome.countdown, QStringLiteral("08:29:20"));
    QCOMPARE(day.timer()->interval(), 5000);
    QVERIFY(day.timer()->isActive());
    QVERIFY(outcome.openCalendar);
    QCOMPARE(testStore().get(Keys::PV.key), QStringLiteral("Ano"));
    QVERIFY(m_env->platform.boxes.isEmpty());
}

void TestStartupCore::outcomeByStartMode_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("end");
    // Every end is the arrival in whole minutes plus 8:30. Here the system start 06:50:40 counts
    // as 06:50, which gives 15:20.
    QTest::newRow("W: the system start") << "0"
                                         << "W"
                                         << "15:20:00";
    QTest::newRow("P: this start") << "1"
                                   << "P"
                                   << "16:02:00";
    // The end 15:30 less 8:30 means an own time of 07:00, so neither the system start nor this
    // start was used.
    QTest::newRow("V: own time on today's date") << "2"
                                                 << "V"
                                                 << "15:30:00";
}

void TestStartupCore::outcomeByStartMode()
{
    QFETCH(QString, mode);
    m_env->writeSettings(laterRun(mode));
    DayKeeper& day = testDay();
    const DayFace outcome = day.startUp();
    QTEST(outcome.modeLetter, "letter");
    QTEST(outcome.end, "end");
    // Only a first run asks for the calendar; with settings already stored it stays closed in each
    // mode.
    QVERIFY(!outcome.openCalendar);
}

void TestStartupCore::timeOnlyCorrectionIsToday()
{
    // An F2 answer of a time alone, as stored, then F3: the end is today, not in 1899.
    m_env->writeSettings(
        laterRun(QStringLiteral("0"), QStringLiteral("[St]\nPri=30.12.1899 07:30\nPriZaz=A\n")));
    // Stored before startUp(), so that the start-up already finds it together with the corrected
    // arrival.
    testStore().save(Keys::Reg, true);
    DayKeeper& day = testDay();
    const DayFace outcome = day.startUp();
    // The time 07:30 is kept and the date is replaced by today's. The correction also wins over
    // mode 0, which by itself would give 06:50.
    QCOMPARE(day.workday().arrival().toDateTimeText(), QStringLiteral("05.03.2002 07:30"));
    QCOMPARE(outcome.end, QStringLiteral("16:00:00"));
    m_env->platform.advance(60);
    // The tick is called by hand, as no event loop runs here. The end at 16:00 is still far off,
    // so no box may be left standing.
    day.Timer1_Timer();
    QVERIFY(m_env->platform.standingBoxes().isEmpty());
}

void TestStartupCore::unwritableStoreKeepsTheArrival()
{
    // A folder where the settings file goes: nothing can be kept, every start is a first run.
    QVERIFY(QDir().mkpath(m_env->settingsFile()));
    DayKeeper& day = testDay();
    day.startUp();
    QCOMPARE(m_env->platform.boxes.size(), 1);
    m_env->platform.setNow(QStringLiteral("05.03.2002 15:00:10"));
    // The departure has to use the arrival held in memory, since the settings file could not keep
    // it.
    QVERIFY(day.ZapisPracDobu(DayStep::Departure));

    const auto month = testDatabase().selectMonth(MonthSelection(3));
    // Checked before the rows are read, so a failed query is not taken for an empty month.
    QVERIFY(month.ok());
    QCOMPARE(month.value.size(), 1);
    QCOMPARE(month.value[0].polPCas.toDateTimeText(), QStringLiteral("05.03.2002 07:32"));
    QCOMPARE(month.value[0].polOCas.toDateTimeText(), QStringLiteral("05.03.2002 15:00"));
    QCOMPARE(m_env->platform.boxes.size(), 1); // told once, as at the start
}

void TestStartupCore::databaseFolderThatCannotBeMadeIsToldOnce()
{
    // A file stands where the records' folder goes.
    QFile(m_env->path(QStringLiteral("blocked"))).open(QIODevice::WriteOnly);
    // A copy of the environment's paths, in which only the database and its pending file are moved
    // under the blocked folder.
    ProgramFiles files = m_env->files();
    files.database = m_env->path(QStringLiteral("blocked/Tikovec/pd.mdb"));
    // The pending file lies beside the database, so it is blocked too; that is what forces the
    // records into pendingFallback.
    files.pendingRecords = files.database + QStringLiteral(".pending");
    {
        // The inner scope destroys this day and its database before the second run opens the same
        // path.
        SqliteDatabase database(files.database);
        DayKeeper day(testStore(), database, m_env->platform, m_env->platform, m_env->platform,
                      files);
        day.startUp();
        QCOMPARE(m_env->platform.boxes.size(), 1);
        const QString text = m_env->platform.boxes[0].text;
        // The box has to name both the folder that could not be made and the file that takes the
        // records instead.
        QVERIFY2(text.contains(m_env->path(QStringLiteral("blocked/Tikovec"))), qPrintable(text));
        QVERIFY2(text.contains(files.pendingFallback), qPrintable(text));
        day.startUp(); // F3
        QCOMPARE(m_env->platform.boxes.size(), 1);
        m_env->platform.setNow(QStringLiteral("05.03.2002 15:00:10"));
        QVERIFY(day.ZapisPracDobu(DayStep::Departure));
        // The departure reports success although the database is out of reach, because the record
        // went to the fallback file.
        QVERIFY(QFileInfo(files.pendingFallback).isFile());
    }
    // The next start where the folder can be made: the day goes in, nothing is said.
    QVERIFY(QFile::remove(m_env->path(QStringLiteral("blocked"))));
    // Emptied so that the check after the second start sees only boxes raised by that start.
    m_env->platform.boxes.clear();
    SqliteDatabase database(files.database);
    m_env->newRun();
    DayKeeper day(testStore(), database, m_env->platform, m_env->platform, m_env->platform, files);
    day.startUp();
    QVERIFY(m_env->platform.boxes.isEmpty());
    const auto month = database.selectMonth(MonthSelection(3));
    QCOMPARE(month.value.size(), 1);
    QCOMPARE(month.value[0].polOCas.toDateTimeText(), QStringLiteral("05.03.2002 15:00"));
    // The fallback file must be gone once its record is in the database, or a later start would
    // find the same day again.
    QVERIFY(!QFileInfo::exists(files.pendingFallback));
}

// A core application without a GUI is enough, and it supplies the event dispatcher that the day's
// QTimer needs to start.
QTEST_GUILESS_MAIN(TestStartupCore)
#include "tst_startupcore.moc"
