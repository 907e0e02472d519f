#pragma once

#include "db/attendancerecord.h"

#include <QDate>

// A March record of the export tests: arrival and departure in minutes after midnight of
// `day`, the length from them, the overtime in minutes (negative allowed).
inline AttendanceRecord marchDay(QDate day, const QString& weekday, int arrival, int departure,
                                 int overtime)
{
    AttendanceRecord r;
    r.polMes = QStringLiteral("03 Březen");
    r.polDat = Datum::fromDate(day);
    r.polDen = weekday;
    r.polPCas = r.polDat.addMinutes(arrival);
    r.polOCas = r.polDat.addMinutes(departure);
    r.polDpd = r.polOCas - r.polPCas;
    r.polPre = Datum::fromMinutes(overtime);
    return r;
}
