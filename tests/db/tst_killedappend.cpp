/*
 * Checks that records reported as committed survive SIGKILL. A separate program appends in a loop
 * and prints the ID of each record; the test reads the IDs, kills it three times on the same file,
 * then compares the IDs with the table through its own connection.
 */
#include "db/attendancedatabase.h"
#include "testenvironment.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <csignal>

// A process killed in the middle of an append leaves the file whole, with every record it
// had committed, and the next append goes in.
class TestKilledAppend : public QObject
{
    Q_OBJECT
private slots:
    void killedMidAppendKeepsEveryCommittedRecord_data();
    void killedMidAppendKeepsEveryCommittedRecord();
};

void TestKilledAppend::killedMidAppendKeepsEveryCommittedRecord_data()
{
    QTest::addColumn<int>("committedBeforeKill");
    QTest::newRow("after 1") << 1;
    QTest::newRow("after 7") << 7;
    QTest::newRow("after 40") << 40;
}

void TestKilledAppend::killedMidAppendKeepsEveryCommittedRecord()
{
    QFETCH(int, committedBeforeKill);
    TestEnvironment env;
    // Kept across the rounds, so a later kill must not lose records of an earlier one.
    QList<qint64> committed;
    for (int round = 0; round < 3; ++round) {
        QProcess loop;
        loop.start(QStringLiteral(APPENDLOOP), {env.platform.programPath});
        QVERIFY(loop.waitForStarted());
        int seen = 0;
        while (seen < committedBeforeKill) {
            // Waiting is right only when no whole line is buffered, since waitForReadyRead() waits
            // for new data.
            if (!loop.canReadLine())
                QVERIFY2(loop.waitForReadyRead(10000), "the append loop stopped printing");
            while (loop.canReadLine()) {
                committed.append(loop.readLine().trimmed().toLongLong());
                ++seen;
            }
        }
        ::kill(pid_t(loop.processId()), SIGKILL); // the loop is appending again by now
        QVERIFY(loop.waitForFinished());
        // IDs printed before the kill may still be unread, and they count as committed too.
        while (loop.canReadLine())
            committed.append(loop.readLine().trimmed().toLongLong());
    }

    {
        // The block ends the query and the handle before removeDatabase(), which needs the
        // connection unused.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(env.databaseFile());
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("ok"));
        QVERIFY(query.exec(QStringLiteral("SELECT ID FROM tabPd")));
        QSet<qint64> stored;
        while (query.next())
            stored.insert(query.value(0).toLongLong());
        for (qint64 id : committed)
            QVERIFY2(stored.contains(id), qPrintable(QStringLiteral("record %1 lost").arg(id)));
        QVERIFY(stored.size() <= committed.size() + 3); // at most the one in flight per kill
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));

    // One more append shows that the kills left no lock or damage that stops writing.
    AttendanceRecord next;
    next.polMes = QStringLiteral("03 Březen");
    QVERIFY(testDatabase().append(next).ok());
}

QTEST_GUILESS_MAIN(TestKilledAppend)
#include "tst_killedappend.moc"
