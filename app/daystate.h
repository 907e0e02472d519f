#pragma once

#include "common/datum.h"
#include "common/moment.h"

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
    // The arrival as a moment where it is known: it tells apart the two readings of the hour
    // that the change back from summer time repeats.
    std::optional<Moment> arrivalMoment;

    // The state a start-up at `now` with this arrival stores.
    static DayState startedAt(Datum now, Datum arrival, std::optional<Moment> arrivalMoment);
    // From the texts the program writes ("dd.mm.yyyy", "dd.mm.yyyy hh:mm" or a time alone for
    // the arrival, and the arrival's moment as an ISO text); nothing when the day or the
    // arrival does not read so. A moment that is not the arrival's is left out.
    static std::optional<DayState> fromTexts(const QString& NMe, const QString& Dat,
                                             const QString& Den, const QString& Pri,
                                             const QString& PriUtc = QString());

    QString dateText() const { return date.toDateText(); }
    QString arrivalText() const { return arrival.toDateTimeText(); }
    // The arrival's moment as an ISO text in UTC, or the empty text when it is not known.
    QString arrivalMomentText() const;
    // The arrival on the wall clock, a time alone taken on the day.
    Datum arrivalOnTheDay() const;
    // The arrival as a moment: the one known, or the wall clock read as local time, not
    // after `notAfter` where the change back from summer time makes it ambiguous.
    Moment arrivalAt(Moment notAfter) const;

    // The texts that St holds; the moment only tells a reading apart.
    friend bool operator==(const DayState& a, const DayState& b)
    {
        return a.monthLabel == b.monthLabel && a.date == b.date && a.weekday == b.weekday &&
               a.arrival == b.arrival;
    }
};
