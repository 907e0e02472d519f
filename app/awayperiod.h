#pragma once

#include "common/moment.h"
#include "db/workbreak.h"

#include <QList>

// A stretch of time away from work as the day sees it: from one moment to another, of a kind.
struct AwayPeriod
{
    Moment from;
    Moment to;
    WorkBreak::Kind kind = WorkBreak::Kind::Away;

    qint64 seconds() const { return from.secondsTo(to); }
    // Both ends cut to the minute, as a stored break holds them.
    AwayPeriod toMinutes() const;
    // The break on the wall clock, of the day `day`.
    WorkBreak toBreak(Datum day) const;
    // The period a stored break holds; `notAfter` decides an hour that the change from summer
    // time repeats.
    static AwayPeriod of(const WorkBreak& workBreak, Moment notAfter);

    friend bool operator==(const AwayPeriod&, const AwayPeriod&) = default;
};

// Periods that overlap or touch become one, in the order of their starts. A merged period is
// a break by hand where any of its parts was one, else a sleep where any part was, else away.
QList<AwayPeriod> mergedPeriods(QList<AwayPeriod> periods);

// The seconds that the periods, merged, cover between from and to.
qint64 secondsCovered(const QList<AwayPeriod>& periods, Moment from, Moment to);

// The seconds of the breaks between from and to beyond the planned break: what moves the end
// of the day, and what the overtime does not count as work.
qint64 secondsBeyondPlanned(const QList<AwayPeriod>& breaks, Moment from, Moment to, Datum planned);
