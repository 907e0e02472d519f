#pragma once

#include "common/clock.h"

// The computer's own clocks: the wall clock through Qt, the counter since the system started
// and the monotonic clock through the kernel.
class SystemClock : public Clock
{
public:
    QDateTime now() const override;
    qint64 millisecondsSinceBoot() const override;
    qint64 monotonicMilliseconds() const override;
};
