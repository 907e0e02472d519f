#pragma once

#include "common/names.h"
#include "db/absence.h"
#include "db/attendancerecord.h"
#include "db/workbreak.h"

#include <QDate>
#include <QTime>

// A record as the departure writes it: full date-times, a departure before the arrival's time
// on the next day, the overtime in minutes.
inline AttendanceRecord shift(const QDate& day, const QTime& arrival, const QTime& departure,
                              qint64 overtime = 0)
{
    AttendanceRecord r;
    r.polMes = NazvyMesicu(day.month());
    r.polDat = Datum::fromDate(day);
    r.polDen = weekdayAbbreviation(r.polDat.weekday());
    r.polPCas = Datum::fromDateTime(QDateTime(day, arrival));
    r.polOCas =
        Datum::fromDateTime(QDateTime(departure < arrival ? day.addDays(1) : day, departure));
    r.polDpd = r.polOCas - r.polPCas;
    r.polPre = Datum::fromMinutes(double(overtime));
    return r;
}

// An absence of `minutes` on the day, of a whole day or of hours.
inline Absence absence(const QDate& day, const QString& kind, qint64 minutes, bool wholeDay)
{
    Absence a;
    a.polMes = NazvyMesicu(day.month());
    a.polDat = Datum::fromDate(day);
    a.polDruh = kind;
    a.polHod = Datum::fromMinutes(double(minutes));
    a.wholeDay = wholeDay;
    return a;
}

// A break of the day from one time to another.
inline WorkBreak workBreak(const QDate& day, const QTime& from, const QTime& to,
                           WorkBreak::Kind kind)
{
    WorkBreak b;
    b.polDat = Datum::fromDate(day);
    b.polOd = Datum::fromDateTime(QDateTime(day, from));
    b.polDo = Datum::fromDateTime(QDateTime(day, to));
    b.polDruh = WorkBreak::kindText(kind);
    return b;
}
