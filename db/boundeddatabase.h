#pragma once

#include "db/attendancedatabase.h"

#include <memory>

// Records whose every operation is given up on after a bound however the place behaves. A
// server's own timeouts end a slow statement, but a server that takes the connection and then
// says nothing (stopped, or behind a link gone dead without TCP noticing) would leave the
// caller waiting for ever: so each operation runs on a thread of its own, with its own
// connection, and the caller waits for it at most the bound. A thread given up on ends by
// itself when the server answers or the connection breaks; until then it keeps only what it
// shares with this object, so the object may go first. The writes of several statements ask
// the WriteGate of their thread before their COMMIT, so a write given up on is never
// committed; a single insert commits by itself, so what waits for it goes in only where no
// row matches it.
class BoundedDatabase : public AttendanceDatabase
{
public:
    // How long a caller waits, in milliseconds.
    struct Bounds
    {
        // A write (the departure's append among them): the 2 s of connecting and the server's
        // 900 ms for a statement, within the 3 s of a session's end.
        int writeWaitMs = 2700;
        // A month's reading: connecting, the server's 5 s, and the rows' transfer.
        int readWaitMs = 9000;
        // Each row of a write beyond the first adds its round trips (an import of thousands).
        int waitPerRowMs = 100;
        // The last part of a write's wait is left for the answer to its COMMIT: no COMMIT
        // starts later, so that only a server falling silent within it leaves the outcome
        // unknown.
        int commitReserveMs = 700;
    };

    // With the server's bounds.
    explicit BoundedDatabase(std::shared_ptr<AttendanceDatabase> inner);
    BoundedDatabase(std::shared_ptr<AttendanceDatabase> inner, Bounds bounds);

    QString location() const override { return m_inner->location(); }
    QString place() const override { return m_inner->place(); }
    bool shared() const override { return m_inner->shared(); }
    // A single insert given up on may still be carried out when the server wakes; so may any
    // write whose COMMIT went unanswered.
    bool lateWrites() const override { return true; }
    DatabaseStatus check() override;

    DatabaseResult<qint64> append(const AttendanceRecord& record) override;
    DatabaseResult<int> appendAll(const QList<AttendanceRecord>& records,
                                  bool skipPresent = false) override;
    DatabaseResult<QList<AttendanceRecord>> selectMonth(const MonthSelection& month) override;
    DatabaseStatus eachInMonth(const MonthSelection& month, qsizetype limit,
                               const std::function<bool(const AttendanceRecord&)>& take) override;
    DatabaseStatus
    eachValueInMonth(const MonthSelection& month,
                     const std::function<void(const AttendanceRecord&)>& take) override;
    DatabaseResult<MonthSums> sumMonth(const MonthSelection& month) override;
    DatabaseResult<AttendanceRecord> read(qint64 id) override;
    DatabaseStatus rewrite(const AttendanceRecord& record) override;
    DatabaseResult<bool> remove(qint64 id) override;
    DatabaseResult<QList<qint64>> recordDays() override;
    DatabaseResult<QList<Absence>> absencesInMonth(const MonthSelection& month) override;
    DatabaseResult<QList<Absence>> absencesBetween(const QDate& first, const QDate& last) override;
    DatabaseResult<int> appendAbsences(const QList<Absence>& absences) override;
    DatabaseResult<bool> removeAbsence(qint64 id) override;
    DatabaseResult<QList<WorkBreak>> breaksBetween(const QDate& first, const QDate& last) override;
    DatabaseResult<QList<qint64>> appendBreaks(const QList<WorkBreak>& breaks,
                                               bool skipPresent = false) override;
    DatabaseStatus rewriteBreak(const WorkBreak& workBreak) override;
    DatabaseResult<bool> removeBreak(qint64 id) override;

private:
    // The operation on the inner records within waitMs, with no gate.
    template <typename Operation> auto ungated(int waitMs, Operation operation);
    // The operation on the inner records within the read bound.
    template <typename Operation> auto reading(Operation operation);
    // The same within the write bound, with no gate: a single statement that commits by
    // itself, or a check that commits nothing.
    template <typename Operation> auto writingAlone(Operation operation);
    // A write of rows rows in a transaction committed only while its gate lets it.
    template <typename Operation> auto writing(qsizetype rows, Operation operation);
    // The rows that each(inner, keep) hands to keep, read within the read bound.
    template <typename Each> DatabaseResult<QList<AttendanceRecord>> rowsOf(Each each);

    std::shared_ptr<AttendanceDatabase> m_inner;
    Bounds m_bounds;
};
