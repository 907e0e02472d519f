#include "db/postgresdatabase.h"

#include "db/postgresrecords.h"
#include "db/sqlitedatabase.h"
#include "db/writegate.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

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
    struct Outcome
    {
        std::mutex mutex;
        std::condition_variable done;
        std::optional<Result> result;
    };
    const auto outcome = std::make_shared<Outcome>();
    try {
        std::thread([outcome, work] {
            Result result = work();
            const std::lock_guard lock(outcome->mutex);
            outcome->result = std::move(result);
            outcome->done.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return work(); // no thread to be had: the server's own bounds still hold
    }
    std::unique_lock lock(outcome->mutex);
    if (outcome->done.wait_for(lock, std::chrono::milliseconds(waitMs),
                               [&outcome] { return outcome->result.has_value(); }))
        return std::move(*outcome->result);
    Result late;
    late.code = DatabaseStatus::Failed;
    late.error = QStringLiteral("server databáze docházky neodpověděl včas");
    late.detail = QStringLiteral("no answer from the server within %1 ms").arg(waitMs);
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

PostgresDatabase::PostgresDatabase(QString url, QString computer, QString localFile)
    : m_records(std::make_shared<PostgresRecords>(std::move(url), std::move(computer))),
      m_localFile(std::move(localFile))
{
}

PostgresDatabase::~PostgresDatabase() = default;

std::optional<QString> PostgresDatabase::refusal(const QString& url)
{
    return PostgresRecords::refusal(url);
}

QString PostgresDatabase::location() const
{
    return m_records->location();
}

QString PostgresDatabase::place() const
{
    return m_records->place();
}

DatabaseResult<qint64> PostgresDatabase::recordsLeftBehind()
{
    if (m_localFile.isEmpty())
        return {};
    return SqliteDatabase(m_localFile).recordCount();
}

DatabaseStatus PostgresDatabase::check()
{
    return bounded<DatabaseStatus>(writeWaitMs, [records = m_records] { return records->check(); });
}

DatabaseResult<qint64> PostgresDatabase::append(const AttendanceRecord& record)
{
    return bounded<DatabaseResult<qint64>>(
        writeWaitMs, [records = m_records, record] { return records->append(record); });
}

DatabaseResult<int> PostgresDatabase::appendAll(const QList<AttendanceRecord>& records,
                                                bool skipPresent)
{
    const qint64 waitMs =
        writeWaitMs + qint64(std::max<qsizetype>(records.size() - 1, 0)) * waitPerRecordMs;
    const auto gate = std::make_shared<WriteGate>(int(waitMs - commitReserveMs));
    return bounded<DatabaseResult<int>>(
        waitMs,
        [server = m_records, records, skipPresent, gate] {
            return server->appendAll(records, skipPresent, *gate);
        },
        gate);
}

DatabaseResult<QList<AttendanceRecord>> PostgresDatabase::selectMonth(const MonthSelection& month)
{
    return bounded<DatabaseResult<QList<AttendanceRecord>>>(
        readWaitMs, [records = m_records, month] { return records->selectMonth(month); });
}

// A reading on the server's thread keeps its rows and hands them over once it is done: the
// caller may have given up on it by then, so nothing of the caller's is touched there.
DatabaseStatus
PostgresDatabase::eachInMonth(const MonthSelection& month, qsizetype limit,
                              const std::function<bool(const AttendanceRecord&)>& take)
{
    const auto rowsRead = bounded<DatabaseResult<QList<AttendanceRecord>>>(
        readWaitMs, [records = m_records, month, limit] {
            DatabaseResult<QList<AttendanceRecord>> rows;
            static_cast<DatabaseStatus&>(rows) =
                records->eachInMonth(month, limit, [&rows](const AttendanceRecord& record) {
                    rows.value.append(record);
                    return true;
                });
            return rows;
        });
    for (const AttendanceRecord& record : rowsRead.value)
        if (!take(record))
            break;
    return rowsRead;
}

DatabaseStatus
PostgresDatabase::eachValueInMonth(const MonthSelection& month,
                                   const std::function<void(const AttendanceRecord&)>& take)
{
    const auto rowsRead =
        bounded<DatabaseResult<QList<AttendanceRecord>>>(readWaitMs, [records = m_records, month] {
            DatabaseResult<QList<AttendanceRecord>> rows;
            static_cast<DatabaseStatus&>(rows) = records->eachValueInMonth(
                month, [&rows](const AttendanceRecord& record) { rows.value.append(record); });
            return rows;
        });
    for (const AttendanceRecord& record : rowsRead.value)
        take(record);
    return rowsRead;
}

DatabaseResult<MonthSums> PostgresDatabase::sumMonth(const MonthSelection& month)
{
    return bounded<DatabaseResult<MonthSums>>(
        readWaitMs, [records = m_records, month] { return records->sumMonth(month); });
}

DatabaseResult<AttendanceRecord> PostgresDatabase::read(qint64 id)
{
    return bounded<DatabaseResult<AttendanceRecord>>(
        readWaitMs, [records = m_records, id] { return records->read(id); });
}

DatabaseStatus PostgresDatabase::rewrite(const AttendanceRecord& record)
{
    const auto gate = std::make_shared<WriteGate>(writeWaitMs - commitReserveMs);
    return bounded<DatabaseStatus>(
        writeWaitMs,
        [records = m_records, record, gate] { return records->rewrite(record, *gate); }, gate);
}

DatabaseResult<bool> PostgresDatabase::remove(qint64 id)
{
    const auto gate = std::make_shared<WriteGate>(writeWaitMs - commitReserveMs);
    return bounded<DatabaseResult<bool>>(
        writeWaitMs, [records = m_records, id, gate] { return records->remove(id, *gate); }, gate);
}

DatabaseResult<QList<Absence>> PostgresDatabase::absencesInMonth(const MonthSelection& month)
{
    return bounded<DatabaseResult<QList<Absence>>>(
        readWaitMs, [records = m_records, month] { return records->absencesInMonth(month); });
}

DatabaseResult<QList<Absence>> PostgresDatabase::absencesBetween(const QDate& first,
                                                                 const QDate& last)
{
    return bounded<DatabaseResult<QList<Absence>>>(readWaitMs, [records = m_records, first, last] {
        return records->absencesBetween(first, last);
    });
}

DatabaseResult<int> PostgresDatabase::appendAbsences(const QList<Absence>& absences)
{
    const auto gate = std::make_shared<WriteGate>(writeWaitMs - commitReserveMs);
    return bounded<DatabaseResult<int>>(
        writeWaitMs,
        [records = m_records, absences, gate] { return records->appendAbsences(absences, *gate); },
        gate);
}

DatabaseResult<bool> PostgresDatabase::removeAbsence(qint64 id)
{
    const auto gate = std::make_shared<WriteGate>(writeWaitMs - commitReserveMs);
    return bounded<DatabaseResult<bool>>(
        writeWaitMs, [records = m_records, id, gate] { return records->removeAbsence(id, *gate); },
        gate);
}

DatabaseResult<QList<WorkBreak>> PostgresDatabase::breaksBetween(const QDate& first,
                                                                 const QDate& last)
{
    return bounded<DatabaseResult<QList<WorkBreak>>>(
        readWaitMs,
        [records = m_records, first, last] { return records->breaksBetween(first, last); });
}

DatabaseResult<QList<qint64>> PostgresDatabase::appendBreaks(const QList<WorkBreak>& breaks,
                                                             bool skipPresent)
{
    const qint64 waitMs =
        writeWaitMs + qint64(std::max<qsizetype>(breaks.size() - 1, 0)) * waitPerRecordMs;
    const auto gate = std::make_shared<WriteGate>(int(waitMs - commitReserveMs));
    return bounded<DatabaseResult<QList<qint64>>>(
        waitMs,
        [records = m_records, breaks, skipPresent, gate] {
            return records->appendBreaks(breaks, skipPresent, *gate);
        },
        gate);
}

DatabaseStatus PostgresDatabase::rewriteBreak(const WorkBreak& workBreak)
{
    const auto gate = std::make_shared<WriteGate>(writeWaitMs - commitReserveMs);
    return bounded<DatabaseStatus>(
        writeWaitMs,
        [records = m_records, workBreak, gate] { return records->rewriteBreak(workBreak, *gate); },
        gate);
}

DatabaseResult<bool> PostgresDatabase::removeBreak(qint64 id)
{
    const auto gate = std::make_shared<WriteGate>(writeWaitMs - commitReserveMs);
    return bounded<DatabaseResult<bool>>(
        writeWaitMs, [records = m_records, id, gate] { return records->removeBreak(id, *gate); },
        gate);
}

DatabaseResult<QList<qint64>> PostgresDatabase::recordDays()
{
    return bounded<DatabaseResult<QList<qint64>>>(
        readWaitMs, [records = m_records] { return records->recordDays(); });
}
