#pragma once

#include "common/names.h"
#include "common/storedtext.h"
#include "db/attendancedatabase.h"
#include "testenvironment.h"

#include <QTest>

// A record as the departure writes it: arrival and departure on the day, the label of the
// day's month, the overtime given in minutes (negative where the break outweighs it).
inline AttendanceRecord workday(const QString& date, const QString& arrival,
                                const QString& departure, double overtimeMinutes = 0)
{
    AttendanceRecord r;
    const auto day = StoredText::readDateTime(date);
    const auto from = StoredText::readDateTime(date + u' ' + arrival);
    const auto to = StoredText::readDateTime(date + u' ' + departure);
    Q_ASSERT(day && from && to);
    r.polDat = *day;
    r.polMes = NazvyMesicu(day->date().month());
    r.polDen = weekdayAbbreviation(day->weekday());
    r.polPCas = *from;
    r.polOCas = *to;
    r.polDpd = *to - *from;
    r.polPre = Datum::fromMinutes(overtimeMinutes);
    return r;
}

inline void store(const QList<AttendanceRecord>& records)
{
    AttendanceDatabase& database = testDatabase();
    for (const AttendanceRecord& r : records)
        QVERIFY(database.append(r).ok());
}
