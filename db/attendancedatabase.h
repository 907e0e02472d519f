#pragma once

#include "db/attendancerecord.h"
#include "db/databaseresult.h"

#include <QList>
#include <QString>

class SqliteConnection;

// The attendance file pd.mdb with its one table tabPd. Every operation opens its own
// connection and closes it before returning; a missing file or table is created first.
class AttendanceDatabase
{
public:
    // The file at path (pd.mdb where the program keeps its records).
    explicit AttendanceDatabase(QString path);
    const QString& path() const { return m_path; }

    // Appends the record in one durable transaction; the value is the new ID.
    DatabaseResult<qint64> append(const AttendanceRecord& record);
    // Appends all records in order in one transaction, or none of them. With skipPresent, a
    // record whose seven fields match a row already there is passed over, once per such row.
    // The value is the number of records appended.
    DatabaseResult<int> appendAll(const QList<AttendanceRecord>& records, bool skipPresent = false);

    // The records with this month label, ordered by date, arrival and departure.
    DatabaseResult<QList<AttendanceRecord>> selectMonth(const QString& polMes);
    // Missing when no record has this number (a record count of 0).
    DatabaseResult<AttendanceRecord> read(qint64 id);
    // Sets polDat, polDen, polPCas, polOCas, polDpd and polPre of the record with the record's
    // ID; ID and polMes stay. Missing when no record has that number.
    DatabaseStatus rewrite(const AttendanceRecord& record);
    // Removes the record; a number that names none removes nothing and is not an error.
    // The value tells whether a record went.
    DatabaseResult<bool> remove(qint64 id);

    // The synchronous level an operation's connection runs with (2 is FULL), or -1.
    int synchronousLevel();

private:
    // The IDs of the records appended.
    DatabaseResult<QList<qint64>> insert(const QList<AttendanceRecord>& records, bool skipPresent);
    bool openWithTable(SqliteConnection& connection, DatabaseStatus& status);

    QString m_path;
};
