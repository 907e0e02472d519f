#pragma once

#include "db/attendancedatabase.h"

#include <QVariantList>
#include <optional>

class QSqlQuery;
struct sqlite3_stmt;
class SqliteConnection;

// The attendance file pd.mdb with its one table tabPd. Every operation opens its own
// connection and closes it before returning; a missing file or table is created first.
class SqliteDatabase : public AttendanceDatabase
{
public:
    // The file at path (pd.mdb where the program keeps its records).
    explicit SqliteDatabase(QString path);
    const QString& path() const { return m_path; }
    QString location() const override;
    QString place() const override;
    // The number of records in the file; 0 where there is no file (none is made for it).
    DatabaseResult<qint64> recordCount();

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

    // Every record, in the order they were appended.
    DatabaseResult<QList<AttendanceRecord>> selectAll();

    // The synchronous level an operation's connection runs with (2 is FULL), or -1.
    int synchronousLevel();

private:
    // Inserts the rows in one transaction, or none, into a table made first when missing.
    // With skipPresent, a row that the present statement counts as there already is passed
    // over, once per such row. The value holds the IDs of the rows inserted.
    DatabaseResult<QList<qint64>> insert(const QString& create, const QString& insertStatement,
                                         const QString& presentStatement,
                                         const QList<QVariantList>& rows, bool skipPresent);
    bool openWithTable(SqliteConnection& connection, DatabaseStatus& status);
    DatabaseResult<QList<AttendanceRecord>> select(const QString& condition,
                                                   const QVariantList& values);
    // Runs a statement on the driver's own handle with its values bound (texts, doubles,
    // integers), and hands each row to take until it returns false.
    DatabaseStatus eachRow(const QString& statement, const QVariantList& values,
                           const std::function<bool(sqlite3_stmt*)>& take);
    // Whether a table beside tabPd is there; false with a failure in status too.
    bool tableThere(SqliteConnection& connection, DatabaseStatus& status, const char* table);
    // The rows of a statement on such a table, handed to take; none while it is missing.
    DatabaseStatus eachOfTable(const char* table, const QString& statement,
                               const QVariantList& values,
                               const std::function<void(const QSqlQuery&)>& take);
    // Runs a statement on one row of such a table by its ID; the value is the rows changed.
    DatabaseResult<int> changeInTable(const char* table, const QString& statement,
                                      const QVariantList& values);
    // Removes the row of that ID; the value tells whether one went.
    DatabaseResult<bool> removeFromTable(const char* table, const QString& statement, qint64 id);
    // Runs the statement and hands each row to take until it returns false.
    DatabaseStatus each(const QString& statement, const QVariantList& values,
                        const std::function<bool(const QSqlQuery&)>& take);

    QString m_path;
};
