#pragma once

#include "db/absence.h"
#include "db/attendancerecord.h"
#include "db/databaseresult.h"
#include "db/monthselection.h"
#include "db/workbreak.h"

#include <QList>
#include <QString>
#include <functional>

// A month's totals by the overview's rule: each duration's time of day in whole minutes,
// rounded to the second first and negative for a negative duration (25 h count as 1 h); a
// value no day can have (not finite, or outside the years 1 to 9999; a missing one is 0)
// counts as nothing, and its record as unreadable.
struct MonthSums
{
    qint64 workedMinutes = 0;   // of polDpd
    qint64 overtimeMinutes = 0; // of polPre
    // Records with a value no day can have (a foreign or damaged file): such a value is
    // listed as dashes and counts as nothing in the totals.
    qint64 unreadableRecords = 0;

    void add(const AttendanceRecord& record);
    void add(const MonthSums& other);
    bool sameTotals(const MonthSums& other) const
    {
        return workedMinutes == other.workedMinutes && overtimeMinutes == other.overtimeMinutes &&
               unreadableRecords == other.unreadableRecords;
    }

    // Whether a stored value is a date-time or duration of the years 1 to 9999.
    static bool readable(Datum value);
    static bool readable(const AttendanceRecord& record);
    // The minutes of a duration's time of day, negative for a negative duration: whole days
    // and seconds do not count.
    static qint64 signedMinutesOfDay(Datum duration);
    // What a duration counts in a month's totals: its signed minutes, nothing when unreadable.
    static qint64 countedMinutes(Datum duration);
};

// Where the attendance records are kept: the local file pd.mdb or a PostgreSQL server. Every
// operation stands alone (its own connection), so one object may serve any thread.
class AttendanceDatabase
{
public:
    virtual ~AttendanceDatabase() = default;

    // The file or the server, as the user's messages name it.
    virtual QString location() const = 0;
    // Where the records are, for a line of the overview: the file's path, or the server's
    // host and database.
    virtual QString place() const { return location(); }
    // The local file whose records stay behind while these are on a server; empty for the
    // local file itself.
    virtual QString localFileLeftBehind() const { return {}; }
    // How many records that file holds; none for the local file itself.
    virtual DatabaseResult<qint64> recordsLeftBehind() { return {}; }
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

    // The records of the month label (of its year, when it has one), ordered by date, arrival,
    // departure and ID (so that records alike in all three keep one order in every reading).
    virtual DatabaseResult<QList<AttendanceRecord>> selectMonth(const MonthSelection& month) = 0;
    // The same records in the same order, handed to take one at a time as they are read, at
    // most limit of them (all for a negative limit); the reading stops when take returns
    // false. The local file keeps nothing, so a month of any size costs one record's memory;
    // by default the month is read whole first.
    virtual DatabaseStatus eachInMonth(const MonthSelection& month, qsizetype limit,
                                       const std::function<bool(const AttendanceRecord&)>& take);
    // The month's records in no order, with only the ID and the five date and time values
    // read (polMes and polDen stay empty): what the totals and the month's picture need, at
    // a fraction of listing them.
    virtual DatabaseStatus
    eachValueInMonth(const MonthSelection& month,
                     const std::function<void(const AttendanceRecord&)>& take);
    // The month's totals; by default added up over eachValueInMonth. A server adds them up
    // itself, and the local file reads its halves side by side.
    virtual DatabaseResult<MonthSums> sumMonth(const MonthSelection& month);
    // Missing when no record has this number (a record count of 0).
    virtual DatabaseResult<AttendanceRecord> read(qint64 id) = 0;
    // Sets polDat, polDen, polPCas, polOCas, polDpd and polPre of the record with the record's
    // ID; ID, polMes and the computer stay. Missing when no record has that number.
    virtual DatabaseStatus rewrite(const AttendanceRecord& record) = 0;
    // Removes the record; a number that names none removes nothing and is not an error.
    // The value tells whether a record went.
    virtual DatabaseResult<bool> remove(qint64 id) = 0;

    // The days that hold records, each once, in days since 30.12.1899 (the years to choose from).
    virtual DatabaseResult<QList<qint64>> recordDays() = 0;

    // The absences of the month (of its year, when it has one), by date; none while their
    // table is missing.
    virtual DatabaseResult<QList<Absence>> absencesInMonth(const MonthSelection& month) = 0;
    // The absences from first to last, both days included, by date.
    virtual DatabaseResult<QList<Absence>> absencesBetween(const QDate& first,
                                                           const QDate& last) = 0;
    // Stores all of them in one transaction, or none; their table is made first when missing.
    // The value is the number stored.
    virtual DatabaseResult<int> appendAbsences(const QList<Absence>& absences) = 0;
    // Removes one; a number that names none removes nothing, and the value says so.
    virtual DatabaseResult<bool> removeAbsence(qint64 id) = 0;

    // The breaks of the days from first to last, both included, by start; none while their
    // table is missing.
    virtual DatabaseResult<QList<WorkBreak>> breaksBetween(const QDate& first,
                                                           const QDate& last) = 0;
    // The breaks of the month (of its year, when it has one), by day and start.
    DatabaseResult<QList<WorkBreak>> breaksInMonth(const MonthSelection& month);
    // Stores all of them in one transaction, or none; their table is made first when missing.
    // With skipPresent, a break whose four values match a row already there is passed over,
    // once per such row. The value holds the ID of each break stored, in order.
    virtual DatabaseResult<QList<qint64>> appendBreaks(const QList<WorkBreak>& breaks,
                                                       bool skipPresent = false) = 0;
    // Sets the day, the start, the end and the kind of the break with the break's ID. Missing
    // when no break has that number.
    virtual DatabaseStatus rewriteBreak(const WorkBreak& workBreak) = 0;
    // Removes one; a number that names none removes nothing, and the value says so.
    virtual DatabaseResult<bool> removeBreak(qint64 id) = 0;
};
