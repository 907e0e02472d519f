#pragma once

#include "db/sqlrecords.h"

struct sqlite3_stmt;

// The attendance file pd.mdb with its one table tabPd. Every operation opens its own
// connection and closes it before returning; a missing file or table is created first. The
// month's readings go through SQLite's own handle, a fraction of the driver's cost a row.
class SqliteDatabase : public SqlRecords
{
public:
    // The file at path (pd.mdb where the program keeps its records).
    explicit SqliteDatabase(QString path);
    const QString& path() const { return m_path; }
    QString location() const override;
    QString place() const override;
    // The number of records in the file; 0 where there is no file (none is made for it).
    DatabaseResult<qint64> recordCount();

    DatabaseStatus eachInMonth(const MonthSelection& month, qsizetype limit,
                               const std::function<bool(const AttendanceRecord&)>& take) override;
    DatabaseStatus
    eachValueInMonth(const MonthSelection& month,
                     const std::function<void(const AttendanceRecord&)>& take) override;
    DatabaseResult<MonthSums> sumMonth(const MonthSelection& month) override;
    DatabaseResult<QList<qint64>> recordDays() override;

    // Every record, in the order they were appended.
    DatabaseResult<QList<AttendanceRecord>> selectAll();

    // The synchronous level an operation's connection runs with (2 is FULL), or -1.
    int synchronousLevel();

private:
    // Runs a statement on the driver's own handle with its values bound (texts, doubles,
    // integers), and hands each row to take until it returns false.
    DatabaseStatus eachRow(const QString& statement, const QVariantList& values,
                           const std::function<bool(sqlite3_stmt*)>& take);

    QString m_path;
};
