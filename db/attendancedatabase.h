#pragma once

#include "db/attendancerecord.h"
#include "db/databaseresult.h"

#include <QList>
#include <QString>

// Where the attendance records are kept: the local file pd.mdb or a PostgreSQL server. Every
// operation stands alone (its own connection), so one object may serve any thread.
class AttendanceDatabase
{
public:
    virtual ~AttendanceDatabase() = default;

    // The file or the server, as the user's messages name it.
    virtual QString location() const = 0;
    // True when the records are shared with other computers (and say which one wrote them).
    virtual bool shared() const { return false; }
    // True when a write reported as failed may still be carried out later (a server that was
    // given up on while it held the statement): what waits for such a write goes in only
    // where no row matches it.
    virtual bool lateWrites() const { return false; }
    // Whether the records can be reached and their table used now; the local file always can
    // be tried, so it answers Done without touching it.
    virtual DatabaseStatus check() { return {}; }

    // Appends the record in one durable transaction; the value is the new ID.
    virtual DatabaseResult<qint64> append(const AttendanceRecord& record) = 0;
    // Appends all records in order in one transaction, or none of them. With skipPresent, a
    // record whose seven fields match a row already there is passed over, once per such row.
    // The value is the number of records appended.
    virtual DatabaseResult<int> appendAll(const QList<AttendanceRecord>& records,
                                          bool skipPresent = false) = 0;

    // The records with this month label, ordered by date, arrival and departure.
    virtual DatabaseResult<QList<AttendanceRecord>> selectMonth(const QString& polMes) = 0;
    // Missing when no record has this number (a record count of 0).
    virtual DatabaseResult<AttendanceRecord> read(qint64 id) = 0;
    // Sets polDat, polDen, polPCas, polOCas, polDpd and polPre of the record with the record's
    // ID; ID, polMes and the computer stay. Missing when no record has that number.
    virtual DatabaseStatus rewrite(const AttendanceRecord& record) = 0;
    // Removes the record; a number that names none removes nothing and is not an error.
    // The value tells whether a record went.
    virtual DatabaseResult<bool> remove(qint64 id) = 0;
};
