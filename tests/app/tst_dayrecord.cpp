/*
 * Checks how a day's departure becomes an attendance record: the overtime sum, the stored fields,
 * and what happens when the record cannot reach the database. The tests put a day state into the
 * settings, set the fake clock, call ZapisPracDobu(DayStep::Departure), then read back the
 * database, the settings and the message boxes. A record that the database refuses goes to a
 * waiting file, or to a second one beside the settings, and appendWaiting later moves it into the
 * database. The day state must be in place and the clock set before the departure, and an obstacle
 * must be put up before it as well. What a test leaves in the environment is gone before the next
 * one, or the next data row, begins.
 */
#include "common/names.h"
#include "common/overtime.h"
#include "common/storedtext.h"
#include "db/attendancedatabase.h"
#include "db/pendingrecords.h"
#include "settings/settingsstore.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

// The result of readTime is dereferenced unchecked, so the text must be a readable time, as the
// values in the overtime table are.
Datum hm(const QString& text)
{
    return *StoredText::readTime(text);
}

// Whole minutes of a stored duration, its sign kept.
int minutes(Datum d)
{
    // A duration is a fraction of a day, so eight minutes is about 0.00556 and the product may
    // land just beside 8. Rounding brings it back to the whole minute, where a plain cast could
    // give 7. lround rounds negative values the same way, so -10 stays -10.
    return int(std::lround(d.days() * 1440.0));
}

QString get(const char* section, const char* key)
{
    return testStore().get(SettingKey{Keys::currentApplication, section, key});
}

// Writes under the same application key that get() reads, so a test can prepare a value and later
// see whether the departure changed it.
void set(const char* section, const char* key, const QString& value)
{
    testStore().save(SettingKey{Keys::currentApplication, section, key}, value);
}

// The day state a start-up on 5 March 2002 leaves, with an arrival corrected by hand.
void prepareDayState(const QString& pri)
{
    set("St", "NMe", QStringLiteral("03 Březen"));
    set("St", "Dat", QStringLiteral("05.03.2002"));
    set("St", "Den", QStringLiteral("Út"));
    set("St", "Pri", pri);
    set("St", "PriZaz", QStringLiteral("A"));
    set("Mi", "Reg", QString());
}

} // namespace

// Qt Test runs the private slots as tests and pairs each one with the slot of the same name ending
// in _data, calling it once per row. Renaming one of a pair without the other leaves its QFETCH
// calls without data.
class TestDayRecord : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before every data row too, so the settings, database and boxes of one row
    // do not reach the next.
    void init() { m_env = std::make_unique<TestEnvironment>(); }
    // Destroys the environment before init() builds another. Without this the assignment in init()
    // would construct the new one while the old one still existed.
    void cleanup() { m_env.reset(); }

    void overtimeRules_data();
    void overtimeRules();

    void departureAppendsOneRecord_data();
    void departureAppendsOneRecord();
    void handEditedDayStateFallsBack_data();
    void handEditedDayStateFallsBack();
    void twoRunsOneDayGiveTwoRecords();

    void departureWaitsWhenTheDatabaseFails_data();
    void departureWaitsWhenTheDatabaseFails();
    void departureWaitsBesideTheSettingsWhenTheFolderRefuses();
    void noBoxWhileTheSystemCloses();
    void departureThatCannotBeKeptIsTold_data();
    void departureThatCannotBeKeptIsTold();

private:
    // Path of the database file, used by the failure tests to put a folder, garbage bytes or a
    // lock in the program's way.
    QString database() const { return m_env->databaseFile(); }
    std::unique_ptr<TestEnvironment> m_env;
};

// The rows walk along the limits. Presence up to dpd gives nothing, and beyond it the excess
// counts. Presence beyond poh also costs poh1: 09:31 less 08:30 is 61 minutes, less the 30-minute
// break is 31. At exactly 09:30 the break is not yet taken, so one more minute of presence drops
// the result from 60 to 31.
void TestDayRecord::overtimeRules_data()
{
    QTest::addColumn<int>("presence"); // minutes
    QTest::addColumn<QString>("dpd");
    QTest::addColumn<QString>("poh");
    QTest::addColumn<QString>("poh1");
    QTest::addColumn<int>("expected"); // minutes

    QTest::newRow("08:28 is short of the working time") << 8 * 60 + 28 << "08:30"
                                                        << "09:30"
                                                        << "00:30" << 0;
    QTest::newRow("08:30 equals the working time") << 8 * 60 + 30 << "08:30"
                                                   << "09:30"
                                                   << "00:30" << 0;
    QTest::newRow("08:38 gives 00:08") << 8 * 60 + 38 << "08:30"
                                       << "09:30"
                                       << "00:30" << 8;
    QTest::newRow("09:30 equals POH, no reduction") << 9 * 60 + 30 << "08:30"
                                                    << "09:30"
                                                    << "00:30" << 60;
    QTest::newRow("09:31 loses the break") << 9 * 60 + 31 << "08:30"
                                           << "09:30"
                                           << "00:30" << 31;
    // The excess is only 20 minutes, but 08:50 is already past poh, so the 30-minute break leaves
    // -10. The negative result is expected and is not cut to zero.
    QTest::newRow("08:50 past a POH of 08:45 goes negative") << 8 * 60 + 50 << "08:30"
                                                             << "08:45"
                                                             << "00:30" << -10;
    QTest::newRow("departure before the arrival") << -60 << "08:30"
                                                  << "09:30"
                                                  << "00:30" << 0;
    // 30:00 less 08:30 is 21:30, and less the break 21:00. The result stays under a day, so
    // nothing is dropped.
    QTest::newRow("30 hours: the excess keeps its hours") << 30 * 60 << "08:30"
                                                          << "09:30"
                                                          << "00:30" << 21 * 60;
    // 33:00 less 08:30 is 24:30. Without its whole day that is 00:30, which the break brings to
    // zero.
    QTest::newRow("33 hours: an excess of 24:30 loses its day") << 33 * 60 << "08:30"
                                                                << "09:30"
                                                                << "00:30" << 0;
}

void TestDayRecord::overtimeRules()
{
    QFETCH(int, presence);
    QFETCH(QString, dpd);
    QFETCH(QString, poh);
    QFETCH(QString, poh1);
    // The presence as the departure computes it, a difference of two date-times.
    const Datum arrival = *StoredText::readDateTime(u"05.03.2002 07:32");
    // Subtracting two date-times can leave a tiny rounding error that a duration built directly
    // would not have. The rows that sit exactly on a limit depend on it: a 09:30 taken as slightly
    // longer would lose the break and give 30 instead of 60.
    const Datum d = arrival.addMinutes(presence) - arrival;
    QTEST(minutes(overtime(d, hm(dpd), hm(poh), hm(poh1))), "expected");
}

void TestDayRecord::departureAppendsOneRecord_data()
{
    QTest::addColumn<QString>("pri");
    QTest::addColumn<QString>("now");
    QTest::addColumn<QString>("poh");
    QTest::addColumn<QString>("departure");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("overtime");

    // With its seconds the presence would be 8:28:59 and round to 509 minutes. The expected 508
    // holds only if the seconds go before the subtraction.
    QTest::newRow("16:00:59 drops its seconds") << "05.03.2002 07:32"
                                                << "05.03.2002 16:00:59"
                                                << ""
                                                << "05.03.2002 16:00" << 8 * 60 + 28 << 0;
    QTest::newRow("16:10 gives 00:08") << "05.03.2002 07:32"
                                       << "05.03.2002 16:10:00"
                                       << ""
                                       << "05.03.2002 16:10" << 8 * 60 + 38 << 8;
    QTest::newRow("17:03 loses the break") << "05.03.2002 07:32"
                                           << "05.03.2002 17:03:30"
                                           << ""
                                           << "05.03.2002 17:03" << 9 * 60 + 31 << 31;
    // The presence is 8:50, which is 20 minutes over the working time and past the POH set for
    // this row, so the break turns it into -10.
    QTest::newRow("POH read at departure: 08:45 gives -10 min")
        << "05.03.2002 07:32"
        << "05.03.2002 16:22:00"
        << "08:45"
        << "05.03.2002 16:22" << 8 * 60 + 50 << -10;
    // The unreadable text falls back to 09:30. The presence of 9:30 only equals that limit, so the
    // full 60 minutes remain.
    QTest::newRow("POH that does not read is 09:30") << "05.03.2002 07:32"
                                                     << "05.03.2002 17:02:00"
                                                     << "devět"
                                                     << "05.03.2002 17:02" << 9 * 60 + 30 << 60;
    // The departure falls on 6 March, but the record must keep the date 5 March from the prepared
    // day state.
    QTest::newRow("over midnight, under the start-up's date") << "05.03.2002 20:00"
                                                              << "06.03.2002 04:00:00"
                                                              << ""
                                                              << "06.03.2002 04:00" << 8 * 60 << 0;
    // 04:14 less 07:32 is -198 minutes. The stored length must be zero, while both times are kept
    // as they were.
    QTest::newRow("a departure before the arrival counts 0:00, not -3:18")
        << "05.03.2002 07:32"
        << "05.03.2002 04:14:00"
        << ""
        << "05.03.2002 04:14" << 0 << 0;
    // The arrival is on 4 March and the prepared date is 5 March, so this row also shows that the
    // record's date comes from the day state and not from the arrival.
    QTest::newRow("30 hours keep the day in the length")
        << "04.03.2002 07:32"
        << "05.03.2002 13:32:00"
        << ""
        << "05.03.2002 13:32" << 30 * 60 << 21 * 60;
}

void TestDayRecord::departureAppendsOneRecord()
{
    QFETCH(QString, pri);
    QFETCH(QString, now);
    QFETCH(QString, poh);
    QFETCH(QString, departure);
    QFETCH(int, length);
    // This local variable hides the function overtime() for the rest of the method.
    QFETCH(int, overtime);
    prepareDayState(pri);
    // An empty column means the key is left unset, so those rows run on the default limit instead
    // of on an empty stored value.
    if (!poh.isEmpty())
        set("Ns", "POH", poh);
    m_env->platform.setNow(now);

    QVERIFY(testDay().ZapisPracDobu(DayStep::Departure));

    const auto march = testDatabase().selectMonth(MonthSelection(3));
    QVERIFY(march.ok());
    // A failed QCOMPARE returns from the test, so first() below is not reached with an empty list.
    QCOMPARE(march.value.size(), 1);
    const AttendanceRecord r = march.value.first();
    QCOMPARE(r.polDat.toDateText(), QStringLiteral("05.03.2002"));
    // The record's date must carry no time of day, even though it is stored beside two full
    // date-times.
    QCOMPARE(r.polDat.timePart().days(), 0.0);
    QCOMPARE(r.polDen, QStringLiteral("Út"));
    QCOMPARE(r.polPCas.toDateTimeText(), pri);
    QCOMPARE(r.polOCas.toDateTimeText(), departure);
    // The expected text has no seconds in it, so they are checked on their own.
    QCOMPARE(r.polOCas.second(), 0);
    QCOMPARE(minutes(r.polDpd), length);
    QCOMPARE(minutes(r.polPre), overtime);
    // prepareDayState() left Reg empty and PriZaz at A, so these two values can only come from the
    // departure.
    QCOMPARE(get("Mi", "Reg"), QStringLiteral("Ano"));
    QCOMPARE(get("St", "PriZaz"), QStringLiteral("N"));
    // A record that goes straight into the database shows no box and creates no waiting file.
    QVERIFY(m_env->platform.boxes.isEmpty());
    QVERIFY(!QFile::exists(TestEnvironment::current().pending().filePath()));
}

// The first four columns go into the settings and the pol columns are expected in the record. The
// departure is 05.03.2002 16:10 in every row, which tells a value taken from the departure apart
// from one taken from the settings.
void TestDayRecord::handEditedDayStateFallsBack_data()
{
    QTest::addColumn<QString>("nme");
    QTest::addColumn<QString>("dat");
    QTest::addColumn<QString>("den");
    QTest::addColumn<QString>("pri");
    QTest::addColumn<QString>("polMes");
    QTest::addColumn<QString>("polDat");
    QTest::addColumn<QString>("polDen");
    QTest::addColumn<QString>("polPCas");

    // With the arrival equal to the departure, the record's length becomes zero.
    QTest::newRow("arrival that does not read is the departure") << "03 Březen"
                                                                 << "04.03.2002"
                                                                 << "Po"
                                                                 << "ráno"
                                                                 << "03 Březen"
                                                                 << "04.03.2002"
                                                                 << "Po"
                                                                 << "05.03.2002 16:10";
    // The bare time is joined to the stored date, 4 March, and not to the day of the departure, so
    // the length comes to 32:38.
    QTest::newRow("arrival of a time alone is on the record's day") << "03 Březen"
                                                                    << "04.03.2002"
                                                                    << "Po"
                                                                    << "7:32"
                                                                    << "03 Březen"
                                                                    << "04.03.2002"
                                                                    << "Po"
                                                                    << "04.03.2002 07:32";
    // Only the unreadable date is replaced. The weekday stays Po although 5 March 2002 is a
    // Tuesday, because a valid label is kept even when it disagrees with the date.
    QTest::newRow("date that does not read is the departure's") << "03 Březen"
                                                                << "včera"
                                                                << "Po"
                                                                << "04.03.2002 07:32"
                                                                << "03 Březen"
                                                                << "05.03.2002"
                                                                << "Po"
                                                                << "04.03.2002 07:32";
    QTest::newRow("a time for a date is no date") << "03 Březen"
                                                  << "07:32"
                                                  << "Út"
                                                  << "05.03.2002 07:32"
                                                  << "03 Březen"
                                                  << "05.03.2002"
                                                  << "Út"
                                                  << "05.03.2002 07:32";
    // The missing labels come from the stored date, 1 February, a Friday. Taking them from the
    // departure would give March and Út.
    QTest::newRow("missing month and weekday follow the date") << ""
                                                               << "01.02.2002"
                                                               << ""
                                                               << "01.02.2002 07:32"
                                                               << "02 Únor"
                                                               << "01.02.2002"
                                                               << "Pá"
                                                               << "01.02.2002 07:32";
    // A month name without its number and a weekday in another language are not accepted, so both
    // labels are worked out from the date.
    QTest::newRow("month and weekday that are no labels") << "Březen"
                                                          << "05.03.2002"
                                                          << "Tue"
                                                          << "05.03.2002 07:32"
                                                          << "03 Březen"
                                                          << "05.03.2002"
                                                          << "Út"
                                                          << "05.03.2002 07:32";
}

void TestDayRecord::handEditedDayStateFallsBack()
{
    QFETCH(QString, nme);
    QFETCH(QString, dat);
    QFETCH(QString, den);
    QFETCH(QString, pri);
    // The values are written as file text and do not pass through the store's save(), as with an
    // edit by hand.
    m_env->writeSettings(
        QStringLiteral("[St]\nNMe=%1\nDat=%2\nDen=%3\nPri=%4\nPriZaz=A\n").arg(nme, dat, den, pri));
    m_env->platform.setNow(QStringLiteral("05.03.2002 16:10:00"));

    QVERIFY(testDay().ZapisPracDobu(DayStep::Departure));

    QFETCH(QString, polMes);
    // Finding the record under this month is the check of polMes, which is not compared anywhere
    // else in the test.
    const auto month = testDatabase().selectMonth(MonthSelection(monthOfLabel(polMes)));
    QVERIFY(month.ok());
    QCOMPARE(month.value.size(), 1);
    const AttendanceRecord r = month.value.first();
    QTEST(r.polDat.toDateText(), "polDat");
    QTEST(r.polDen, "polDen");
    QTEST(r.polPCas.toDateTimeText(), "polPCas");
    QCOMPARE(r.polOCas.toDateTimeText(), QStringLiteral("05.03.2002 16:10"));
    // The length must follow from the times actually stored, whichever fallback supplied the
    // arrival.
    QCOMPARE(r.polDpd, r.polOCas - r.polPCas);
    QCOMPARE(get("Mi", "Reg"), QStringLiteral("Ano"));
}

void TestDayRecord::twoRunsOneDayGiveTwoRecords()
{
    FakePlatform& platform = m_env->platform;
    // Two runs in mode P (the first run's): each counts from its own start.
    platform.setNow(QStringLiteral("05.03.2002 07:32:10"));
    testDay().startUp();
    platform.setNow(QStringLiteral("05.03.2002 11:00:00"));
    QVERIFY(testDay().ZapisPracDobu(DayStep::Departure));
    platform.setNow(QStringLiteral("05.03.2002 12:15:00"));
    // Begins a second run on the same day, after the first departure has been recorded. Its
    // arrival must be 12:15 and not the 07:32 of the first run.
    m_env->newRun().startUp();
    platform.setNow(QStringLiteral("05.03.2002 16:00:00"));
    QVERIFY(testDay().ZapisPracDobu(DayStep::Departure));

    const auto march = testDatabase().selectMonth(MonthSelection(3)).value;
    QCOMPARE(march.size(), 2);
    // Both records share a date, so a second departure must add a record and not replace or extend
    // the first.
    QCOMPARE(march.at(0).polDat, march.at(1).polDat);
    QCOMPARE(march.at(0).polPCas.toHourMinuteText(), QStringLiteral("07:32"));
    QCOMPARE(march.at(0).polOCas.toHourMinuteText(), QStringLiteral("11:00"));
    QCOMPARE(march.at(1).polPCas.toHourMinuteText(), QStringLiteral("12:15"));
    // 12:15 to 16:00 is 3:45. Counting from the first start would give 8:28.
    QCOMPARE(march.at(1).polDpd.toHourMinuteText(), QStringLiteral("03:45"));
}

// The obstacle column picks the branch that blocks the database in the test, and reason is the
// text the message box must contain.
void TestDayRecord::departureWaitsWhenTheDatabaseFails_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<QString>("reason");
    // Waits out the busy timeout in real time.
    QTest::newRow("locked by another program") << "locked"
                                               << "databázi právě používá jiný program";
    QTest::newRow("damaged file") << "garbage"
                                  << "soubor databáze je poškozený nebo to není databáze";
    QTest::newRow("pd.mdb cannot be opened") << "folder"
                                             << "soubor databáze nelze otevřít";
}

void TestDayRecord::departureWaitsWhenTheDatabaseFails()
{
    QFETCH(QString, obstacle);
    QFETCH(QString, reason);
    prepareDayState(QStringLiteral("05.03.2002 07:32"));
    m_env->platform.setNow(QStringLiteral("05.03.2002 16:10:00"));

    const QString locker = QStringLiteral("locker");
    if (obstacle == u"locked") {
        // This selection must succeed before the lock is taken, which shows that the database was
        // usable and that the lock is what makes the departure fail.
        QVERIFY(testDatabase().selectMonth(MonthSelection()).ok());
        // A connection under its own name is separate from the program's. Qt keeps it registered
        // after this local handle goes out of scope, so the lock outlasts the block.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), locker);
        db.setDatabaseName(database());
        QVERIFY(db.open());
        // The transaction is deliberately left open, which keeps other connections from writing
        // until the ROLLBACK further down.
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE")));
    } else if (obstacle == u"garbage") {
        QFile file(database());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // These bytes lack the header of an SQLite file. The QFile closes at the end of the block,
        // so they are written out before the departure runs.
        file.write(QByteArray(8192, '\x5a'));
    } else {
        // A folder standing at the path of the database file cannot be opened as a file.
        QVERIFY(QDir().mkdir(database()));
    }

    // A record kept in the waiting file counts as success, so the call returns true although the
    // database refused it.
    QVERIFY(testDay().ZapisPracDobu(DayStep::Departure));

    const QString waiting = TestEnvironment::current().pending().filePath();
    QCOMPARE(m_env->platform.boxes.size(), 1);
    const FakePlatform::Box box = m_env->platform.boxes.first();
    QCOMPARE(box.style, 48);
    QVERIFY2(box.text.contains(reason), qPrintable(box.text));
    QVERIFY(box.text.contains(QDir::toNativeSeparators(waiting)));
    // The day is marked as recorded just as after a direct write. The waiting record must
    // therefore not be lost, since the settings no longer show it as open.
    QCOMPARE(get("Mi", "Reg"), QStringLiteral("Ano"));
    QCOMPARE(get("St", "PriZaz"), QStringLiteral("N"));
    const auto kept = PendingRecords::load(waiting);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(kept.first().polOCas.toDateTimeText(), QStringLiteral("05.03.2002 16:10"));
    // The overtime is worked out at the departure and kept with the record: 8:38 less 8:30 is 8
    // minutes.
    QCOMPARE(minutes(kept.first().polPre), 8);

    if (obstacle == u"locked") {
        {
            // The inner block destroys this handle before removeDatabase(), because Qt warns about
            // a connection that is still in use when it is removed.
            QSqlDatabase db = QSqlDatabase::database(locker);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(locker);
    } else {
        // Still unwritable at the next start-up: the record waits on, and nothing is said.
        QCOMPARE(TestEnvironment::current().pending().appendWaiting(testDatabase()), 0);
        QCOMPARE(m_env->platform.boxes.size(), 1);
        QCOMPARE(PendingRecords::load(waiting).size(), 1);
        // The obstacle must go before the next appendWaiting(), which is expected to succeed on a
        // fresh database.
        QVERIFY(obstacle == u"folder" ? QDir().rmdir(database()) : QFile::remove(database()));
    }

    // The first call moves the record and returns 1. The second returns 0, so a moved record is
    // not appended twice.
    QCOMPARE(TestEnvironment::current().pending().appendWaiting(testDatabase()), 1);
    QCOMPARE(TestEnvironment::current().pending().appendWaiting(testDatabase()), 0);
    const auto march = testDatabase().selectMonth(MonthSelection(3)).value;
    QCOMPARE(march.size(), 1);
    QCOMPARE(march.first().polPCas.toDateTimeText(), QStringLiteral("05.03.2002 07:32"));
    QCOMPARE(march.first().polOCas.toDateTimeText(), QStringLiteral("05.03.2002 16:10"));
    QCOMPARE(minutes(march.first().polDpd), 8 * 60 + 38);
    QCOMPARE(minutes(march.first().polPre), 8);
    // Once its last record has been moved, the waiting file itself must be gone.
    QVERIFY(!QFile::exists(waiting));
}

void TestDayRecord::departureWaitsBesideTheSettingsWhenTheFolderRefuses()
{
    prepareDayState(QStringLiteral("05.03.2002 07:32"));
    m_env->platform.setNow(QStringLiteral("05.03.2002 16:10:00"));
    // Stands for a program folder in which nothing can be created, even for root.
    QVERIFY(QDir().mkdir(database()));
    // With a folder at the waiting file's path too, the record has to go to the fallback path.
    QVERIFY(QDir().mkdir(TestEnvironment::current().pending().filePath()));

    QVERIFY(testDay().ZapisPracDobu(DayStep::Departure));

    const QString fallback = TestEnvironment::current().pending().fallbackPath();
    // The fallback must lie in the folder of the settings file, outside the program folder that
    // refused the first two writes.
    QCOMPARE(QFileInfo(fallback).absolutePath(), QFileInfo(m_env->settingsFile()).absolutePath());
    QCOMPARE(m_env->platform.boxes.size(), 1);
    QVERIFY(m_env->platform.boxes.first().text.contains(QDir::toNativeSeparators(fallback)));
    QCOMPARE(PendingRecords::load(fallback).size(), 1);

    // rmdir() removes only an empty folder, so success also shows that nothing was put inside
    // either obstacle.
    QVERIFY(QDir().rmdir(database()));
    QVERIFY(QDir().rmdir(TestEnvironment::current().pending().filePath()));
    // appendWaiting() must also pick up the fallback file, although the usual waiting file does
    // not exist.
    QCOMPARE(TestEnvironment::current().pending().appendWaiting(testDatabase()), 1);
    QVERIFY(!QFile::exists(fallback));
    QCOMPARE(testDatabase().selectMonth(MonthSelection(3)).value.size(), 1);
}

void TestDayRecord::noBoxWhileTheSystemCloses()
{
    prepareDayState(QStringLiteral("05.03.2002 07:32"));
    m_env->platform.setNow(QStringLiteral("05.03.2002 16:10:00"));
    // While the system closes, the departure still has to keep the record and mark the day, but
    // without a box that would wait for an answer.
    m_env->platform.setSystemClosing(true);
    QVERIFY(QDir().mkdir(database()));

    QVERIFY(testDay().ZapisPracDobu(DayStep::Departure));

    QVERIFY(m_env->platform.boxes.isEmpty());
    QCOMPARE(PendingRecords::load(TestEnvironment::current().pending().filePath()).size(), 1);
    QCOMPARE(get("Mi", "Reg"), QStringLiteral("Ano"));
}

// Both rows lose the record, and they differ only in whether a box may be shown.
void TestDayRecord::departureThatCannotBeKeptIsTold_data()
{
    QTest::addColumn<bool>("systemClosing");
    QTest::newRow("the user is told") << false;
    QTest::newRow("nothing shown while the system closes") << true;
}

void TestDayRecord::departureThatCannotBeKeptIsTold()
{
    QFETCH(bool, systemClosing);
    prepareDayState(QStringLiteral("05.03.2002 07:32"));
    m_env->platform.setNow(QStringLiteral("05.03.2002 16:10:00"));
    m_env->platform.setSystemClosing(systemClosing);
    // Blocks the database, the waiting file and its fallback, so no place is left for the record.
    // mkpath() also creates missing parent folders, which mkdir() would not.
    for (const QString& blocked : {database(), TestEnvironment::current().pending().filePath(),
                                   TestEnvironment::current().pending().fallbackPath()})
        QVERIFY(QDir().mkpath(blocked));

    // This is the one case here in which the departure reports failure, because the record was not
    // kept anywhere.
    QVERIFY(!testDay().ZapisPracDobu(DayStep::Departure));

    QCOMPARE(m_env->platform.boxes.size(), systemClosing ? 0 : 1);
    // The list is empty while the system closes, so first() may be called only in the other row.
    if (!systemClosing) {
        const FakePlatform::Box box = m_env->platform.boxes.first();
        // A lost record has style 16, unlike the 48 of a record that waits.
        QCOMPARE(box.style, 16);
        // The box must give both times, since neither the database nor a waiting file holds them.
        QVERIFY2(
            box.text.contains(QStringLiteral("příchod 05.03.2002 07:32 a odchod 05.03.2002 16:10")),
            qPrintable(box.text));
    }
    // Not recorded, so the next start-up must not take it as recorded.
    QCOMPARE(get("Mi", "Reg"), QString());
    QCOMPARE(get("St", "PriZaz"), QStringLiteral("A"));
}

// Runs without a graphical display, since the boxes are collected by the fake platform. The moc
// file must be included below because the Q_OBJECT class is defined in this source file and not in
// a header.
QTEST_GUILESS_MAIN(TestDayRecord)
#include "tst_dayrecord.moc"
