#pragma once

#include "db/monthselection.h"
#include "testenvironment.h"

#include <QStringList>

// The records and the standing boxes of the running test, as short texts to compare.

// "05.03.2002 07:32-12:00 04:28 00:00": the day, arrival, departure, length and overtime.
inline QString summary(const AttendanceRecord& r)
{
    const auto hm = [](Datum d) {
        return (d.days() < 0 ? QStringLiteral("-") : QString()) + d.toHourMinuteText();
    };
    return r.polDat.toDateText() + u' ' + r.polPCas.toHourMinuteText() + u'-' +
           r.polOCas.toHourMinuteText() + u' ' + hm(r.polDpd) + u' ' + hm(r.polPre);
}

inline QStringList records()
{
    QStringList all;
    for (int month = 1; month <= 12; ++month) {
        const auto listed = testDatabase().selectMonth(MonthSelection(month));
        for (const AttendanceRecord& r : listed.value)
            all << summary(r);
    }
    return all;
}

inline QStringList standingTexts()
{
    QStringList texts;
    for (const FakePlatform::Box& box : TestEnvironment::current().platform.standingBoxes())
        texts << box.text;
    return texts;
}
