/*
 * Reads the wall clock through Qt and two kernel counters through one helper, which turns to the
 * monotonic clock when the asked one fails.
 */
#include "common/systemclock.h"

#include <time.h>

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

namespace {

qint64 milliseconds(clockid_t clock)
{
    timespec ts{};
    if (clock_gettime(clock, &ts) != 0)
        clock_gettime(CLOCK_MONOTONIC, &ts);
    // Whole milliseconds, the rest cut off: 5 s and 1999999 ns give 5001.
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

} // namespace

qint64 SystemClock::millisecondsSinceBoot() const
{
    // Counts suspended time too, as the system-start counter did.
    return milliseconds(CLOCK_BOOTTIME);
}

qint64 SystemClock::monotonicMilliseconds() const
{
    return milliseconds(CLOCK_MONOTONIC);
}
