/*
 * Answers the platform's questions about time from Qt's wall clock and the kernel's counters, and
 * those about folders from Qt.
 */
#include "common/systemplatform.h"

#include <QCoreApplication>
#include <QDir>

#include <time.h>

QDateTime SystemPlatform::now() const
{
    return QDateTime::currentDateTime();
}

namespace {

qint64 milliseconds(clockid_t clock)
{
    timespec ts{};
    if (clock_gettime(clock, &ts) != 0)
        clock_gettime(CLOCK_MONOTONIC, &ts);
    // The remainder below a millisecond is cut off: 2 s and 999999 ns give 2000.
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

} // namespace

qint64 SystemPlatform::millisecondsSinceBoot() const
{
    // Counts suspended time too, as the system-start counter did.
    return milliseconds(CLOCK_BOOTTIME);
}

qint64 SystemPlatform::monotonicMilliseconds() const
{
    return milliseconds(CLOCK_MONOTONIC);
}

QString SystemPlatform::temporaryFolder() const
{
    return QDir::tempPath();
}

QString SystemPlatform::programFolder() const
{
    // Qt knows this folder only while a QCoreApplication exists.
    return QCoreApplication::applicationDirPath();
}
