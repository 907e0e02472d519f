#include "common/clock.h"

#include "common/numbers.h"

#include <algorithm>

Clock::~Clock() = default;

qint64 Clock::minutesSinceBoot() const
{
    // Kept in 64 bits: the counter never reads negative, however long the system runs.
    const double minutes = double(millisecondsSinceBoot()) / 1000.0 / 60.0;
    return qint64(Numbers::roundHalfEven(minutes));
}

qint64 Clock::millisecondsSlept() const
{
    return std::max<qint64>(0, millisecondsSinceBoot() - monotonicMilliseconds());
}

Datum Clock::currentDatum() const
{
    return Datum::fromDateTime(now());
}
