#pragma once

#include "db/attendancedatabase.h"
#include "db/attendancerecord.h"

#include <QList>
#include <QString>

// The lines and totals of one month's records as the overview shows them.
struct MonthListing
{
    QString text; // one line per record, each ending with CR LF
    qint64 workedMinutes = 0;
    qint64 overtimeMinutes = 0;
    // Records with a value no day can have (a foreign or damaged file): such a value is
    // listed as dashes and counts as nothing in the totals.
    qint64 unreadableRecords = 0;

    // Counts one record into the totals.
    void addRecord(const AttendanceRecord& record);
    // Counts the other's totals into these.
    void addTotals(const MonthSums& other);
    void addTotals(const MonthListing& other)
    {
        addTotals(MonthSums{other.workedMinutes, other.overtimeMinutes, other.unreadableRecords});
    }
    bool sameTotals(const MonthListing& other) const;

    static MonthListing of(const QList<AttendanceRecord>& records);
    // The totals alone.
    static MonthListing totalsOf(const QList<AttendanceRecord>& records);
    static QString line(const AttendanceRecord& record);
    // Appends the record's line, ending with lineEnd.
    static void appendLine(QString& text, const AttendanceRecord& record, QStringView lineEnd);
    // The lines of records [from, to), each ending with lineEnd.
    static QString lines(const QList<AttendanceRecord>& records, qsizetype from, qsizetype to,
                         QStringView lineEnd);

    // Whether a stored value is a date-time or duration of the years 1 to 9999.
    static bool readable(Datum value) { return MonthSums::readable(value); }
    static bool readable(const AttendanceRecord& record) { return MonthSums::readable(record); }

    // A duration's time of day as "hh:mm", with "-" before a negative one.
    static QString signedClockText(Datum duration);
    // The minutes of a duration's time of day, negative for a negative duration: whole days
    // and seconds do not count.
    static qint64 signedMinutesOfDay(Datum duration)
    {
        return MonthSums::signedMinutesOfDay(duration);
    }
};
