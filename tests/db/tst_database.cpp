/*
 * Exercises the attendance database, the file of records waiting for it and the copy brought in at
 * a first start, all on real files in an environment made anew for each test. Damage is staged
 * directly in the file system, then the public operation runs, and the test checks both the
 * returned status and what is left in the program's folder. A status tells three outcomes apart:
 * ok, missing (no such record) and failed. Many checks compare the whole folder listing, so an
 * extra file left behind by an operation fails them.
 */
#include "common/storedtext.h"
#include "db/firststartcopy.h"
#include "db/pendingrecords.h"
#include "db/sqlitedatabase.h"
#include "filetables.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads a date, a date with a time, or a time alone, as the three forms used below. The text has
// to be readable, since the result is dereferenced. A time alone gets the zero date.
Datum at(const char* text)
{
    const auto d = StoredText::readDateTime(QString::fromUtf8(text));
    Q_ASSERT(d);
    return *d;
}

// A record as the departure writes it, or with time-only arrival and departure as the editor
// writes them when the times carry no date.
AttendanceRecord day(const char* mes, const char* date, const char* den, const char* arrival,
                     const char* departure)
{
    // The length is derived from the two times and the overtime is a fixed 8 minutes. The ID is
    // left alone, so a test that rewrites a record has to set it.
    AttendanceRecord r;
    r.polMes = QString::fromUtf8(mes);
    r.polDat = at(date);
    r.polDen = QString::fromUtf8(den);
    r.polPCas = at(arrival);
    r.polOCas = at(departure);
    r.polDpd = r.polOCas - r.polPCas;
    r.polPre = Datum::fromMinutes(8);
    return r;
}

AttendanceRecord march5()
{
    return day("03 Březen", "05.03.2002", "Út", "05.03.2002 07:32", "05.03.2002 16:10");
}

// The ID is left out, so a record can be compared with what the database returned for it. The days
// are compared exactly, without a tolerance: a value must come back from storage unchanged to the
// last bit.
bool sameFields(const AttendanceRecord& a, const AttendanceRecord& b)
{
    return a.polMes == b.polMes && a.polDat.days() == b.polDat.days() && a.polDen == b.polDen &&
           a.polPCas.days() == b.polPCas.days() && a.polOCas.days() == b.polOCas.days() &&
           a.polDpd.days() == b.polDpd.days() && a.polPre.days() == b.polPre.days();
}

QList<qint64> ids(const QList<AttendanceRecord>& records)
{
    QList<qint64> result;
    for (const AttendanceRecord& r : records)
        result.append(r.ID);
    return result;
}

// A failed QVERIFY returns only from this helper. The test is then marked as failed, but its
// remaining steps still run. The bytes reach the disk when the file object goes out of scope.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Hidden entries are included so that a leftover under a dotted name is seen too, and the order by
// name keeps comparisons with a list stable.
QStringList folderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDir::Name);
}

} // namespace

class TestDatabase : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_env = std::make_unique<TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void appendStoresTheRecordDurably();
    void missingFileOrTableIsCreated_data();
    void missingFileOrTableIsCreated();
    void monthSelection();
    void monthLabelIsAValueNotStatementText();
    void readOfMissingNumberCountsZero();
    void rewriteKeepsIdAndMonth();
    void rewriteOfMissingNumberIsReported();
    void removeTakesOnlyThatRecord();
    void failuresAreReported_data();
    void failuresAreReported();

    void waitingRecordsGoInOnceInOrder();
    void waitingRecordsStayWhileTheDatabaseFails();
    void interruptedAppendIsNotRepeated();
    void cutShortLineIsSetAside();
    void folderUnderThePendingNameIsPassedBy();
    void keptAfterACutShortLineStandsAlone();
    void earlierWaitingFileGoesInOnce();

    void firstStartCopyReplacesOnlyAFileWithoutRecords_data();
    void firstStartCopyReplacesOnlyAFileWithoutRecords();
    void failedFirstStartCopyLeavesNothingOpen();
    void aHugeFileOfZerosIsRefusedFromItsHeader();
    void firstStartCopyRefuses_data();
    void firstStartCopyRefuses();

private:
    // Asked anew each time, because the path belongs to the environment of the running test.
    QString pending() const { return TestEnvironment::current().pending().filePath(); }
    std::unique_ptr<TestEnvironment> m_env;
};

void TestDatabase::appendStoresTheRecordDurably()
{
    SqliteDatabase& db = testDatabase();
    QCOMPARE(db.path(), m_env->databaseFile());
    // Two records with the same fields are both accepted and get their own numbers: nothing in the
    // table makes a day unique.
    const auto first = db.append(march5());
    const auto second = db.append(march5());
    QVERIFY2(first.ok(), qPrintable(first.detail));
    QCOMPARE(first.value, 1);
    QCOMPARE(second.value, 2);

    const auto read = db.read(1);
    QVERIFY(read.ok());
    QCOMPARE(read.value.ID, 1);
    QVERIFY(sameFields(read.value, march5()));
    QCOMPARE(read.value.polDpd.toHourMinuteText(), QStringLiteral("08:38"));
    QCOMPARE(db.synchronousLevel(), 2);                       // FULL
    QCOMPARE(QSqlDatabase::connectionNames(), QStringList()); // nothing outlives an operation
}

void TestDatabase::missingFileOrTableIsCreated_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("operation");
    // Three states of the file times five operations give 15 rows. Each operation has to cope
    // alone, since any of them may be the first one after an installation.
    for (const char* before : {"no file", "empty file", "database without tabPd"})
        for (const char* operation : {"append", "select", "read", "rewrite", "remove"})
            QTest::addRow("%s, %s", before, operation) << before << operation;
}

void TestDatabase::missingFileOrTableIsCreated()
{
    QFETCH(QString, before);
    QFETCH(QString, operation);
    const QString file = m_env->databaseFile();
    if (before == u"empty file") {
        writeFile(file, {});
    } else if (before == u"database without tabPd") {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("make"));
        db.setDatabaseName(file);
        QVERIFY(db.open());
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE other (x)")));
        db.close();
        // The handle has to be let go before the connection is removed, otherwise Qt warns that it
        // is still in use. The query above was a temporary and is already gone.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("make"));
    }

    SqliteDatabase& db = testDatabase();
    // The operations return results of different types. Assigning them here keeps just the common
    // status part, which is all that the check below needs.
    DatabaseStatus status;
    if (operation == u"append") {
        status = db.append(march5());
    } else if (operation == u"select") {
        const auto month = db.selectMonth(MonthSelection(3));
        status = month;
        QVERIFY(month.value.isEmpty());
    } else if (operation == u"read") {
        status = db.read(1);
    } else if (operation == u"rewrite") {
        status = db.rewrite(march5());
    } else {
        status = db.remove(1);
    }
    // The check is for failed() and not for ok(): reading or rewriting a number in a new, empty
    // table is reported as missing, which is a proper answer here.
    QVERIFY2(!status.failed(), qPrintable(status.detail));
    QVERIFY(tablesIn(file).contains(QStringLiteral("tabPd")));
    // The first day of a fresh installation is kept.
    QVERIFY(db.append(march5()).ok());
}

void TestDatabase::monthSelection()
{
    // The records go in out of order, so their numbers cannot pass for the sorting. March has to
    // come back by day, then arrival, then departure, which in numbers is 5, 4, 3, 6, 1.
    SqliteDatabase& db = testDatabase();
    const auto newer =
        db.append(day("03 Březen", "05.03.2003", "St", "05.03.2003 07:00", "05.03.2003 15:30"));
    const auto otherMonth =
        db.append(day("04 Duben", "02.04.2002", "Út", "02.04.2002 07:00", "02.04.2002 15:30"));
    const auto full =
        db.append(day("03 Březen", "05.03.2002", "Út", "05.03.2002 06:00", "05.03.2002 14:30"));
    // The editor's form, time of day only: before any full date-time of the same day.
    const auto timeOnly = db.append(day("03 Březen", "05.03.2002", "Út", "23:00", "23:30"));
    const auto earlier =
        db.append(day("03 Březen", "01.03.2002", "Pá", "01.03.2002 08:00", "01.03.2002 16:30"));
    const auto sameArrivalLaterDeparture =
        db.append(day("03 Březen", "05.03.2002", "Út", "05.03.2002 06:00", "05.03.2002 18:00"));
    QVERIFY(newer.ok() && otherMonth.ok() && sameArrivalLaterDeparture.ok());

    const auto march = db.selectMonth(MonthSelection(3));
    QVERIFY(march.ok());
    QCOMPARE(ids(march.value), (QList<qint64>{earlier.value, timeOnly.value, full.value,
                                              sameArrivalLaterDeparture.value, newer.value}));
    // The time-only arrival keeps its zero date through storage. Its value is therefore a fraction
    // of one day, below that of a full date-time, and 23:00 sorts before 06:00 of the same day.
    QCOMPARE(march.value.at(1).polPCas.date(), Datum::zeroDate());

    const auto empty = db.selectMonth(MonthSelection(5));
    QVERIFY(empty.ok());
    QVERIFY(empty.value.isEmpty());
}

void TestDatabase::monthLabelIsAValueNotStatementText()
{
    SqliteDatabase& db = testDatabase();
    QVERIFY(db.append(march5()).ok());
    // A month of none selects nothing, and is no error.
    const auto result = db.selectMonth(MonthSelection());
    QVERIFY(result.ok());
    QVERIFY(result.value.isEmpty());
    AttendanceRecord quoted = march5();
    quoted.polMes = QStringLiteral("03 Březen'; DROP TABLE tabPd; --");
    const auto appended = db.append(quoted);
    QVERIFY(appended.ok());
    // The label comes back letter for letter, so it was bound as a value. The select after it
    // shows that the table still exists and that the longer label does not match March.
    QCOMPARE(db.read(appended.value).value.polMes, quoted.polMes);
    QCOMPARE(db.selectMonth(MonthSelection(3)).value.size(), 1);
}

void TestDatabase::readOfMissingNumberCountsZero()
{
    SqliteDatabase& db = testDatabase();
    QVERIFY(db.append(march5()).ok());
    const auto result = db.read(2);
    // Number 1 exists and 2 does not. That is missing and so not ok, with a text meant for the
    // user.
    QVERIFY(result.missing());
    QVERIFY(!result.ok());
    QCOMPARE(result.error, QStringLiteral("Žádný záznam v databázi !"));
}

void TestDatabase::rewriteKeepsIdAndMonth()
{
    SqliteDatabase& db = testDatabase();
    QVERIFY(db.append(march5()).ok());
    const qint64 id = db.append(march5()).value;
    // Differs from the stored record in month, day, weekday, times and overtime, so a field that
    // is not written shows up in the comparison.
    AttendanceRecord edited = day("04 Duben", "06.03.2002", "St", "07:00", "15:00");
    edited.ID = id;
    edited.polPre = Datum::fromMinutes(-10);
    QVERIFY(db.rewrite(edited).ok());

    const AttendanceRecord stored = db.read(id).value;
    QCOMPARE(stored.ID, id);
    QCOMPARE(stored.polMes, QStringLiteral("03 Březen"));
    // The month is the one field a rewrite leaves as it was. It is evened out here so that
    // sameFields() can compare the rest; the negative overtime has to survive as well.
    edited.polMes = stored.polMes;
    QVERIFY(sameFields(stored, edited));
    QVERIFY(stored.polPre.days() < 0);
    QVERIFY(sameFields(db.read(1).value, march5())); // the neighbour is untouched
}

void TestDatabase::rewriteOfMissingNumberIsReported()
{
    SqliteDatabase& db = testDatabase();
    QVERIFY(db.append(march5()).ok());
    AttendanceRecord ghost = march5();
    ghost.ID = 7;
    const DatabaseStatus status = db.rewrite(ghost);
    QVERIFY(status.missing());
    QVERIFY(!status.ok());
    // A rewrite of an unknown number must not fall back to inserting the record, so the count
    // stays at one.
    QCOMPARE(db.selectMonth(MonthSelection(3)).value.size(), 1);
}

void TestDatabase::removeTakesOnlyThatRecord()
{
    SqliteDatabase& db = testDatabase();
    for (int i = 0; i < 3; ++i)
        QVERIFY(db.append(march5()).ok());
    const auto gone = db.remove(2);
    QVERIFY(gone.ok());
    QVERIFY(gone.value);
    // Unlike a rewrite, removing a number that is not there counts as ok, and the value tells
    // whether anything was removed. The records left keep their numbers 1 and 3.
    const auto nothing = db.remove(42);
    QVERIFY(nothing.ok()); // nothing to report
    QVERIFY(!nothing.value);
    QCOMPARE(ids(db.selectMonth(MonthSelection(3)).value), (QList<qint64>{1, 3}));
}

void TestDatabase::failuresAreReported_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::newRow("not a database") << "garbage";
    QTest::newRow("the magic text over zeros") << "bare magic";
    QTest::newRow("pd.mdb is a folder") << "folder";
}

void TestDatabase::failuresAreReported()
{
    QFETCH(QString, obstacle);
    if (obstacle == u"garbage")
        writeFile(m_env->databaseFile(), QByteArray(8192, 'x'));
    else
        QVERIFY(QDir().mkdir(m_env->databaseFile()));

    SqliteDatabase& db = testDatabase();
    // The five operations meet the same obstacle in turn. Each has to give a text for the user and
    // a technical detail, and none may leave its connection registered after failing.
    const QList<DatabaseStatus> outcomes{db.append(march5()), db.selectMonth(MonthSelection(3)),
                                         db.read(1), db.rewrite(march5()), db.remove(1)};
    for (const DatabaseStatus& status : outcomes) {
        QVERIFY(status.failed());
        QVERIFY(!status.error.isEmpty());
        QVERIFY(!status.detail.isEmpty());
    }
    QCOMPARE(QSqlDatabase::connectionNames(), QStringList());
    if (obstacle == u"garbage")
        QCOMPARE(outcomes.first().error,
                 QStringLiteral("soubor databáze je poškozený nebo to není databáze"));
}

void TestDatabase::waitingRecordsGoInOnceInOrder()
{
    const AttendanceRecord first = march5();
    const AttendanceRecord second =
        day("03 Březen", "06.03.2002", "St", "06.03.2002 07:00", "06.03.2002 15:45");
    QString where;
    QVERIFY(TestEnvironment::current().pending().keep(first, &where));
    QCOMPARE(where, m_env->databaseFile() + QStringLiteral(".pending"));
    QVERIFY(TestEnvironment::current().pending().keep(second));
    SqliteDatabase& db = testDatabase();
    // This one takes number 1, so the waiting records become 2 and 3 in the order they were kept.
    // The first has the same fields and still goes in: in an ordinary waiting file equal records
    // are not dropped.
    QVERIFY(db.append(march5()).ok()); // a record of the same fields already there is no obstacle

    QCOMPARE(TestEnvironment::current().pending().appendWaiting(testDatabase()), 2);
    const auto march = db.selectMonth(MonthSelection(3)).value;
    QCOMPARE(march.size(), 3);
    QVERIFY(sameFields(db.read(2).value, first));
    QVERIFY(sameFields(db.read(3).value, second));
    QCOMPARE(folderEntries(m_env->platform.programPath), QStringList{QStringLiteral("pd.mdb")});

    // The first call removed the waiting file, so a second one finds nothing and adds nothing.
    QCOMPARE(TestEnvironment::current().pending().appendWaiting(testDatabase()), 0);
    QCOMPARE(db.selectMonth(MonthSelection(3)).value.size(), 3);
}

void TestDatabase::waitingRecordsStayWhileTheDatabaseFails()
{
    QVERIFY(TestEnvironment::current().pending().keep(march5()));
    // Read in a lambda so that the file is closed again before the append. The open is not wrapped
    // in QVERIFY, which returns without a value and would not compile in a lambda that returns
    // one.
    const QByteArray waiting = [&] {
        QFile f(pending());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    writeFile(m_env->databaseFile(), QByteArray(4096, 'x'));

    // A database that cannot take the records is no reason to bother the user at start-up: zero
    // are reported, no box is shown and the waiting file stays the same byte for byte under its
    // own name.
    QCOMPARE(TestEnvironment::current().pending().appendWaiting(testDatabase()), 0);
    QVERIFY(m_env->platform.boxes.isEmpty());
    QFile f(pending());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), waiting);
    QVERIFY(!QFile::exists(pending() + QStringLiteral(".appending")));

    // With the damaged file out of the way a new database is created, and the record that waited
    // goes in.
    QVERIFY(QFile::remove(m_env->databaseFile()));
    QCOMPARE(TestEnvironment::current().pending().appendWaiting(testDatabase()), 1);
}

void TestDatabase::interruptedAppendIsNotRepeated()
{
    // A start-up died after committing two of these (a day recorded twice, both times in)
    // and before removing the file; the third never went in.
    const AttendanceRecord twice = march5();
    const AttendanceRecord missing =
        day("03 Březen", "07.03.2002", "Čt", "07.03.2002 07:00", "07.03.2002 15:30");
    SqliteDatabase& db = testDatabase();
    QVERIFY(db.appendAll({twice, twice}).ok());
    QVERIFY(TestEnvironment::current().pending().keep(twice));
    QVERIFY(TestEnvironment::current().pending().keep(twice));
    QVERIFY(TestEnvironment::current().pending().keep(missing));
    // The name with .appending marks a file whose records may already be in the database. Only for
    // such a file are the records compared with those stored.
    QVERIFY(QFile::rename(pending(), pending() + QStringLiteral(".appending")));
    // Left waiting since then.
    const AttendanceRecord later =
        day("03 Březen", "08.03.2002", "Pá", "08.03.2002 07:00", "08.03.2002 15:30");
    QVERIFY(TestEnvironment::current().pending().keep(later));

    // The comparison has to count equal records, not just find them: two in the file are met by
    // two in the database, so neither is added. The third and the one kept later make 2, and the
    // month ends with 4.
    QCOMPARE(TestEnvironment::current().pending().appendWaiting(testDatabase()), 2);
    const auto march = db.selectMonth(MonthSelection(3)).value;
    QCOMPARE(march.size(), 4);
    QVERIFY(sameFields(db.read(3).value, missing));
    QVERIFY(sameFields(db.read(4).value, later));
    QCOMPARE(folderEntries(m_env->platform.programPath), QStringList{QStringLiteral("pd.mdb")});
}

void TestDatabase::cutShortLineIsSetAside()
{
    QVERIFY(TestEnvironment::current().pending().keep(march5()));
    QFile f(pending());
    QVERIFY(f.open(QIODevice::Append));
    f.write("{\"polMes\":\"03 B");
    // Closed before the time is read below, so that the file's last change is final. The expected
    // name also has to be built before the append, which takes the file away.
    f.close();
    // Named by the moment the damage was written, the file's own.
    const QString damaged =
        QStringLiteral("pd.mdb.pending.damaged-") +
        QFileInfo(pending()).lastModified().toString(QStringLiteral("yyyyMMdd-hhmmss"));

    // The whole line before the damage still goes in; only the cut one is set aside.
    QCOMPARE(TestEnvironment::current().pending().appendWaiting(testDatabase()), 1);
    QVERIFY(!QFile::exists(pending()));
    // Kept for a person to look at, and never read again.
    QCOMPARE(folderEntries(m_env->platform.programPath),
             (QStringList{QStringLiteral("pd.mdb"), damaged}));
    QCOMPARE(TestEnvironment::current().pending().appendWaiting(testDatabase()), 0);
}

void TestDatabase::folderUnderThePendingNameIsPassedBy()
{
    QVERIFY(QDir().mkpath(pending()));
    // The second round shows that the fallback file is used up and removed each time, and that the
    // folder in the way does not stop a later record from being kept.
    for (int run = 0; run < 2; ++run) {
        QString where;
        QVERIFY(TestEnvironment::current().pending().keep(march5(), &where));
        QCOMPARE(where, TestEnvironment::current().pending().fallbackPath());
        QCOMPARE(TestEnvironment::current().pending().appendWaiting(testDatabase()), 1);
        QVERIFY(!QFileInfo::exists(TestEnvironment::current().pending().fallbackPath()));
    }
    QCOMPARE(testDatabase().selectMonth(MonthSelection(3)).value.size(), 2);
    // The folder is not ours: it stays as it was, under its own name.
    QVERIFY(QFileInfo(pending()).isDir());
    QCOMPARE(folderEntries(m_env->platform.programPath),
             (QStringList{QStringLiteral("pd.mdb"), QStringLiteral("pd.mdb.pending")}));
}

void TestDatabase::keptAfterACutShortLineStandsAlone()
{
    // The cut line has no line end. A record added directly behind it would join it into one
    // unreadable line, so keep() has to begin a new line first: one unreadable, one good.
    writeFile(pending(), "{\"polMes\":\"03 B");
    QVERIFY(TestEnvironment::current().pending().keep(march5()));
    int unreadable = 0;
    const auto records = PendingRecords::load(pending(), &unreadable);
    QCOMPARE(unreadable, 1);
    QCOMPARE(records.size(), 1);
    QVERIFY(sameFields(records.first(), march5()));
}

void TestDatabase::earlierWaitingFileGoesInOnce()
{
    // Left by a run that kept its records in the other place.
    const QString earlier = m_env->path(QStringLiteral("data/Tikovec/pd.mdb.pending"));
    QVERIFY(QDir().mkpath(QFileInfo(earlier).absolutePath()));
    // Both paths are the same here, so this record can only land in the earlier file. The object
    // below gets that file in its list and has to empty it together with its own.
    QVERIFY(PendingRecords(earlier, earlier).keep(march5()));
    const PendingRecords current = TestEnvironment::current().pending();
    const PendingRecords waiting(current.filePath(), current.fallbackPath(), {earlier});
    QVERIFY(
        waiting.keep(day("03 Březen", "06.03.2002", "St", "06.03.2002 07:00", "06.03.2002 15:30")));

    QCOMPARE(waiting.appendWaiting(testDatabase()), 2);
    QVERIFY(!QFileInfo::exists(earlier));
    QCOMPARE(waiting.appendWaiting(testDatabase()), 0);
    QCOMPARE(testDatabase().selectMonth(MonthSelection(3)).value.size(), 2);
}

void TestDatabase::firstStartCopyReplacesOnlyAFileWithoutRecords_data()
{
    QTest::addColumn<QString>("beside");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("no file beside the program") << "none" << true;
    QTest::newRow("an empty database") << "empty" << true;
    QTest::newRow("records beside the program stay") << "records" << false;
    QTest::newRow("an unreadable file stays") << "garbage" << false;
}

void TestDatabase::firstStartCopyReplacesOnlyAFileWithoutRecords()
{
    QFETCH(QString, beside);
    QFETCH(bool, replaced);
    const QString source = m_env->platform.temporaryPath + QStringLiteral("/pd.mdb");
    const AttendanceRecord brought =
        day("02 Únor", "28.02.2002", "Čt", "28.02.2002 07:00", "28.02.2002 15:30");
    QVERIFY(SqliteDatabase(source).appendAll({brought, brought, brought}).ok());
    const QString target = m_env->databaseFile();
    // Selecting a month of none is enough to create the file and its table without any record,
    // which is the state that may still be replaced.
    if (beside == u"empty")
        QVERIFY(testDatabase().selectMonth(MonthSelection()).ok());
    else if (beside == u"records")
        QVERIFY(testDatabase().append(march5()).ok());
    else if (beside == u"garbage")
        writeFile(target, "not a database");
    // Stays empty when there is no file. The bytes are compared only in the rows where the file
    // beside the program has to survive.
    QByteArray before;
    if (QFile file(target); file.open(QIODevice::ReadOnly))
        before = file.readAll();

    // Every start is a first start while the settings cannot be kept: the copy comes again.
    PrenesDTBzTEMPdoAPP(m_env->platform.temporaryPath, testDatabase().path());
    PrenesDTBzTEMPdoAPP(m_env->platform.temporaryPath, testDatabase().path());

    QVERIFY(m_env->platform.boxes.isEmpty());
    QCOMPARE(folderEntries(m_env->platform.programPath), QStringList{QStringLiteral("pd.mdb")});
    // After the second call February still has three records and not six, since by then the target
    // holds records and is left alone.
    if (replaced) {
        const auto feb = testDatabase().selectMonth(MonthSelection(2));
        QVERIFY(feb.ok());
        QCOMPARE(feb.value.size(), 3);
    } else {
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }
}

void TestDatabase::failedFirstStartCopyLeavesNothingOpen()
{
    const QString source = m_env->platform.temporaryPath + QStringLiteral("/pd.mdb");
    QList<AttendanceRecord> many;
    // Enough records to make the source clearly larger than the limit of 16 KiB set below, so the
    // copy gets started and then breaks off.
    for (int i = 0; i < 2000; ++i)
        many.append(march5());
    QVERIFY(SqliteDatabase(source).appendAll(many).ok());
    // Listing the folder opens a descriptor of its own. It is in both counts, so the comparison is
    // not disturbed by it.
    const auto openFiles = [] { return QDir(QStringLiteral("/proc/self/fd")).count(); };
    const auto before = openFiles();

    // A full disk: the copy's writes fail halfway.
    rlimit saved{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // A write past the limit raises SIGXFSZ, which by default ends the process. While it is
    // ignored, the write returns an error that the copy has to handle.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, since a process may raise that again up to the hard one
    // without privileges. Both settings are put back before the checks, because a failing QCOMPARE
    // returns at once and would leave the later tests limited.
    small.rlim_cur = 16 * 1024;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    PrenesDTBzTEMPdoAPP(m_env->platform.temporaryPath, testDatabase().path());
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    QCOMPARE(openFiles(), before);
    QCOMPARE(folderEntries(m_env->platform.programPath), QStringList());
}

namespace {

// Bytes this process has read so far, from the kernel's count.
qint64 bytesRead()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar: "))
            return line.mid(7).toLongLong();
    return -1;
}

} // namespace

void TestDatabase::aHugeFileOfZerosIsRefusedFromItsHeader()
{
    const QString planted = m_env->platform.temporaryPath + QStringLiteral("/pd.mdb");
    QFile file(planted);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The cast comes before the shift because 2 << 30 does not fit into a 32-bit int.
    QVERIFY(file.resize(qint64(2) << 30)); // sparse: 2 GiB of zeros without the disk
    file.close();

    const qint64 before = bytesRead();
    QVERIFY(before >= 0);
    PrenesDTBzTEMPdoAPP(m_env->platform.temporaryPath, testDatabase().path());
    const qint64 read = bytesRead() - before;
    // The allowance of 64 KiB leaves room for headers and for reading the counter itself, yet is
    // far below the 2 GiB a full read or copy would take. The planted file is refused but not
    // deleted.
    QVERIFY2(read < 64 * 1024, qPrintable(QString::number(read)));
    QCOMPARE(folderEntries(m_env->platform.programPath), QStringList());
    QVERIFY(QFile::exists(planted));
}

void TestDatabase::firstStartCopyRefuses_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("no source") << "none";
    QTest::newRow("symbolic link to a good database") << "symlink";
    QTest::newRow("not a database") << "garbage";
    QTest::newRow("the magic text over zeros") << "bare magic";
    QTest::newRow("a database without tabPd") << "other table";
    QTest::newRow("tabPd without its columns") << "wrong columns";
    QTest::newRow("a trigger attached") << "trigger";
    QTest::newRow("a view attached") << "view";
    QTest::newRow("another user's file") << "foreign";
    QTest::newRow("a pipe does not stall the start-up") << "fifo";
    QTest::newRow("a second name of a file") << "hard link";
}

void TestDatabase::firstStartCopyRefuses()
{
    QFETCH(QString, source);
    const QString tmp = m_env->platform.temporaryPath;
    const QString planted = tmp + QStringLiteral("/pd.mdb");
    // Lies outside both the temporary and the program folder. Several rows start from this valid
    // database and change one thing about it, so the refusal can only come from that one thing.
    const QString good = m_env->path(QStringLiteral("good.mdb"));
    QVERIFY(SqliteDatabase(good)
                .append(day("02 Únor", "28.02.2002", "Čt", "28.02.2002 07:00", "28.02.2002 15:30"))
                .ok());
    // Opens the planted file, creating it if needed, and runs one statement in it. After a copy of
    // the good database this adds a trigger or a view to it; otherwise it makes a new database
    // with just that table.
    const auto makeTable = [&](const char* statement) {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("make"));
        db.setDatabaseName(planted);
        QVERIFY(db.open());
        QVERIFY(QSqlQuery(db).exec(QString::fromLatin1(statement)));
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("make"));
    };
    if (source == u"symlink") {
        QVERIFY(QFile::link(good, planted));
    } else if (source == u"garbage") {
        writeFile(planted, QByteArray(4096, 'x'));
    } else if (source == u"bare magic") {
        // The literal has 15 characters and its closing zero byte makes 16, so with 4080 zeros the
        // file is 4096 bytes long. It begins like a database and has nothing behind that.
        writeFile(planted, QByteArray("SQLite format 3", 16) + QByteArray(4080, '\0'));
    } else if (source == u"other table") {
        makeTable("CREATE TABLE other (x)");
    } else if (source == u"wrong columns") {
        makeTable("CREATE TABLE tabPd (ID INTEGER PRIMARY KEY, polMes TEXT)");
    } else if (source == u"trigger" || source == u"view") {
        QVERIFY(QFile::copy(good, planted));
        // The table and its columns are right in both cases. A copied trigger would run inside the
        // program's own database: this one empties tabPd after each insert.
        makeTable(source == u"trigger"
                      ? "CREATE TRIGGER wipe AFTER INSERT ON tabPd BEGIN DELETE FROM tabPd; END"
                      : "CREATE VIEW days AS SELECT polDat FROM tabPd");
    } else if (source == u"foreign") {
        QVERIFY(QFile::copy(good, planted));
        // Giving a file away is reserved to a privileged user, so without root the row is skipped
        // rather than failed.
        if (::chown(QFile::encodeName(planted).constData(), 65534, 65534) != 0)
            QSKIP("giving a file to another user needs root");
    } else if (source == u"fifo") {
        // Opening a pipe for reading normally waits until somebody opens it for writing, and
        // nobody does here. The kind of file therefore has to be settled without such a wait, or
        // the test never ends.
        QCOMPARE(::mkfifo(QFile::encodeName(planted).constData(), 0600), 0);
    } else if (source == u"hard link") {
        // Both names lead to the same file, so unlike the symbolic link nothing in the name gives
        // it away; only the link count, now 2, does.
        QVERIFY(::link(QFile::encodeName(good).constData(),
                       QFile::encodeName(planted).constData()) == 0);
    }
    // Nothing beside the program, so that only the source decides.
    PrenesDTBzTEMPdoAPP(m_env->platform.temporaryPath, testDatabase().path());

    // A refusal is silent: no box appears, and not even an empty or partial file is left beside
    // the program.
    QCOMPARE(folderEntries(m_env->platform.programPath), QStringList());
    QVERIFY(m_env->platform.boxes.isEmpty());
}

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
