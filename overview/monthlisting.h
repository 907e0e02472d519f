#pragma once

#include "db/attendancedatabase.h"
#include "db/attendancerecord.h"

#include <QList>
#include <QString>

// The lines and totals of one month's records as the overview shows them; the totals follow
// the rule of MonthSums, whose readable() and signedMinutesOfDay() the lines use too.
struct MonthListing : MonthSums
{
    QString text; // one line per record, each ending with CR LF

    static MonthListing of(const QList<AttendanceRecord>& records);
    // The totals alone.
    static MonthListing totalsOf(const QList<AttendanceRecord>& records);
    static QString line(const AttendanceRecord& record);
    // Appends the record's line, ending with lineEnd.
    static void appendLine(QString& text, const AttendanceRecord& record, QStringView lineEnd);
    // The lines of records [from, to), each ending with lineEnd.
    static QString lines(const QList<AttendanceRecord>& records, qsizetype from, qsizetype to,
                         QStringView lineEnd);

    // A duration's time of day as "hh:mm", with "-" before a negative one.
    static QString signedClockText(Datum duration);
};
