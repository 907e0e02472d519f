#pragma once

#include "db/attendancedatabase.h"
#include "db/sqldialect.h"

#include <QVariantList>
#include <memory>

class QSqlQuery;

// The operations on the records in SQL, written once over the engine's dialect: every
// operation opens its own connection and closes it before returning, every value is bound,
// and a missing table is made first (tabPd at once, one beside it with its first row). A new
// operation goes here; an engine overrides one only where it has a faster way.
class SqlRecords : public AttendanceDatabase
{
public:
    explicit SqlRecords(std::unique_ptr<SqlDialect> dialect);
    ~SqlRecords() override;

    DatabaseResult<qint64> append(const AttendanceRecord& record) override;
    DatabaseResult<int> appendAll(const QList<AttendanceRecord>& records,
                                  bool skipPresent = false) override;
    DatabaseResult<QList<AttendanceRecord>> selectMonth(const MonthSelection& month) override;
    DatabaseStatus eachInMonth(const MonthSelection& month, qsizetype limit,
                               const std::function<bool(const AttendanceRecord&)>& take) override;
    DatabaseStatus
    eachValueInMonth(const MonthSelection& month,
                     const std::function<void(const AttendanceRecord&)>& take) override;
    DatabaseResult<AttendanceRecord> read(qint64 id) override;
    DatabaseStatus rewrite(const AttendanceRecord& record) override;
    DatabaseResult<bool> remove(qint64 id) override;
    DatabaseResult<QList<Absence>> absencesInMonth(const MonthSelection& month) override;
    DatabaseResult<QList<Absence>> absencesBetween(const QDate& first, const QDate& last) override;
    DatabaseResult<int> appendAbsences(const QList<Absence>& absences) override;
    DatabaseResult<bool> removeAbsence(qint64 id) override;
    DatabaseResult<QList<WorkBreak>> breaksBetween(const QDate& first, const QDate& last) override;
    DatabaseResult<QList<qint64>> appendBreaks(const QList<WorkBreak>& breaks,
                                               bool skipPresent = false) override;
    DatabaseStatus rewriteBreak(const WorkBreak& workBreak) override;
    DatabaseResult<bool> removeBreak(qint64 id) override;

protected:
    SqlDialect& dialect() const { return *m_dialect; }
    // Runs the statement with tabPd there and hands each row to take until it returns false;
    // on a table beside tabPd, no row while that table is missing.
    DatabaseStatus each(const QString& statement, const QVariantList& values,
                        const std::function<bool(const QSqlQuery&)>& take,
                        SqlTable table = SqlTable::Records);
    // The records that the condition ("WHERE ... ORDER BY ...") selects.
    DatabaseResult<QList<AttendanceRecord>> select(const QString& condition,
                                                   const QVariantList& values);
    // The insert of a record, and its values: the seven fields and the computer if one is kept.
    QString recordInsert() const;
    QVariantList recordValues(const AttendanceRecord& record) const;

private:
    // ID, the seven columns and the computer if one is kept, for a SELECT.
    QString selectColumns() const;
    AttendanceRecord recordFrom(const QSqlQuery& query) const;
    // Inserts the rows in one transaction, or none (a single one perhaps committing by
    // itself). With skipPresent, a row that the table's present statement counts as there
    // already is passed over, once per such row. The value holds the IDs of the rows inserted.
    DatabaseResult<QList<qint64>> insert(SqlTable table, const QList<QVariantList>& rows,
                                         bool skipPresent, bool single = false);
    // The rows of a statement on a table beside tabPd, each made by fromRow; none while the
    // table is missing.
    template <typename Item>
    DatabaseResult<QList<Item>> rowsOf(SqlTable table, const QString& statement,
                                       const QVariantList& values,
                                       Item (*fromRow)(const QSqlQuery&));
    // Runs a statement on rows of the table by their ID; the value is the rows changed, and
    // none changed are none written.
    DatabaseResult<int> change(SqlTable table, const QString& statement,
                               const QVariantList& values);
    // Removes the row of that ID; the value tells whether one went.
    DatabaseResult<bool> removeFrom(SqlTable table, const QString& statement, qint64 id);
    // The rewrite of the row with the record's or the break's ID; missing where none has it.
    DatabaseStatus rewriteIn(SqlTable table, const QString& statement, const QVariantList& values);

    std::unique_ptr<SqlDialect> m_dialect;
};
