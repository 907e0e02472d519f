#pragma once

#include "common/datum.h"

#include <QString>
#include <optional>

// The day state of a start-up, which section St of the settings and the run file keep until
// the departure: the month label, the day, the weekday and the arrival in force.
struct DayState
{
    QString monthLabel; // "01 Leden" ... "12 Prosinec"
    Datum date;         // the start-up's day, at 00:00
    QString weekday;    // "Ne", "Po" ... "So"
    // To the minute; a time alone, on the zero date, where a correction by hand gave one.
    Datum arrival;

    // The state a start-up at `now` with this arrival stores.
    static DayState startedAt(Datum now, Datum arrival);
    // From the texts the program writes ("dd.mm.yyyy", "dd.mm.yyyy hh:mm" or a time alone for
    // the arrival); nothing when the day or the arrival does not read so.
    static std::optional<DayState> fromTexts(const QString& NMe, const QString& Dat,
                                             const QString& Den, const QString& Pri);

    QString dateText() const { return date.toDateText(); }
    QString arrivalText() const { return arrival.toDateTimeText(); }

    friend bool operator==(const DayState&, const DayState&) = default;
};
