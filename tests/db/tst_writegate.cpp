#include "db/writegate.h"

#include <QTest>

// Whoever comes first decides a write: the operation's COMMIT or the caller's giving up.
class TestWriteGate : public QObject
{
    Q_OBJECT
private slots:
    void firstComerDecides_data();
    void firstComerDecides();
};

void TestWriteGate::firstComerDecides_data()
{
    QTest::addColumn<int>("latestCommitMs");
    QTest::addColumn<bool>("commitFirst");
    QTest::addColumn<bool>("mayCommit");  // the operation's answer
    QTest::addColumn<bool>("givenUpFor"); // the caller's: the write will never be committed
    QTest::newRow("commit, then the caller gives up: in doubt") << -1 << true << true << false;
    QTest::newRow("the caller gives up, then no commit") << -1 << false << false << true;
    QTest::newRow("in time for the commit") << 60000 << true << true << false;
    // Too late for its answer to come within the caller's wait: given up by the operation.
    QTest::newRow("too late for a commit") << 0 << true << false << true;
}

void TestWriteGate::firstComerDecides()
{
    QFETCH(int, latestCommitMs);
    QFETCH(bool, commitFirst);
    QFETCH(bool, mayCommit);
    QFETCH(bool, givenUpFor);
    WriteGate gate(latestCommitMs);
    if (latestCommitMs == 0)
        QTest::qSleep(2);
    bool committed = false;
    bool givenUp = false;
    if (commitFirst) {
        committed = gate.mayCommit();
        givenUp = gate.giveUp();
    } else {
        givenUp = gate.giveUp();
        committed = gate.mayCommit();
    }
    QCOMPARE(committed, mayCommit);
    QCOMPARE(givenUp, givenUpFor);
}

QTEST_GUILESS_MAIN(TestWriteGate)
#include "tst_writegate.moc"
