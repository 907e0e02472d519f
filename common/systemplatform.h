#pragma once

#include "common/platform.h"

// What the running program takes from the system itself: the clock, the counter since the
// system started and the folders. The boxes are left to the kind of program.
class SystemPlatform : public Platform
{
public:
    QDateTime now() const override;
    qint64 millisecondsSinceBoot() const override;
    qint64 monotonicMilliseconds() const override;
    QString temporaryFolder() const override;
    QString programFolder() const override;
};
