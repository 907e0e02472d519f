#pragma once

#include "common/datum.h"

#include <QDateTime>

// The clocks of the computer: the wall clock, a clock that stands while the system sleeps,
// and the counter since the system started. Nothing else reads the time.
class Clock
{
public:
    // A sleep this long ends a working day: the day ended when the computer went to sleep, and
    // a system that has slept so long since it started was not started at the arrival.
    static constexpr qint64 longSleepSeconds = 4 * 3600;

    virtual ~Clock();

    virtual QDateTime now() const = 0;
    // Milliseconds since the system started, suspended time included, never wrapped.
    virtual qint64 millisecondsSinceBoot() const = 0;
    // Milliseconds of a clock that stands still while the system sleeps.
    virtual qint64 monotonicMilliseconds() const = 0;
    // How long the system has slept since it started.
    virtual qint64 millisecondsSlept() const;

    // Whole minutes since the system started, halves to even.
    qint64 minutesSinceBoot() const;
    // The present moment to the second.
    Datum currentDatum() const;
};
