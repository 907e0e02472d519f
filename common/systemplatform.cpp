#include "common/systemplatform.h"

#include <QCoreApplication>
#include <QDir>

#include <time.h>

QDateTime SystemPlatform::now() const
{
    return QDateTime::currentDateTime();
}

qint64 SystemPlatform::millisecondsSinceBoot() const
{
    timespec ts{};
    // Counts suspended time too, as the system-start counter did.
    if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0)
        clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

QString SystemPlatform::temporaryFolder() const
{
    return QDir::tempPath();
}

QString SystemPlatform::programFolder() const
{
    return QCoreApplication::applicationDirPath();
}
