/*
 * Tests that BoundedDatabase stops waiting for a silent database, and that a write given up on is
 * reported truthfully. SilentRecords plays the slow database: its operations all go through
 * step(), which can block until release() and asks the thread's WriteGate whether it may commit,
 * before or after the silence. Each row picks an operation by name and a kind of silence, then
 * compares the status the caller got with what the gate allowed. The call has to return before the
 * records are released, since that order is what makes the late commit late.
 */
#include "db/boundeddatabase.h"
#include "db/writegate.h"

#include <QTest>

#include <future>
#include <map>
#include <optional>

namespace {

// Records that answer at once or fall silent until released, before or after their write's
// COMMIT, and say afterwards what the gate of their thread let them do.
class SilentRecords : public AttendanceDatabase
{
public:
    // The point of silence decides the outcome: before the gate is asked, the write can still be
    // stopped; after it has agreed, nobody can call the write back.
    enum Answer
    {
        AtOnce,
        SilentBeforeCommit,
        SilentAfterCommit
    };
    explicit SilentRecords(Answer answer) : m_answer(answer) {}

    // May be called once only, as a promise takes a single value. It does no harm for AtOnce,
    // where nothing waits for it.
    void release() { m_release.set_value(); }
    // Once the operation has ended: whether the write was let commit, nothing for an operation
    // that ran without a gate.
    std::optional<bool> committedLater() { return m_committedLater.get(); }

    QString location() const override { return QStringLiteral("stand-in"); }
    DatabaseStatus check() override { return step(); }
    DatabaseResult<qint64> append(const AttendanceRecord&) override { return step(); }
    DatabaseResult<int> appendAll(const QList<AttendanceRecord>&, bool) override { return step(); }
    DatabaseResult<QList<AttendanceRecord>> selectMonth(const MonthSelection&) override
    {
        return step();
    }
    DatabaseResult<AttendanceRecord> read(qint64) override { return step(); }
    DatabaseStatus rewrite(const AttendanceRecord&) override { return step(); }
    DatabaseResult<bool> remove(qint64) override { return step(); }
    DatabaseResult<QList<qint64>> recordDays() override { return step(); }
    DatabaseResult<QList<Absence>> absencesInMonth(const MonthSelection&) override
    {
        return step();
    }
    DatabaseResult<QList<Absence>> absencesBetween(const QDate&, const QDate&) override
    {
        return step();
    }
    DatabaseResult<int> appendAbsences(const QList<Absence>&) override { return step(); }
    DatabaseResult<bool> removeAbsence(qint64) override { return step(); }
    DatabaseResult<QList<WorkBreak>> breaksBetween(const QDate&, const QDate&) override
    {
        return step();
    }
    DatabaseResult<QList<qint64>> appendBreaks(const QList<WorkBreak>&, bool) override
    {
        return step();
    }
    DatabaseStatus rewriteBreak(const WorkBreak&) override { return step(); }
    DatabaseResult<bool> removeBreak(qint64) override { return step(); }

private:
    // An empty outcome of whatever the operation gives.
    struct Answered
    {
        // Lets each override simply return step(): the compiler picks Result from the return type
        // and builds an empty one, which carries no error. Any error a test sees therefore comes
        // from BoundedDatabase.
        template <typename Result> operator Result() const { return Result{}; }
    };

    Answered step()
    {
        // Asked on the thread that runs the operation. It is null for operations without a gate,
        // and `committed` then stays empty.
        WriteGate* gate = WriteGate::current();
        std::optional<bool> committed;
        // Permission is taken while the caller is still waiting, so the gate agrees, and only then
        // does the silence begin.
        if (gate && m_answer == SilentAfterCommit)
            committed = gate->mayCommit();
        if (m_answer != AtOnce)
            m_released.wait();
        // After a silence the caller has already given up, so the gate refuses. With AtOnce there
        // was no wait and it agrees.
        if (gate && m_answer != SilentAfterCommit)
            committed = gate->mayCommit();
        // Set last, so that committedLater() cannot return before the operation has ended. A
        // second operation on the same object would throw here, so each row makes its own.
        m_committed.set_value(committed);
        return {};
    }

    Answer m_answer;
    // Members are initialised in the order of declaration, so each promise must stand before the
    // future taken from it.
    std::promise<void> m_release;
    std::shared_future<void> m_released = m_release.get_future().share();
    std::promise<std::optional<bool>> m_committed;
    std::future<std::optional<bool>> m_committedLater = m_committed.get_future();
};

using Operation = std::function<DatabaseStatus(AttendanceDatabase&)>;

// Gives each operation a common shape: the results are cut down to their DatabaseStatus, so one
// test body can compare them all whatever value they carry. The arguments are mere fillers, as
// SilentRecords ignores them.
const std::map<QString, Operation>& operations()
{
    static const std::map<QString, Operation> all{
        {"check", [](AttendanceDatabase& d) { return d.check(); }},
        {"append", [](AttendanceDatabase& d) { return d.append({}); }},
        {"appendAll",
         [](AttendanceDatabase& d) { return d.appendAll(QList<AttendanceRecord>(2)); }},
        {"selectMonth", [](AttendanceDatabase& d) { return d.selectMonth(MonthSelection(3)); }},
        {"eachInMonth",
         [](AttendanceDatabase& d) {
             return d.eachInMonth(MonthSelection(3), -1,
                                  [](const AttendanceRecord&) { return true; });
         }},
        {"sumMonth", [](AttendanceDatabase& d) { return d.sumMonth(MonthSelection(3)); }},
        {"read", [](AttendanceDatabase& d) { return d.read(1); }},
        {"rewrite", [](AttendanceDatabase& d) { return d.rewrite({}); }},
        {"remove", [](AttendanceDatabase& d) { return d.remove(1); }},
        {"recordDays", [](AttendanceDatabase& d) { return d.recordDays(); }},
        {"absencesBetween",
         [](AttendanceDatabase& d) { return d.absencesBetween(QDate(2026, 3, 1), {}); }},
        {"appendAbsences",
         [](AttendanceDatabase& d) { return d.appendAbsences(QList<Absence>(1)); }},
        {"removeAbsence", [](AttendanceDatabase& d) { return d.removeAbsence(1); }},
        {"breaksBetween",
         [](AttendanceDatabase& d) { return d.breaksBetween(QDate(2026, 3, 1), {}); }},
        {"appendBreaks", [](AttendanceDatabase& d) { return d.appendBreaks(QList<WorkBreak>(1)); }},
        {"rewriteBreak", [](AttendanceDatabase& d) { return d.rewriteBreak({}); }},
        {"removeBreak", [](AttendanceDatabase& d) { return d.removeBreak(1); }},
    };
    return all;
}

// Expected where no gate exists. It claims only that no answer came, and nothing about whether
// anything was written.
const QString noAnswer = QStringLiteral("server databáze docházky neodpověděl včas");

} // namespace

// The caller's wait, and what a write given up on may still do, for every operation.
class TestBoundedDatabase : public QObject
{
    Q_OBJECT
private slots:
    void givesUpByItsRules_data();
    void givesUpByItsRules();
};

void TestBoundedDatabase::givesUpByItsRules_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("inDoubt");
    // Whether the write was let commit: 1 yes, 0 no, -1 it had no gate to ask.
    QTest::addColumn<int>("committed");

    // The base case: the gate agrees, there is no error, and `committed` is 1.
    QTest::newRow("a write in time commits")
        << "rewrite" << int(SilentRecords::AtOnce) << QString() << false << 1;
    QTest::newRow("a reading in time")
        << "read" << int(SilentRecords::AtOnce) << QString() << false << -1;
    // Every write of several statements is given up for good before its COMMIT...
    for (const char* write : {"appendAll", "rewrite", "remove", "appendAbsences", "removeAbsence",
                              "appendBreaks", "rewriteBreak", "removeBreak"})
        QTest::addRow("%s silent before COMMIT", write)
            << write << int(SilentRecords::SilentBeforeCommit) << WriteGate::notWrittenText()
            << false << 0;
    // ...and in doubt after it.
    for (const char* write : {"appendAll", "rewrite", "removeBreak"})
        QTest::addRow("%s silent after COMMIT", write)
            << write << int(SilentRecords::SilentAfterCommit) << WriteGate::unknownText() << true
            << 1;
    // A single insert and the check have no gate; a reading simply has no answer.
    for (const char* plain : {"check", "append", "selectMonth", "eachInMonth", "sumMonth", "read",
                              "recordDays", "absencesBetween", "breaksBetween"})
        QTest::addRow("%s silent", plain)
            << plain << int(SilentRecords::SilentBeforeCommit) << noAnswer << false << -1;
}

void TestBoundedDatabase::givesUpByItsRules()
{
    QFETCH(QString, operation);
    QFETCH(int, answer);
    QFETCH(QString, error);
    QFETCH(bool, inDoubt);
    QFETCH(int, committed);

    // Shared ownership, because the operation can still be blocked inside the records after the
    // caller's wait has ended.
    const auto records = std::make_shared<SilentRecords>(SilentRecords::Answer(answer));
    BoundedDatabase::Bounds bounds;
    // Short waits, as each silent row has to sit through its wait before the call returns.
    bounds.writeWaitMs = 300;
    bounds.readWaitMs = 300;
    bounds.commitReserveMs = 100;
    BoundedDatabase database(records, bounds);
    const DatabaseStatus status = operations().at(operation)(database);
    // Only now may the silent operation go on. Released earlier it would answer in time; never
    // released, committedLater() below would block for ever.
    records->release();
    QCOMPARE(status.error, error);
    // An error text and a failed status must go together, also for a write in doubt.
    QCOMPARE(status.failed(), !error.isEmpty());
    QCOMPARE(status.inDoubt, inDoubt);
    // Blocks until the late operation has finished, so the value is final and does not depend on
    // timing.
    const std::optional<bool> let = records->committedLater();
    // The three states of the optional become 1, 0 and -1 to fit the int column.
    QCOMPARE(let ? int(*let) : -1, committed);
}

QTEST_GUILESS_MAIN(TestBoundedDatabase)
#include "tst_boundeddatabase.moc"
