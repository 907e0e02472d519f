/*
 * Puts a time limit on the operations of another attendance database. The public methods wrap
 * their arguments in a lambda, which reading(), writingAlone() or writing() passes to bounded();
 * that runs it on a detached thread and returns its result, or a failure once the wait is over.
 * The thread can outlive both the call and this object, so a lambda must own what it uses: copies
 * of the arguments, never references to them or this. writing() adds a gate, shared by the waiting
 * and the working side, to settle what became of a write given up on.
 */
#include "db/boundeddatabase.h"

#include "db/writegate.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <type_traits>

namespace {

// Runs work on a thread of its own and waits for its outcome at most waitMs; after that the
// outcome is a failure that says the server did not answer, and the thread is left to end
// by itself (its QSqlDatabase connection belongs to it, so it cannot be handed over). A write
// with a gate is given up for good then, unless its COMMIT has gone out already: that
// failure says the outcome is unknown.
template <typename Result>
Result bounded(qint64 waitMs, std::function<Result()> work,
               const std::shared_ptr<WriteGate>& gate = {})
{
    // Owned jointly by the caller and the thread, so a thread that ends after the caller has left
    // still has a place to put its result.
    struct Outcome
    {
        std::mutex mutex;
        std::condition_variable done;
        std::optional<Result> result;
    };
    const auto outcome = std::make_shared<Outcome>();
    try {
        std::thread([outcome, work] {
            // The work runs before the mutex is taken. wait_for() needs the mutex back when the
            // time is up, so holding it during the work would make the caller wait for the whole
            // operation after all.
            Result result = work();
            const std::lock_guard lock(outcome->mutex);
            outcome->result = std::move(result);
            outcome->done.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return work(); // no thread to be had: the server's own bounds still hold
    }
    std::unique_lock lock(outcome->mutex);
    // The predicate covers a result that arrived before the wait began, whose notification nobody
    // heard, and a wake-up without any result.
    if (outcome->done.wait_for(lock, std::chrono::milliseconds(waitMs),
                               [&outcome] { return outcome->result.has_value(); }))
        return std::move(*outcome->result);
    // A fresh result, so no rows or number come with the failure. Whatever the thread still
    // delivers is dropped with the outcome.
    Result late;
    late.code = DatabaseStatus::Failed;
    late.error = QStringLiteral("server databáze docházky neodpověděl včas");
    late.detail = QStringLiteral("no answer from the server within %1 ms").arg(waitMs);
    // Closing the gate and learning whether COMMIT had gone out are one step here, so the answer
    // decides between "not written" and "unknown". Without a gate the general text stays and
    // inDoubt is not touched.
    if (gate && gate->giveUp()) {
        late.error = WriteGate::notWrittenText();
    } else if (gate) {
        late.inDoubt = true;
        late.error = WriteGate::unknownText();
        late.detail += QStringLiteral(" after COMMIT");
    }
    return late;
}

} // namespace

BoundedDatabase::BoundedDatabase(std::shared_ptr<AttendanceDatabase> inner)
    : BoundedDatabase(std::move(inner), Bounds{})
{
}

BoundedDatabase::BoundedDatabase(std::shared_ptr<AttendanceDatabase> inner, Bounds bounds)
    : m_inner(std::move(inner)), m_bounds(bounds)
{
}

// Runs the operation with a wait but no gate: when the time is up, nothing here holds the
// operation back, and it may still finish on the server.
template <typename Operation> auto BoundedDatabase::ungated(int waitMs, Operation operation)
{
    using Result = std::invoke_result_t<Operation, AttendanceDatabase&>;
    // Copies the shared pointer rather than capturing this, which keeps the inner database alive
    // until the thread ends.
    return bounded<Result>(waitMs, [inner = m_inner, operation] { return operation(*inner); });
}

// The return type is deduced from the body, so this template, like writingAlone() and writing(),
// must stay defined above the methods that call it.
template <typename Operation> auto BoundedDatabase::reading(Operation operation)
{
    return ungated(m_bounds.readWaitMs, std::move(operation));
}

template <typename Operation> auto BoundedDatabase::writingAlone(Operation operation)
{
    return ungated(m_bounds.writeWaitMs, std::move(operation));
}

// A reading on the server's thread keeps its rows and hands them over once it is done: the
// caller may have given up on it by then, so nothing of the caller's is touched there.
template <typename Each> DatabaseResult<QList<AttendanceRecord>> BoundedDatabase::rowsOf(Each each)
{
    // The rows are gathered in a local of the thread and travel back as its result. The caller's
    // callback is not passed in here, as it may refer to things that are gone once the wait is
    // over.
    return reading([each](AttendanceDatabase& inner) {
        DatabaseResult<QList<AttendanceRecord>> rows;
        static_cast<DatabaseStatus&>(rows) =
            each(inner, [&rows](const AttendanceRecord& record) { rows.value.append(record); });
        return rows;
    });
}

template <typename Operation> auto BoundedDatabase::writing(qsizetype rows, Operation operation)
{
    using Result = std::invoke_result_t<Operation, AttendanceDatabase&>;
    // The first row is covered by writeWaitMs, each further one adds waitPerRowMs: with 10000 and
    // 50, 101 rows would wait 10000 + 100 * 50 = 15000 ms. The max keeps an empty list from
    // shortening the wait.
    const qint64 waitMs =
        m_bounds.writeWaitMs + qint64(std::max<qsizetype>(rows - 1, 0)) * m_bounds.waitPerRowMs;
    // The gate's time is shorter than the caller's by commitReserveMs, which leaves that span for
    // the COMMIT to be answered before the caller stops waiting.
    const auto gate = std::make_shared<WriteGate>(int(waitMs - m_bounds.commitReserveMs));
    return bounded<Result>(
        waitMs,
        [inner = m_inner, operation, gate] {
            // Made inside the work, so on the thread that carries out the write, and held until
            // the operation has returned.
            const WriteGate::Scope scope(*gate);
            return operation(*inner);
        },
        gate);
}

DatabaseStatus BoundedDatabase::check()
{
    // Waits as long as a write does, not as a reading.
    return writingAlone([](AttendanceDatabase& inner) { return inner.check(); });
}

DatabaseResult<qint64> BoundedDatabase::append(const AttendanceRecord& record)
{
    // Goes without a gate, so a wait that runs out does not tell whether the row was stored; the
    // insert may still succeed afterwards.
    return writingAlone([record](AttendanceDatabase& inner) { return inner.append(record); });
}

DatabaseResult<int> BoundedDatabase::appendAll(const QList<AttendanceRecord>& records,
                                               bool skipPresent)
{
    // The wait grows with the number of records handed in, including those that skipPresent then
    // passes over.
    return writing(records.size(), [records, skipPresent](AttendanceDatabase& inner) {
        return inner.appendAll(records, skipPresent);
    });
}

DatabaseResult<QList<AttendanceRecord>> BoundedDatabase::selectMonth(const MonthSelection& month)
{
    return reading([month](AttendanceDatabase& inner) { return inner.selectMonth(month); });
}

DatabaseStatus
BoundedDatabase::eachInMonth(const MonthSelection& month, qsizetype limit,
                             const std::function<bool(const AttendanceRecord&)>& take)
{
    // The inner reading is told to go on after every row, so a false from take ends only the
    // handing over below. The limit does reach the inner database and bounds what is read.
    const auto rowsRead = rowsOf([month, limit](AttendanceDatabase& inner, auto keep) {
        return inner.eachInMonth(month, limit, [keep](const AttendanceRecord& record) {
            keep(record);
            return true;
        });
    });
    // Runs on the caller's thread after the wait, so take may use the caller's data freely, and
    // its own time does not count against the limit. After a timeout there are no rows and take is
    // not called.
    for (const AttendanceRecord& record : rowsRead.value)
        if (!take(record))
            break;
    return rowsRead;
}

DatabaseStatus
BoundedDatabase::eachValueInMonth(const MonthSelection& month,
                                  const std::function<void(const AttendanceRecord&)>& take)
{
    const auto rowsRead = rowsOf([month](AttendanceDatabase& inner, auto keep) {
        return inner.eachValueInMonth(month, keep);
    });
    // As in eachInMonth(), the rows are held in memory until the reading is done, then passed on
    // in the caller's thread.
    for (const AttendanceRecord& record : rowsRead.value)
        take(record);
    return rowsRead;
}

DatabaseResult<MonthSums> BoundedDatabase::sumMonth(const MonthSelection& month)
{
    // Forwarded rather than left to the base class, whose version would fetch every record through
    // eachValueInMonth(); the inner database can use its own way of adding up.
    return reading([month](AttendanceDatabase& inner) { return inner.sumMonth(month); });
}

DatabaseResult<AttendanceRecord> BoundedDatabase::read(qint64 id)
{
    return reading([id](AttendanceDatabase& inner) { return inner.read(id); });
}

DatabaseStatus BoundedDatabase::rewrite(const AttendanceRecord& record)
{
    // One row, so the wait is writeWaitMs alone; the gate is what sets this apart from append().
    return writing(1, [record](AttendanceDatabase& inner) { return inner.rewrite(record); });
}

DatabaseResult<bool> BoundedDatabase::remove(qint64 id)
{
    return writing(1, [id](AttendanceDatabase& inner) { return inner.remove(id); });
}

DatabaseResult<QList<qint64>> BoundedDatabase::recordDays()
{
    return reading([](AttendanceDatabase& inner) { return inner.recordDays(); });
}

DatabaseResult<QList<Absence>> BoundedDatabase::absencesInMonth(const MonthSelection& month)
{
    return reading([month](AttendanceDatabase& inner) { return inner.absencesInMonth(month); });
}

DatabaseResult<QList<Absence>> BoundedDatabase::absencesBetween(const QDate& first,
                                                                const QDate& last)
{
    return reading(
        [first, last](AttendanceDatabase& inner) { return inner.absencesBetween(first, last); });
}

DatabaseResult<int> BoundedDatabase::appendAbsences(const QList<Absence>& absences)
{
    // One wait for them all, as the editor stores a few at a time.
    return writing(
        1, [absences](AttendanceDatabase& inner) { return inner.appendAbsences(absences); });
}

DatabaseResult<bool> BoundedDatabase::removeAbsence(qint64 id)
{
    return writing(1, [id](AttendanceDatabase& inner) { return inner.removeAbsence(id); });
}

// The base class's breaksInMonth() reads through this method, so it is bounded as well without an
// override.
DatabaseResult<QList<WorkBreak>> BoundedDatabase::breaksBetween(const QDate& first,
                                                                const QDate& last)
{
    return reading(
        [first, last](AttendanceDatabase& inner) { return inner.breaksBetween(first, last); });
}

DatabaseResult<QList<qint64>> BoundedDatabase::appendBreaks(const QList<WorkBreak>& breaks,
                                                            bool skipPresent)
{
    // Waits longer for more breaks, unlike appendAbsences(), whose wait is the same for a list of
    // any length.
    return writing(breaks.size(), [breaks, skipPresent](AttendanceDatabase& inner) {
        return inner.appendBreaks(breaks, skipPresent);
    });
}

DatabaseStatus BoundedDatabase::rewriteBreak(const WorkBreak& workBreak)
{
    return writing(
        1, [workBreak](AttendanceDatabase& inner) { return inner.rewriteBreak(workBreak); });
}

DatabaseResult<bool> BoundedDatabase::removeBreak(qint64 id)
{
    return writing(1, [id](AttendanceDatabase& inner) { return inner.removeBreak(id); });
}
