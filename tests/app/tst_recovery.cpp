/*
 * Checks that a day whose process died without a recorded departure is recorded by the next
 * start-up, once and with the right times. Several runs are played in one process: startRun sets
 * the clock and starts a new DayKeeper, ticks refresh the moment kept in the run file, and kill
 * drops the run without a departure. The run file, the settings and the database in the
 * TestEnvironment link one run to the next. The tests change one of these between two runs and
 * then look at the records and the boxes shown.
 */
#include "app/daykeeper.h"
#include "app/runfile.h"
#include "common/storedtext.h"
#include "db/attendancedatabase.h"
#include "settings/settingsstore.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

// Mode "V" with the own arrival 07:32 on 5 March 2002; the last run recorded its departure.
const QString settingsText = QStringLiteral(
    "[Ns]\nP\\V=Ano\nDPD=08:30:00\nPOP=3\nDOP=5\nPRED=15\nOBED=11:30:00\nSVAC=09:30:00\n"
    "VECE=17:00:00\nZAC=2\nJMN=Ne\nVNS=09:15\nPOH=09:30\nPOH1=00:30\n"
    "WIN=05.03.2002 07:32\nPRG=05.03.2002 07:32\nVLS=%1\n[Mi]\nMi=0\nReg=Ano\n");

// The sign is taken from the day count, so a negative span stays distinguishable from a positive
// one in the summaries.
QString hm(Datum d)
{
    return (d.days() < 0 ? QStringLiteral("-") : QString()) + d.toHourMinuteText();
}

// All the dates used here fall in March, so month 3 holds every record a test can make.
QList<AttendanceRecord> monthRecords()
{
    AttendanceDatabase& database = testDatabase();
    const auto result = database.selectMonth(MonthSelection(3));
    // QVERIFY2 leaves its function with a plain return, which a function with a result cannot
    // contain, so it sits in a lambda. After a failure the test is marked failed, but the code
    // goes on and returns result.value.
    [&] { QVERIFY2(result.ok(), qPrintable(result.error)); }();
    return result.value;
}

// "07:32-15:30 08:30 -0:10": arrival, departure, length and overtime.
QString summary(const AttendanceRecord& r)
{
    return r.polPCas.toHourMinuteText() + QLatin1Char('-') + r.polOCas.toHourMinuteText() +
           QLatin1Char(' ') + hm(r.polDpd) + QLatin1Char(' ') + hm(r.polPre);
}

// A file that cannot be opened reads as empty, the same as an empty one.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncating matters where the new bytes are shorter than the old file. A failed open leaves only
// this helper; the calling test carries on.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

class TestRecovery : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void killedRunRecordedAtNextStart_data();
    void killedRunRecordedAtNextStart();
    void recordedDepartureRecoversNothing();
    void restartWithinRunRecordsOnce();
    void neverTwiceForOneRun();
    void startUpDiedAfterTheAppend();
    void correctedArrivalKeptAtOnce();
    void fileOfAnotherDayStateLeftAlone();
    void settingsFollowTheWindow();
    void killedBeforeItsSettingsReachedTheDisk_data();
    void killedBeforeItsSettingsReachedTheDisk();
    void damagedFileSetAside_data();
    void damagedFileSetAside();
    void tickRefreshesOncePerMinute();
    void keptInTheWaitingFileWhenTheDatabaseRefuses();
    void noBoxWhileTheSystemCloses();

private:
    // One start-up of a new process at `when` ("dd.MM.yyyy hh:mm:ss").
    void startRun(const QString& when);
    // The process dies: nothing in memory survives.
    void kill();
    // The tests pick out the notice of a recovered day by style 64 and the warning about a damaged
    // file by style 48.
    QList<FakePlatform::Box> boxesWithStyle(int style) const;

    std::unique_ptr<TestEnvironment> m_env;
};

void TestRecovery::init()
{
    m_env = std::make_unique<TestEnvironment>();
    // Fills %1, the VLS value, with the same minute that WIN and PRG hold in the text.
    m_env->writeSettings(settingsText.arg(QStringLiteral("05.03.2002 07:32")));
}

void TestRecovery::cleanup()
{
    m_env.reset();
}

// The clock must be set before startUp, because the start-up moment goes into the run file and may
// become the recorded departure.
void TestRecovery::startRun(const QString& when)
{
    m_env->platform.setNow(when);
    m_env->newRun().startUp();
}

// The new DayKeeper is not started, so until the next startRun a test can still ask testDay() for
// the run file's path and change that file.
void TestRecovery::kill()
{
    m_env->platform.processEnded();
    m_env->newRun();
}

QList<FakePlatform::Box> TestRecovery::boxesWithStyle(int style) const
{
    QList<FakePlatform::Box> found;
    for (const FakePlatform::Box& box : m_env->platform.boxes)
        if (box.style == style)
            found.append(box);
    return found;
}

void TestRecovery::killedRunRecordedAtNextStart_data()
{
    QTest::addColumn<QString>("lastTick");
    QTest::addColumn<QString>("nextStart");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("departureShown");
    QTest::addColumn<QString>("breakUntil"); // F7 at 12:00 and at this time, or none

    // DPD is 08:30. From 07:32 to 15:30 is 7:58, which is shorter, so the overtime is zero and not
    // negative.
    QTest::newRow("short day, no overtime") << "05.03.2002 15:30:40"
                                            << "06.03.2002 07:00:00"
                                            << "07:32-15:30 07:58 00:00"
                                            << "15:30"
                                            << "";
    // 16:10 less 07:32 is 8:38, below POH (09:30), so the whole 8 minutes over 8:30 count.
    QTest::newRow("overtime up to POH kept") << "05.03.2002 16:10:05"
                                             << "06.03.2002 07:00:00"
                                             << "07:32-16:10 08:38 00:08"
                                             << "16:10"
                                             << "";
    // 17:03 less 07:32 is 9:31, one minute over POH, so POH1 (00:30) comes off: 9:31 - 0:30 - 8:30
    // = 0:31. The 59 seconds of the tick are dropped.
    QTest::newRow("beyond POH loses POH1") << "05.03.2002 17:03:59"
                                           << "05.03.2002 18:00:00"
                                           << "07:32-17:03 09:31 00:31"
                                           << "17:03"
                                           << "";
    // 24:10 less 07:32 is 16:38; less 0:30 and 8:30 leaves 7:38. The record stays on 5 March
    // although the departure falls on the 6th.
    QTest::newRow("past midnight shows the departure's date") << "06.03.2002 00:10:00"
                                                              << "06.03.2002 07:00:00"
                                                              << "07:32-00:10 16:38 07:38"
                                                              << "06.03.2002 00:10"
                                                              << "";
    // 9:31 of presence, 20 minutes of break beyond the planned one: 9:11 of work, within POH.
    QTest::newRow("a break the run stored counts as at a departure") << "05.03.2002 17:03:59"
                                                                     << "05.03.2002 18:00:00"
                                                                     << "07:32-17:03 09:31 00:41"
                                                                     << "17:03"
                                                                     << "05.03.2002 12:50:00";
}

void TestRecovery::killedRunRecordedAtNextStart()
{
    QFETCH(QString, lastTick);
    QFETCH(QString, nextStart);
    QFETCH(QString, expected);
    QFETCH(QString, departureShown);
    QFETCH(QString, breakUntil);

    startRun(QStringLiteral("05.03.2002 07:32:10"));
    if (!breakUntil.isEmpty()) {
        m_env->platform.setNow(QStringLiteral("05.03.2002 12:00:00"));
        // The two calls start and end the break. 12:00 to 12:50 is 50 minutes, 20 more than
        // planned, so the overtime is 9:31 - 0:20 - 8:30 = 0:41. The length in the record stays
        // 9:31.
        testDay().toggleBreak();
        m_env->platform.setNow(breakUntil);
        testDay().toggleBreak();
    }
    m_env->platform.setNow(lastTick);
    // This tick puts lastTick into the run file; it is the departure the next start-up has to
    // record, whatever the time of that start.
    testDay().Timer1_Timer();
    kill();
    startRun(nextStart);

    const QList<AttendanceRecord> records = monthRecords();
    QCOMPARE(records.size(), 1);
    const AttendanceRecord& r = records.first();
    QCOMPARE(summary(r), expected);
    QCOMPARE(r.polDat.toDateText(), QStringLiteral("05.03.2002"));
    QCOMPARE(r.polDen, QStringLiteral("Út"));
    QCOMPARE(r.polPCas.toDateTimeText(), QStringLiteral("05.03.2002 07:32"));

    const QList<FakePlatform::Box> told = boxesWithStyle(64);
    QCOMPARE(told.size(), 1);
    // Counts the boxes of every style, so the recovery notice must be the only thing shown.
    QCOMPARE(m_env->platform.boxes.size(), 1);
    QCOMPARE(told.first().title, QStringLiteral("Záznam pracovní doby :"));
    for (const QString& part :
         {QStringLiteral("05.03.2002"), QStringLiteral("příchodem 07:32"),
          QStringLiteral("odchodem ") + departureShown, QStringLiteral("editoru přehledu měsíce")})
        QVERIFY2(told.first().text.contains(part), qPrintable(told.first().text));

    // The new run's own file stands in its place.
    RunState now;
    QCOMPARE(testDay().runFile().read(&now), RunFile::Found::Readable);
    // The run id shows that the file is the new run's and not the dead run's left over.
    QCOMPARE(now.run, testDay().runFile().thisRun());
    QCOMPARE(now.day.dateText(), nextStart.left(10));
}

void TestRecovery::recordedDepartureRecoversNothing()
{
    startRun(QStringLiteral("05.03.2002 07:32:10"));
    m_env->platform.setNow(QStringLiteral("05.03.2002 15:30:10"));
    // Recording the departure also removes the run file, so the next start finds no unfinished
    // day.
    QVERIFY(testDay().ZapisPracDobu(DayStep::Departure));
    QVERIFY(!QFileInfo::exists(testDay().runFile().path()));
    kill();
    startRun(QStringLiteral("06.03.2002 07:00:00"));
    QCOMPARE(monthRecords().size(), 1);
    QVERIFY(m_env->platform.boxes.isEmpty());

    // A file that outlived its recorded departure (its removal failed) is no day to record.
    const QByteArray survivor = readAll(testDay().runFile().path());
    m_env->platform.setNow(QStringLiteral("06.03.2002 15:00:00"));
    QVERIFY(testDay().ZapisPracDobu(DayStep::Departure));
    // The copy was taken before the departure, which deletes the file. Putting it back leaves a
    // readable run file whose day is already recorded, and the count below must stay at one record
    // for each of the two days.
    writeAll(testDay().runFile().path(), survivor);
    kill();
    startRun(QStringLiteral("07.03.2002 07:00:00"));
    QCOMPARE(monthRecords().size(), 2);
    QVERIFY(m_env->platform.boxes.isEmpty());
}

void TestRecovery::restartWithinRunRecordsOnce()
{
    // Mode "P": each start-up of the run makes its minute the arrival.
    m_env->writeSettings(settingsText.arg(QStringLiteral("05.03.2002 07:32"))
                             .replace(QStringLiteral("ZAC=2"), QStringLiteral("ZAC=1")));
    startRun(QStringLiteral("05.03.2002 07:32:10"));
    m_env->platform.setNow(QStringLiteral("05.03.2002 08:15:30"));
    // The same DayKeeper starts again without newRun, so the run file it finds is its own. Taking
    // it for a dead run's would record 07:32 to 08:15 and show a box.
    testDay().startUp(); // F3
    QVERIFY(m_env->platform.boxes.isEmpty());
    m_env->platform.setNow(QStringLiteral("05.03.2002 15:30:10"));
    QVERIFY(testDay().ZapisPracDobu(DayStep::Departure));
    kill();
    startRun(QStringLiteral("06.03.2002 07:00:00"));

    const QList<AttendanceRecord> records = monthRecords();
    QCOMPARE(records.size(), 1);
    // The arrival is that of the second start-up: 08:15 to 15:30 is 7:15, under 8:30, so there is
    // no overtime.
    QCOMPARE(summary(records.first()), QStringLiteral("08:15-15:30 07:15 00:00"));
    QVERIFY(m_env->platform.boxes.isEmpty());
}

void TestRecovery::neverTwiceForOneRun()
{
    startRun(QStringLiteral("05.03.2002 07:32:10"));
    m_env->platform.setNow(QStringLiteral("05.03.2002 12:00:00"));
    testDay().Timer1_Timer();
    kill();
    int told = 0;
    startRun(QStringLiteral("05.03.2002 13:00:00")); // records the first run
    // One box a run adds up to 3 at the end. Boxes carried over from run to run would be counted
    // again, 1 + 2 + 3 = 6.
    told += boxesWithStyle(64).size();
    kill();                                          // the recovering run dies too
    startRun(QStringLiteral("05.03.2002 14:00:00")); // records only the second run
    told += boxesWithStyle(64).size();
    kill();
    startRun(QStringLiteral("05.03.2002 14:30:00"));
    told += boxesWithStyle(64).size();

    QStringList summaries;
    for (const AttendanceRecord& r : monthRecords())
        summaries << summary(r);
    // Mode V gives every run the arrival 07:32. The second and third runs die without a tick, so
    // their own start-up times, 13:00 and 14:00, serve as departures. The run started at 14:30 is
    // still going and has no record.
    QCOMPARE(summaries, (QStringList{QStringLiteral("07:32-12:00 04:28 00:00"),
                                     QStringLiteral("07:32-13:00 05:28 00:00"),
                                     QStringLiteral("07:32-14:00 06:28 00:00")}));
    QCOMPARE(told, 3);
}

void TestRecovery::startUpDiedAfterTheAppend()
{
    startRun(QStringLiteral("05.03.2002 07:32:10"));
    m_env->platform.setNow(QStringLiteral("05.03.2002 12:00:00"));
    testDay().Timer1_Timer();
    kill();
    // The next start-up appends, then dies before the file and the store change: both are
    // found as they were.
    const QByteArray runFile = readAll(testDay().runFile().path());
    // The settings are copied along with the run file, before the start-up that changes both.
    const QString settings = m_env->readSettings();
    startRun(QStringLiteral("05.03.2002 13:00:00"));
    kill();
    // File and settings are back as before the append while the database keeps the record, so the
    // next start-up meets a day that looks unrecorded but must not be appended again.
    writeAll(testDay().runFile().path(), runFile);
    m_env->writeSettings(settings);
    startRun(QStringLiteral("05.03.2002 13:01:00"));

    QCOMPARE(monthRecords().size(), 1);
}

void TestRecovery::correctedArrivalKeptAtOnce()
{
    startRun(QStringLiteral("05.03.2002 07:32:10"));
    m_env->platform.setNow(QStringLiteral("05.03.2002 09:00:20"));
    // Opens the box that answerBox then fills with the corrected arrival.
    testDay().JakDlouhoBeziWindows();
    QVERIFY(m_env->platform.answerBox(Boxes::Answer::Ok, QStringLiteral("05.03.2002 06:50")));
    // The departure 09:00 expected below is the minute of the correction, so the correction itself
    // must write the run file. With the file of the start-up alone, the record would run from
    // 07:32 to 07:32.
    kill(); // before any tick
    startRun(QStringLiteral("06.03.2002 07:00:00"));

    const QList<AttendanceRecord> records = monthRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(summary(records.first()), QStringLiteral("06:50-09:00 02:10 00:00"));
}

void TestRecovery::fileOfAnotherDayStateLeftAlone()
{
    // A later start-up replaced the day state but could not write its own file: the file left
    // belongs to an earlier run and is not recorded.
    startRun(QStringLiteral("05.03.2002 07:32:10"));
    kill();
    // The store's day state now differs from the one the run file was written with, as if another
    // start-up had come in between.
    testStore().save(Keys::Pri, QStringLiteral("05.03.2002 08:00"));
    startRun(QStringLiteral("05.03.2002 13:00:00"));

    QCOMPARE(monthRecords().size(), 0);
    QVERIFY(m_env->platform.boxes.isEmpty());
    RunState now;
    // Though not recorded, the old file does not stay: this run's file has replaced it.
    QCOMPARE(testDay().runFile().read(&now), RunFile::Found::Readable);
    QCOMPARE(now.run, testDay().runFile().thisRun());
}

void TestRecovery::settingsFollowTheWindow()
{
    // A desktop's start: the day state reaches the settings file once the window is up.
    const QString before = m_env->readSettings();
    m_env->platform.setNow(QStringLiteral("06.03.2002 07:40:00"));
    DayKeeper& day = m_env->newRun();
    // Has to come before startUp, which would otherwise have no reason to hold the settings back.
    day.keepStartUpSettingsUntilShown();
    day.startUp();
    // The settings file is unchanged while the store already has the new date and the run file is
    // on disk. A death in this gap is what killedBeforeItsSettingsReachedTheDisk plays.
    QCOMPARE(m_env->readSettings(), before);
    QCOMPARE(testStore().get(Keys::Dat), QStringLiteral("06.03.2002"));
    QVERIFY(QFileInfo::exists(day.runFile().path()));
    day.windowShown();
    QVERIFY(m_env->readSettings().contains(QStringLiteral("Dat=06.03.2002")));
    // The settings began with Reg=Ano; the start-up empties it, and that change waits for the
    // window as well.
    QVERIFY(m_env->readSettings().contains(QStringLiteral("Reg=\n")));
}

void TestRecovery::killedBeforeItsSettingsReachedTheDisk_data()
{
    QTest::addColumn<bool>("firstRun");
    QTest::addColumn<QString>("secondStart");
    QTest::addColumn<QString>("recorded");
    // Mode V puts the arrival at 07:32 of the new day. The run dies without a tick, so its start
    // at 07:40 is the departure. In the last row mode P takes the start minute as the arrival too,
    // which gives a record of no length.
    QTest::newRow("the next morning") << false << "06.03.2002 07:40:00"
                                      << "06.03.2002 07:32-06.03.2002 07:40";
    // Mode V again on the day of the recorded departure: the same day state as that one.
    QTest::newRow("again on the same day") << false << "05.03.2002 16:00:00"
                                           << "05.03.2002 07:32-05.03.2002 16:00";
    // The first run's defaults (mode P) had not reached the disk either.
    QTest::newRow("the very first run") << true << "06.03.2002 07:40:10"
                                        << "06.03.2002 07:40-06.03.2002 07:40";
}

void TestRecovery::killedBeforeItsSettingsReachedTheDisk()
{
    QFETCH(bool, firstRun);
    QFETCH(QString, secondStart);
    QFETCH(QString, recorded);
    const QString settingsFile = testStore().filePath(Keys::currentApplication);
    if (firstRun) {
        QVERIFY(QFile::remove(settingsFile));
    } else {
        startRun(QStringLiteral("05.03.2002 07:32:10"));
        m_env->platform.setNow(QStringLiteral("05.03.2002 15:30:10"));
        QVERIFY(testDay().ZapisPracDobu(DayStep::Departure));
        kill();
    }
    // The next run dies with its window up and its settings still in memory: the file keeps
    // the recorded day's state and departure mark, or is still missing.
    const QString disk = m_env->readSettings();
    // The settings on disk were copied just before, so they can be put back as this run found
    // them.
    m_env->platform.setNow(secondStart);
    DayKeeper& second = m_env->newRun();
    second.keepStartUpSettingsUntilShown();
    second.startUp();
    kill();
    // Takes back whatever has reached the settings file by now, so the last start-up has only the
    // run file to tell it of the second run.
    if (firstRun)
        QVERIFY(QFile::remove(settingsFile));
    else
        m_env->writeSettings(disk);
    startRun(QStringLiteral("06.03.2002 12:00:00"));

    const QList<AttendanceRecord> records = monthRecords();
    // The recorded departure and the recovered run make two; the very first run has no earlier
    // day, so only the recovered one is there.
    QCOMPARE(records.size(), firstRun ? 1 : 2);
    QCOMPARE(records.last().polPCas.toDateTimeText() + QLatin1Char('-') +
                 records.last().polOCas.toDateTimeText(),
             recorded);
    QCOMPARE(boxesWithStyle(64).size(), 1);
}

void TestRecovery::damagedFileSetAside_data()
{
    QTest::addColumn<QByteArray>("damage");
    QTest::newRow("cut short") << QByteArray("{\n    \"DPD\": \"08:30:00\",\n    \"Dat\": \"05.0");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not ours") << QByteArray("[1, 2, 3]");
    // Only a marker: the test replaces it with a valid run file in which just the "alive" time is
    // unreadable.
    QTest::newRow("moment unreadable") << QByteArray("alive");
    QTest::newRow("zeros of a lost write") << QByteArray(300, '\0');
}

void TestRecovery::damagedFileSetAside()
{
    QFETCH(QByteArray, damage);
    startRun(QStringLiteral("05.03.2002 07:32:10"));
    kill();
    // The fetched value is a local copy, so it can be replaced here and still serve below for the
    // comparison with the file set aside.
    if (damage == "alive") {
        QJsonObject o = QJsonDocument::fromJson(readAll(testDay().runFile().path())).object();
        // Hour 25 and minute 99 make no time, while the JSON around them stays well formed;
        // parsing alone would not find this damage.
        o.insert(QStringLiteral("alive"), QStringLiteral("05.03.2002 25:99"));
        damage = QJsonDocument(o).toJson();
    }
    writeAll(testDay().runFile().path(), damage);
    startRun(QStringLiteral("05.03.2002 13:00:00"));

    // No day is made up from a damaged file, not even from the one whose other values are
    // readable.
    QCOMPARE(monthRecords().size(), 0);
    const QList<FakePlatform::Box> told = boxesWithStyle(48);
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().text.contains(QStringLiteral("poškozený")),
             qPrintable(told.first().text));
    const QStringList aside = QFileInfo(testDay().runFile().path())
                                  .dir()
                                  .entryList({QStringLiteral("tikovec.run.damaged-*")});
    // The suffix is the start-up time, 05.03.2002 13:00:00 written as 20020305-130000. The file is
    // renamed with its bytes intact, so what was in it can still be looked at.
    QCOMPARE(aside, QStringList{QStringLiteral("tikovec.run.damaged-20020305-130000")});
    QVERIFY(told.first().text.contains(aside.first()));
    QCOMPARE(readAll(QFileInfo(testDay().runFile().path()).dir().filePath(aside.first())), damage);
    // The start-up went on and keeps its own day.
    QCOMPARE(testDay().runFile().read(nullptr), RunFile::Found::Readable);
}

void TestRecovery::tickRefreshesOncePerMinute()
{
    startRun(QStringLiteral("05.03.2002 07:32:10"));
    // Sets the clock, ticks once and returns the moment then in the run file, with seconds, so a
    // skipped write shows as the older time.
    const auto aliveAfterTick = [this](const QString& when) {
        m_env->platform.setNow(when);
        testDay().Timer1_Timer();
        RunState state;
        testDay().runFile().read(&state);
        return state.alive.toDateTime().toString(QStringLiteral("hh:mm:ss"));
    };
    // 07:32:55 is in the same minute as the start-up, so the file keeps 07:32:10. Five seconds
    // later the minute changes and the tick writes.
    QCOMPARE(aliveAfterTick(QStringLiteral("05.03.2002 07:32:55")), QStringLiteral("07:32:10"));
    QCOMPARE(aliveAfterTick(QStringLiteral("05.03.2002 07:33:00")), QStringLiteral("07:33:00"));
    QCOMPARE(aliveAfterTick(QStringLiteral("05.03.2002 07:33:59")), QStringLiteral("07:33:00"));
    // Minutes without a tick are not made up for; the file simply takes the time of the next tick.
    QCOMPARE(aliveAfterTick(QStringLiteral("05.03.2002 07:40:02")), QStringLiteral("07:40:02"));
    // A clock set back is a new minute too.
    QCOMPARE(aliveAfterTick(QStringLiteral("05.03.2002 07:20:00")), QStringLiteral("07:20:00"));
}

void TestRecovery::keptInTheWaitingFileWhenTheDatabaseRefuses()
{
    startRun(QStringLiteral("05.03.2002 07:32:10"));
    m_env->platform.setNow(QStringLiteral("05.03.2002 12:00:00"));
    testDay().Timer1_Timer();
    kill();
    // A folder where the database goes: the day waits beside it instead.
    QVERIFY(QDir().mkpath(m_env->databaseFile()));
    // This start-up finds the unfinished day but cannot append it, as a folder bears the
    // database's name.
    startRun(QStringLiteral("05.03.2002 13:00:00"));

    const QList<FakePlatform::Box> told = boxesWithStyle(64);
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().text.contains(QStringLiteral("při příštím spuštění")),
             qPrintable(told.first().text));
    // Frees the name, so the next start-up can make the database and take in the waiting day.
    QVERIFY(QDir().rmdir(m_env->databaseFile()));
    kill();
    startRun(QStringLiteral("05.03.2002 14:00:00"));
    // The waiting day goes in, and the run that could not reach the database is recovered.
    QStringList summaries;
    for (const AttendanceRecord& r : monthRecords())
        summaries << summary(r);
    // The first record comes from the waiting file, the second from the run started at 13:00,
    // which died without a tick and so departs at 13:00.
    QCOMPARE(summaries, (QStringList{QStringLiteral("07:32-12:00 04:28 00:00"),
                                     QStringLiteral("07:32-13:00 05:28 00:00")}));
}

void TestRecovery::noBoxWhileTheSystemCloses()
{
    startRun(QStringLiteral("05.03.2002 07:32:10"));
    kill();
    // Set before the start-up, since that is when the notice of the recovered day would be shown.
    m_env->platform.setSystemClosing(true);
    startRun(QStringLiteral("05.03.2002 13:00:00"));
    m_env->platform.setSystemClosing(false);
    // Only the box is left out; the day is recorded all the same.
    QCOMPARE(monthRecords().size(), 1);
    QVERIFY(m_env->platform.boxes.isEmpty());
}

// No GUI application is needed, as the boxes are kept in a list by the platform of the test
// environment.
QTEST_GUILESS_MAIN(TestRecovery)
#include "tst_recovery.moc"
