/*
 * Runs the same storage cases against a SQLite file and a PostgreSQL server, so that a difference
 * between the two shows as a failing row. The data functions supply a flag for the engine,
 * engine() turns the flag of the current row into a database held in m_engine, and the case works
 * through the common AttendanceDatabase interface. The environment from init() has to exist first,
 * since the path of the file comes from it. Where the engines are meant to differ, the case
 * fetches the flag itself and compares or branches on it.
 */
#include "db/csvexport.h"
#include "db/pendingbreaks.h"
#include "db/pendingrecords.h"
#include "db/postgresdatabase.h"
#include "db/sqlitedatabase.h"
#include "filetables.h"
#include "marchday.h"
#include "overview/monthsource.h"
#include "testenvironment.h"
#include "testserver.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <memory>

namespace {

// Both times are built from the start of the day, so the arguments are minutes after midnight: 725
// and 770 give a break from 12:05 to 12:50.
WorkBreak breakOf(const QDate& day, int fromMinute, int toMinute, WorkBreak::Kind kind)
{
    WorkBreak b;
    b.polDat = Datum::fromDate(day);
    b.polOd = b.polDat.addMinutes(fromMinute);
    b.polDo = b.polDat.addMinutes(toMinute);
    b.polDruh = WorkBreak::kindText(kind);
    return b;
}

// The columns of tabPd on the server: ID, the seven of the file and the computer's.
int serverRecordColumns()
{
    // PostgreSQL folds unquoted names to lower case, so the catalogue knows the table as tabpd.
    // The count comes back as one row of one column, hence the two value(0).
    return TestServer::rows(QStringLiteral("SELECT count(*) FROM information_schema.columns "
                                           "WHERE table_name = 'tabpd'"))
        .value(0)
        .value(0)
        .toInt();
}

} // namespace

// What the records do the same on the local file and on the server: each case runs once for
// each engine.
class TestEngines : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() and cleanup() around each data row, not once per function, so the file
    // row and the server row of a case share nothing through the members.
    void init();
    void cleanup();

    // Qt Test pairs a case with its rows by the _data suffix; a new case for both engines needs
    // such a line of its own.
    void writeReadRewriteRemove_data() { engines(); }
    void writeReadRewriteRemove();
    void valuesNeverBecomeStatementText_data();
    void valuesNeverBecomeStatementText();
    void skipPresentAppendsOnlyWhatIsMissing_data() { engines(); }
    void skipPresentAppendsOnlyWhatIsMissing();
    void waitingRecordsGoInOnce_data() { engines(); }
    void waitingRecordsGoInOnce();
    void monthReadingsAgreeWithTheListing_data() { engines(); }
    void monthReadingsAgreeWithTheListing();
    void monthOfOneYear_data() { engines(); }
    void monthOfOneYear();
    void absencesHaveATableOfTheirOwn_data() { engines(); }
    void absencesHaveATableOfTheirOwn();
    void breaksHaveATableOfTheirOwn_data() { engines(); }
    void breaksHaveATableOfTheirOwn();
    void breakWaitsWhileTheRecordsAreAway_data() { engines(); }
    void breakWaitsWhileTheRecordsAreAway();
    void exportNamesTheComputerOnlyOnTheServer_data() { engines(); }
    void exportNamesTheComputerOnlyOnTheServer();

private:
    static void engines();
    // The engine of the row, its table empty.
    AttendanceDatabase& engine();

    // Declared before m_engine, so that the engine would also be destroyed first if cleanup() had
    // not run.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<AttendanceDatabase> m_engine;
};

void TestEngines::init()
{
    m_env = std::make_unique<TestEnvironment>();
}

void TestEngines::cleanup()
{
    // The engine goes first because a SqliteDatabase works on a file that belongs to the
    // environment.
    m_engine.reset();
    m_env.reset();
}

void TestEngines::engines()
{
    // The column name must match the QFETCH(bool, server) in engine() and in the cases, which look
    // the value up by this text and type.
    QTest::addColumn<bool>("server");
    QTest::newRow("soubor") << false;
    QTest::newRow("server") << true;
}

// Fetches the flag by itself, so a case that behaves alike on both engines need not read it. The
// reference points into m_engine and is good until cleanup() or another call replaces the object.
AttendanceDatabase& TestEngines::engine()
{
    QFETCH(bool, server);
    if (!server) {
        m_engine = std::make_unique<SqliteDatabase>(m_env->databaseFile());
    } else {
        if (!TestServer::available())
            QTest::qSkip("no test server: run through tests/support/postgres.sh", __FILE__,
                         __LINE__);
        // The server outlives the test rows, unlike the environment, so records of an earlier row
        // would otherwise spoil the counts.
        TestServer::dropTable();
        // The name given here is the one that exportNamesTheComputerOnlyOnTheServer() looks for at
        // the end of the exported record.
        m_engine = std::make_unique<PostgresDatabase>(TestServer::url(), QStringLiteral("pc-a"));
    }
    return *m_engine;
}

void TestEngines::writeReadRewriteRemove()
{
    AttendanceDatabase& db = engine();
    if (!m_engine)
        return;
    // The record of 5 March is written before that of 4 March, so the order of IDs and the order
    // of days disagree and the listing shows which one it follows.
    const AttendanceRecord first = marchDay({2002, 3, 5}, "Út", 452, 970, 8);
    const AttendanceRecord second = marchDay({2002, 3, 4}, "Po", 420, 900, -30);
    const auto a = db.append(first);
    const auto b = db.append(second);
    QVERIFY2(a.ok() && b.ok(), qPrintable(a.error + a.detail + b.detail));
    QVERIFY(b.value > a.value);

    // Ordered by day, whatever the order of writing; every field as written, to the second.
    const auto month = db.selectMonth(MonthSelection(3));
    QVERIFY2(month.ok(), qPrintable(month.detail));
    QCOMPARE(month.value.size(), 2);
    // b was written second but is dated a day earlier, so it comes first; the record at index 1 is
    // therefore `first`.
    QCOMPARE(month.value[0].ID, b.value);
    QCOMPARE(month.value[1].polPCas, first.polPCas);
    QCOMPARE(month.value[1].polOCas, first.polOCas);
    QCOMPARE(month.value[1].polPre, first.polPre);
    QCOMPARE(month.value[1].polDen, first.polDen);

    AttendanceRecord changed = db.read(a.value).value;
    changed.polMes = QStringLiteral("04 Duben"); // the month stays with the record
    changed.polOCas = changed.polOCas.addMinutes(15);
    QVERIFY(db.rewrite(changed).ok());
    const auto reread = db.read(a.value);
    QCOMPARE(reread.value.polMes, QStringLiteral("03 Březen"));
    QCOMPARE(reread.value.polOCas, first.polOCas.addMinutes(15));

    // A removal reports through its value whether there was anything to remove, so the second one
    // gives false. Reading or rewriting the same ID then reports missing, and the rewrite must not
    // bring the record back: one record is left in the month.
    QVERIFY(db.remove(a.value).value);
    QVERIFY(!db.remove(a.value).value);
    QVERIFY(db.read(a.value).missing());
    changed.ID = a.value;
    QVERIFY(db.rewrite(changed).missing());
    QCOMPARE(db.selectMonth(MonthSelection(3)).value.size(), 1);
}

// The overview lists a month by a limited reading, a reading of the values alone and a
// streamed one: each must be the listing's records in the listing's order.
void TestEngines::monthReadingsAgreeWithTheListing()
{
    AttendanceDatabase& db = engine();
    if (!m_engine)
        return;
    // Three records alike in date, arrival and departure: only the ID orders them.
    QList<AttendanceRecord> written;
    for (int i = 0; i < 3; ++i)
        written << marchDay({2002, 3, 4}, "Po", 420, 900, i);
    // 1 March is written after the three records of 4 March but has to be listed before them.
    written << marchDay({2002, 3, 1}, "Pá", 400, 880, -5)
            << marchDay({2002, 4, 1}, "Po", 420, 900, 0);
    // The month without a year goes by the label and not by the date, so the April record needs
    // its own label to stay out. That leaves four of the five records.
    written.last().polMes = QStringLiteral("04 Duben");
    QVERIFY(db.appendAll(written).ok());
    const auto month = db.selectMonth(MonthSelection(3));
    QCOMPARE(month.value.size(), 4);

    // A reading that fails gives an empty list, so records taken before the failure are not
    // compared as if they were a result.
    const auto listed = [&](qsizetype limit) {
        QList<AttendanceRecord> taken;
        const DatabaseStatus status =
            db.eachInMonth(MonthSelection(3), limit, [&](const AttendanceRecord& r) {
                taken << r;
                return true;
            });
        return status.ok() ? taken : QList<AttendanceRecord>{};
    };
    // A negative limit means no limit. With four records in March, the limits -1, 0, 2 and 10 must
    // give 4, 0, 2 and 4 records.
    for (const qsizetype limit : {-1, 0, 2, 10}) {
        const QList<AttendanceRecord> taken = listed(limit);
        QCOMPARE(taken.size(), limit < 0 ? 4 : std::min<qsizetype>(limit, 4));
        for (qsizetype i = 0; i < taken.size(); ++i) {
            QCOMPARE(taken[i].ID, month.value[i].ID);
            QCOMPARE(taken[i].polMes, month.value[i].polMes);
            QCOMPARE(taken[i].polDen, month.value[i].polDen);
            QCOMPARE(taken[i].polPCas, month.value[i].polPCas);
            QCOMPARE(taken[i].polPre, month.value[i].polPre);
        }
    }
    // Stopped by take, the reading ends well after the first record.
    int calls = 0;
    // The first call makes calls 1, and 1 < 1 is false, so the callback asks to stop at once.
    // Stopping this way still counts as a successful reading.
    QVERIFY(db.eachInMonth(MonthSelection(3), -1, [&](const AttendanceRecord&) {
                  return ++calls < 1;
              }).ok());
    QCOMPARE(calls, 1);

    // The overtimes are 0, 1, 2 and -5 minutes, -2 in all. QCOMPARE compares doubles with a
    // relative tolerance, which works here because the sum is not zero.
    double overtime = 0;
    int values = 0;
    QVERIFY(db.eachValueInMonth(MonthSelection(3), [&](const AttendanceRecord& r) {
                  overtime += r.polPre.days();
                  ++values;
              }).ok());
    QCOMPARE(values, 4);
    double listedOvertime = 0;
    for (const AttendanceRecord& r : month.value)
        listedOvertime += r.polPre.days();
    QCOMPARE(overtime, listedOvertime);
}

// Has rows of its own because each text must be tried on each engine: two engines by three texts
// make six rows, with the engine's name in front to keep the row names distinct.
void TestEngines::valuesNeverBecomeStatementText_data()
{
    QTest::addColumn<bool>("server");
    QTest::addColumn<QString>("typed");
    for (const bool server : {false, true}) {
        const char* engineName = server ? "server" : "soubor";
        // Each text would alter a statement it was pasted into: this one ends the literal and adds
        // a second statement, the next widens a condition, and the last tries the other quote and
        // the backslash.
        QTest::addRow("%s: quote and drop", engineName)
            << server << QStringLiteral("03 Březen'; DROP TABLE tabPd; --");
        QTest::addRow("%s: always true", engineName) << server << QStringLiteral("x' OR '1'='1");
        QTest::addRow("%s: doubled quotes, backslash", engineName)
            << server << QStringLiteral("\"\"; \\'; SELECT 1;");
    }
}

void TestEngines::valuesNeverBecomeStatementText()
{
    QFETCH(QString, typed);
    AttendanceDatabase& db = engine();
    if (!m_engine)
        return;
    QVERIFY(db.append(marchDay({2002, 3, 5}, "Út", 452, 970, 8)).ok());
    AttendanceRecord odd = marchDay({2002, 3, 6}, "St", 452, 970, 8);
    // Replacing the label takes the record out of month 3 although it is dated 6 March. This is
    // why the count at the end is 1 and not 2.
    odd.polMes = typed;
    odd.polDen = typed;
    const auto appended = db.append(odd);
    QVERIFY(appended.ok());

    const auto hostile = db.read(appended.value);
    QVERIFY2(hostile.ok(), qPrintable(hostile.detail));
    // The text must come back unchanged, so neither escaping left in the value nor shortening
    // would pass.
    QCOMPARE(hostile.value.polMes, typed);
    QCOMPARE(hostile.value.polDen, typed);
    // The table and the other month are as they were.
    QCOMPARE(db.selectMonth(MonthSelection(3)).value.size(), 1);
}

void TestEngines::skipPresentAppendsOnlyWhatIsMissing()
{
    AttendanceDatabase& db = engine();
    if (!m_engine)
        return;
    // The two records differ in day alone, so the check for presence has to tell them apart by
    // more than the times.
    const AttendanceRecord there = marchDay({2002, 3, 5}, "Út", 452, 970, 8);
    const AttendanceRecord twice = marchDay({2002, 3, 6}, "St", 452, 970, 8);
    QVERIFY(db.append(there).ok());
    // One copy of `there` is present; both copies of `twice` are new.
    const auto first = db.appendAll({there, twice, twice}, true);
    QVERIFY2(first.ok(), qPrintable(first.detail));
    // Copies are counted, not just looked up: `there` is wanted once and present once, which adds
    // 0, while `twice` is wanted twice and present 0 times, which adds 2. The repeated call finds
    // 1 and 2 copies present and adds nothing.
    QCOMPARE(first.value, 2);
    QCOMPARE(db.appendAll({there, twice, twice}, true).value, 0);
    QCOMPARE(db.selectMonth(MonthSelection(3)).value.size(), 3);
}

void TestEngines::waitingRecordsGoInOnce()
{
    AttendanceDatabase& db = engine();
    if (!m_engine)
        return;
    const PendingRecords pending = m_env->pending();
    QVERIFY(pending.keep(marchDay({2002, 3, 5}, "Út", 452, 970, 8)));
    QVERIFY(pending.keep(marchDay({2002, 3, 4}, "Po", 420, 900, 0)));
    // The result is the number of records that went in. After the first call nothing waits any
    // more, so the second gives 0 and the waiting file is gone.
    QCOMPARE(pending.appendWaiting(db), 2);
    QCOMPARE(pending.appendWaiting(db), 0);
    QVERIFY(!QFile::exists(pending.filePath()));
    QCOMPARE(db.selectMonth(MonthSelection(3)).value.size(), 2);
}

void TestEngines::exportNamesTheComputerOnlyOnTheServer()
{
    QFETCH(bool, server);
    AttendanceDatabase& db = engine();
    if (!m_engine)
        return;
    QVERIFY(db.append(marchDay({2002, 3, 5}, "Út", 452, 970, 8)).ok());
    // The file name has a Czech letter on purpose to the test's reach: the export and QFile must
    // agree on the same path.
    const QString path = m_env->path(QStringLiteral("březen.csv"));
    QVERIFY(MonthSource(db, testStore(), m_env->platform, m_env->platform)
                .exportCsv(MonthSelection(3, 2002), path)
                .ok());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    // Comparing with the flag checks both directions: the extra column must be there on the server
    // and must be absent on the local file.
    QCOMPARE(lines[0].endsWith(QStringLiteral(";Počítač")), server);
    QCOMPARE(lines[1].endsWith(QStringLiteral(";pc-a")), server);
    // The line after the header and the single record must have as many fields as the header, so
    // it has to carry the extra column too.
    QCOMPARE(lines[2].split(u';').size(), lines[0].split(u';').size());
}

// A month of one year: the label's records of that year alone, in every reading and in the
// sums; March of the year before and of the year after stay out, and every year still reads.
void TestEngines::monthOfOneYear()
{
    AttendanceDatabase& db = engine();
    if (!m_engine)
        return;
    // The two outer records lie in March of the neighbouring years, so a selection by label alone
    // would give 4 instead of 2.
    QVERIFY(db.appendAll({marchDay({2025, 3, 31}, "Po", 420, 900, 0),
                          marchDay({2026, 3, 2}, "Po", 420, 930, 0),
                          marchDay({2026, 3, 31}, "Út", 400, 900, 10),
                          marchDay({2027, 3, 1}, "Po", 420, 900, 0)})
                .ok());
    const MonthSelection march2026(3, 2026);
    const auto month = db.selectMonth(march2026);
    QVERIFY2(month.ok(), qPrintable(month.detail));
    QCOMPARE(month.value.size(), 2);
    QCOMPARE(month.value[0].polDat.date(), QDate(2026, 3, 2));
    QCOMPARE(month.value[1].polDat.date(), QDate(2026, 3, 31));
    // The callback below returns the new count, which is 1 or more and so converts to true; the
    // reading is not cut short.
    int streamed = 0, values = 0;
    QVERIFY(
        db.eachInMonth(march2026, -1, [&](const AttendanceRecord&) { return ++streamed; }).ok());
    QVERIFY(db.eachValueInMonth(march2026, [&](const AttendanceRecord&) { ++values; }).ok());
    QCOMPARE(streamed, 2);
    QCOMPARE(values, 2);
    const auto sums = db.sumMonth(march2026);
    // 420 to 930 is 510 minutes and 400 to 900 is 500, so 1010 are worked; the overtimes 0 and 10
    // add up to 10.
    QCOMPARE(sums.value.workedMinutes, 510 + 500);
    QCOMPARE(sums.value.overtimeMinutes, 10);
    QCOMPARE(db.selectMonth(MonthSelection(3)).value.size(), 4);
    QCOMPARE(db.sumMonth(MonthSelection(3, 2024)).value.workedMinutes, 0);
    // The days that hold records give the years to choose from.
    QList<int> years;
    // The days come as numbers counted from Datum::zeroDate(), which turns them back into dates.
    for (const qint64 day : db.recordDays().value)
        years << Datum::zeroDate().addDays(day).year();
    // std::unique removes only equal neighbours, so the years must be sorted first: 2025, 2026,
    // 2026, 2027 become three.
    std::sort(years.begin(), years.end());
    years.erase(std::unique(years.begin(), years.end()), years.end());
    QCOMPARE(years, (QList<int>{2025, 2026, 2027}));
}

// Absences go to a table of their own, made with the first one: tabPd keeps its columns, so
// an older copy of the program reads the file as before.
void TestEngines::absencesHaveATableOfTheirOwn()
{
    QFETCH(bool, server);
    AttendanceDatabase& db = engine();
    if (!m_engine)
        return;
    // Read before anything is stored: the lack of absences must be an empty success, not an error.
    const auto none = db.absencesInMonth(MonthSelection(3, 2026));
    QVERIFY2(none.ok(), qPrintable(none.detail));
    QVERIFY(none.value.isEmpty());
    Absence vacation;
    vacation.polMes = QStringLiteral("03 Březen");
    vacation.polDat = Datum::fromDate(QDate(2026, 3, 11));
    vacation.polDruh = QStringLiteral("Dovolená");
    vacation.polHod = Datum::fromMinutes(510);
    vacation.wholeDay = true;
    Absence doctor = vacation;
    // Stored after the vacation but dated earlier, so it has to come first in the listing below.
    doctor.polDat = Datum::fromDate(QDate(2026, 3, 2));
    doctor.polDruh = QStringLiteral("Lékař");
    doctor.polHod = Datum::fromMinutes(90);
    doctor.wholeDay = false;
    doctor.polPoz = QStringLiteral("zubař; 'kontrola'");
    Absence lastYear = vacation;
    lastYear.polDat = Datum::fromDate(QDate(2025, 3, 11));
    const auto stored = db.appendAbsences({vacation, doctor, lastYear});
    QVERIFY2(stored.ok(), qPrintable(stored.error + stored.detail));
    QCOMPARE(stored.value, 3);

    const auto march = db.absencesInMonth(MonthSelection(3, 2026));
    QCOMPARE(march.value.size(), 2);
    QCOMPARE(march.value[0].polDruh, QStringLiteral("Lékař"));
    QCOMPARE(march.value[0].polHod.wholeMinutes(), 90);
    QVERIFY(!march.value[0].wholeDay);
    QCOMPARE(march.value[0].polPoz, doctor.polPoz);
    QCOMPARE(march.value[1].polDat.date(), QDate(2026, 3, 11));
    QVERIFY(march.value[1].wholeDay);
    QCOMPARE(db.absencesInMonth(MonthSelection(3)).value.size(), 3);
    // The absence of 2 March lies on the first day of the range and counts, while that of 11 March
    // is a day past its end: one is left.
    QCOMPARE(db.absencesBetween(QDate(2026, 3, 2), QDate(2026, 3, 10)).value.size(), 1);

    QVERIFY(db.removeAbsence(march.value[0].ID).value);
    QVERIFY(!db.removeAbsence(march.value[0].ID).value);
    QCOMPARE(db.absencesInMonth(MonthSelection(3, 2026)).value.size(), 1);

    if (server) {
        // ID, the seven columns of the file and the computer's make 9; an absence column added to
        // tabPd would raise the count.
        QCOMPARE(serverRecordColumns(), 9);
        return;
    }
    // tabPd as an older copy knows it: ID and the seven columns.
    QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old"));
    {
        file.setDatabaseName(m_env->databaseFile());
        QVERIFY(file.open());
        QSqlQuery columns(file);
        // Column 1 of each row of table_info is the column's name, and the rows come in the
        // table's order, so the comparison checks the order too.
        QVERIFY(columns.exec(QStringLiteral("PRAGMA table_info(tabPd)")));
        QStringList names;
        while (columns.next())
            names << columns.value(1).toString();
        QCOMPARE(names, (QStringList{"ID", "polMes", "polDat", "polDen", "polPCas", "polOCas",
                                     "polDpd", "polPre"}));
        file.close();
    }
    // removeDatabase() expects that nothing uses the connection any more. The query ended with the
    // block above, and this assignment lets go of the last handle.
    file = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("old"));
}

// Breaks go to a table of their own, made with the first one; a reading before it finds none
// and makes nothing.
void TestEngines::breaksHaveATableOfTheirOwn()
{
    QFETCH(bool, server);
    AttendanceDatabase& db = engine();
    if (!m_engine)
        return;
    const QDate day(2026, 3, 2);
    const auto none = db.breaksBetween(day, day);
    QVERIFY2(none.ok(), qPrintable(none.detail));
    QVERIFY(none.value.isEmpty());
    // Changing or removing a break before the first one is stored must say that there is none, and
    // must not create the table either.
    QVERIFY(db.rewriteBreak(breakOf(day, 600, 630, WorkBreak::Kind::Away)).missing());
    QVERIFY(!db.removeBreak(1).value);
    if (!server)
        QCOMPARE(tablesIn(m_env->databaseFile()).filter(QStringLiteral("tab")),
                 QStringList{"tabPd"});

    // lunch is written before the earlier morning break, so the order of writing and the order by
    // start differ.
    const WorkBreak lunch = breakOf(day, 725, 770, WorkBreak::Kind::Away);
    const WorkBreak morning = breakOf(day, 600, 615, WorkBreak::Kind::ByHand);
    const WorkBreak nextDay = breakOf(day.addDays(1), 600, 640, WorkBreak::Kind::Sleep);
    const auto stored = db.appendBreaks({lunch, morning, nextDay});
    QVERIFY2(stored.ok(), qPrintable(stored.error + stored.detail));
    QCOMPARE(stored.value.size(), 3);

    // By day and start, every value as written.
    auto listed = db.breaksBetween(day, day);
    QCOMPARE(listed.value.size(), 2);
    // The IDs come back in the order of the breaks passed in, so index 1 is morning, which starts
    // at 10:00 and is listed first.
    QCOMPARE(listed.value[0].ID, stored.value[1]);
    QCOMPARE(listed.value[0].polDruh, QStringLiteral("Přestávka"));
    QCOMPARE(listed.value[1].polOd, lunch.polOd);
    QCOMPARE(listed.value[1].polDo, lunch.polDo);
    QCOMPARE(db.breaksBetween(day, day.addDays(1)).value.size(), 3);

    // A merge moves the end, the overview changes the kind; the ID stays.
    WorkBreak changed = listed.value[1];
    // The end moves from minute 770 to 790, that is from 12:50 to 13:10.
    changed.polDo = changed.polDo.addMinutes(20);
    changed.polDruh = WorkBreak::kindText(WorkBreak::Kind::Sleep);
    QVERIFY(db.rewriteBreak(changed).ok());
    listed = db.breaksBetween(day, day);
    QCOMPARE(listed.value[1], changed);

    // Waiting breaks given up on may have landed: each goes in once.
    const auto again = db.appendBreaks({lunch, morning, morning}, true);
    QVERIFY2(again.ok(), qPrintable(again.detail));
    QCOMPARE(again.value.size(), 2); // lunch was changed, one morning is there

    QVERIFY(db.removeBreak(changed.ID).value);
    QVERIFY(!db.removeBreak(changed.ID).value);
    // The day held the changed lunch and one morning, then gained the original lunch and a second
    // morning. Four less the removed one leave 3.
    QCOMPARE(db.breaksBetween(day, day).value.size(), 3);
    QVERIFY(db.rewriteBreak(changed).missing());

    if (server) {
        QCOMPARE(serverRecordColumns(), 9);
        return;
    }
    QCOMPARE(tablesIn(m_env->databaseFile()).filter(QStringLiteral("tab")),
             (QStringList{"tabPd", "tabPrest"}));
}

// A break that cannot be stored (the server stopped, the file's folder gone) waits in its file
// and goes in once at the next start-up that reaches the records.
void TestEngines::breakWaitsWhileTheRecordsAreAway()
{
    QFETCH(bool, server);
    AttendanceDatabase& db = engine();
    if (!m_engine)
        return;
    // The folder is not made yet, so the SQLite file inside it cannot be created; making the
    // folder later brings the records back.
    const QString folder = m_env->path(QStringLiteral("records"));
    std::unique_ptr<AttendanceDatabase> file;
    if (server) {
        QVERIFY(TestServer::stop());
    } else {
        file = std::make_unique<SqliteDatabase>(folder + QStringLiteral("/pd.mdb"));
    }
    // On the server it is the same object that loses its connection and must recover; on the file
    // a second database with the unreachable path stands in for db.
    AttendanceDatabase& away = server ? db : *file;
    const PendingBreaks pending(m_env->path(QStringLiteral("pd.mdb.pending-breaks")),
                                m_env->path(QStringLiteral("fallback/pd.mdb.pending-breaks")));
    const QDate day(2026, 3, 2);
    const WorkBreak lunch = breakOf(day, 725, 770, WorkBreak::Kind::Away);
    const WorkBreak doctor = breakOf(day, 800, 920, WorkBreak::Kind::ByHand);
    for (const WorkBreak& b : {lunch, doctor}) {
        QVERIFY(!away.appendBreaks({b}).ok());
        QVERIFY(pending.keep(b));
    }
    // A failed attempt must count 0 and leave both breaks in the waiting file, or they would be
    // lost.
    QCOMPARE(pending.appendWaiting(away), 0);
    QCOMPARE(PendingBreaks::load(pending.filePath()).size(), 2);
    // "Byla to práce" on a break that still waits takes it out of the file.
    QVERIFY(pending.drop(doctor));
    QVERIFY(!pending.drop(doctor));

    if (server)
        QVERIFY(TestServer::start());
    else
        QVERIFY(QDir().mkpath(folder));
    // Only lunch still waits, since doctor was dropped, so exactly one break goes in; the next
    // call finds nothing.
    QCOMPARE(pending.appendWaiting(away), 1);
    QCOMPARE(pending.appendWaiting(away), 0);
    QVERIFY(!QFile::exists(pending.filePath()));
    const auto stored = away.breaksBetween(day, day);
    QVERIFY2(stored.ok(), qPrintable(stored.detail));
    QCOMPARE(stored.value.size(), 1);
    QCOMPARE(stored.value[0].polOd, lunch.polOd);
    QCOMPARE(stored.value[0].polDruh, QStringLiteral("Pryč"));
}

// The main function it makes runs without a GUI application. The moc output is included after the
// class because the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestEngines)
#include "tst_engines.moc"
