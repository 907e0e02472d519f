#pragma once

#include "db/attendancedatabase.h"
#include "db/postgresconnection.h"
#include "db/writegate.h"

#include <atomic>

class QSqlQuery;

// The records in table tabPd of a PostgreSQL database, shared by every computer whose program
// names it; each record also keeps the computer that wrote it (polPc). Every operation has
// its own connection, every value is bound, and the table is created when it is missing.
// The server bounds each statement itself; a server that stops answering altogether is
// bounded by PostgresDatabase, which runs these operations.
class PostgresRecords : public AttendanceDatabase
{
public:
    // A URL that parse() takes; computer names this computer's records.
    PostgresRecords(QString url, QString computer);
    // The Czech reason a URL cannot be used, or nothing.
    static std::optional<QString> refusal(const QString& url);

    QString location() const override { return m_url; }
    QString place() const override;
    bool shared() const override { return true; }
    // The server answers, and the table is there (created if need be) and can be written.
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

    // The writes of several statements, each in a transaction that commits only when the gate
    // lets it; the ones above commit whenever they get that far.
    DatabaseResult<int> appendAll(const QList<AttendanceRecord>& records, bool skipPresent,
                                  WriteGate& gate);
    DatabaseStatus rewrite(const AttendanceRecord& record, WriteGate& gate);
    DatabaseResult<bool> remove(qint64 id, WriteGate& gate);
    DatabaseResult<int> appendAbsences(const QList<Absence>& absences, WriteGate& gate);
    DatabaseResult<bool> removeAbsence(qint64 id, WriteGate& gate);
    DatabaseResult<QList<qint64>> appendBreaks(const QList<WorkBreak>& breaks, bool skipPresent,
                                               WriteGate& gate);
    DatabaseStatus rewriteBreak(const WorkBreak& workBreak, WriteGate& gate);
    DatabaseResult<bool> removeBreak(qint64 id, WriteGate& gate);

private:
    // Connected, with the table there; else the status says why not.
    bool openWithTable(PostgresConnection& connection, DatabaseStatus& status);
    // A table beside tabPd: its name, its definition, the words for the user when it cannot
    // be made, and whether it is known to be there.
    struct SideTable
    {
        const char* name;
        QString create;
        QString refusal;
        std::atomic<bool> known{false};
    };
    // Whether the table is there; false with a failure in status too.
    bool tableThere(PostgresConnection& connection, DatabaseStatus& status, SideTable& table);
    // The rows of a statement on such a table, handed to take; none while it is missing.
    DatabaseStatus eachOfTable(SideTable& table, const QString& statement,
                               const QVariantList& values,
                               const std::function<void(const QSqlQuery&)>& take);
    // Inserts the rows in one transaction, or none, into the table, made first when missing;
    // with skipPresent a row the present statement counts is passed over, once per such row.
    DatabaseResult<QList<qint64>> insertInto(SideTable& table, const QString& insertStatement,
                                             const QString& presentStatement,
                                             const QList<QVariantList>& rows, bool skipPresent,
                                             WriteGate& gate);
    // Runs a statement on one row of the table in a transaction; the value is the rows changed.
    DatabaseResult<int> changeInTable(SideTable& table, const QString& statement,
                                      const QVariantList& values, WriteGate& gate);
    // Removes the row of that ID; the value tells whether one went.
    DatabaseResult<bool> removeFromTable(SideTable& table, const QString& statement, qint64 id,
                                         WriteGate& gate);
    // Runs the statement and hands each row to take until it returns false.
    DatabaseStatus each(const QString& statement, const QVariantList& values,
                        const std::function<bool(const QSqlQuery&)>& take);

    QString m_url;
    QString m_computer;
    PostgresConnection::Address m_address;
    QString m_problem;
    // Once the table is known to be there, an operation asks no more.
    std::atomic<bool> m_tableKnown{false};
    SideTable m_absences;
    SideTable m_breaks;
};
