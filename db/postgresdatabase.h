#pragma once

#include "db/attendancedatabase.h"

#include <memory>

class PostgresRecords;

// The records on a PostgreSQL server, each operation given up on after a bound however the
// server behaves. The server's own timeouts end a slow statement, but a server that takes
// the connection and then says nothing (stopped, or behind a link gone dead without TCP
// noticing) would leave the caller waiting for ever: so each operation runs on a thread of
// its own, with its own connection, and the caller waits for it at most the bound. A thread
// given up on ends by itself when the server answers or the connection breaks; until then it
// keeps only what it shares with this object, so the object may go first. The writes of the
// editor and of the waiting records are transactions that a thread given up on never
// commits; the departure's single insert commits by itself, so what waits for it goes in only
// where no row matches it.
class PostgresDatabase : public AttendanceDatabase
{
public:
    // A URL that PostgresConnection::parse() takes; computer names this computer's records,
    // localFile the file whose records stayed behind (empty for none).
    PostgresDatabase(QString url, QString computer, QString localFile = {});
    ~PostgresDatabase() override;
    // The Czech reason a URL cannot be used, or nothing.
    static std::optional<QString> refusal(const QString& url);

    QString location() const override;
    QString place() const override;
    QString localFileLeftBehind() const override { return m_localFile; }
    DatabaseResult<qint64> recordsLeftBehind() override;
    bool shared() const override { return true; }
    // The departure's insert given up on may still be carried out when the server wakes; so
    // may any write whose COMMIT went unanswered.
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

    // How long a caller waits. A write (the departure's append among them) gets the 2 s of
    // connecting and the server's 900 ms for a statement, within the 3 s of a session's end.
    static constexpr int writeWaitMs = 2700;
    // A month's reading: connecting, the server's 5 s, and the rows' transfer.
    static constexpr int readWaitMs = 9000;
    // Each record of appendAll beyond the first adds its round trips (an import of thousands).
    static constexpr int waitPerRecordMs = 100;
    // The last part of a write's wait is left for the answer to its COMMIT: no COMMIT starts
    // later, so that only a server falling silent within it leaves the outcome unknown.
    static constexpr int commitReserveMs = 700;

private:
    std::shared_ptr<PostgresRecords> m_records;
    QString m_localFile;
};
