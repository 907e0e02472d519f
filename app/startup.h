#pragma once

#include "app/workday.h"

#include <QString>
#include <array>

// What a start-up leaves for the main window to show and do.
struct StartupOutcome
{
    QString countdown;                // lblTimer and the mini window's lblMin
    std::array<QString, 4> fieldText; // lblNastPD(0) ... lblNastPD(3)
    QString modeLetter;               // lblWin; empty keeps the letter shown
    int timerIntervalMs = 0;          // 0: no tick at all
    bool openCalendar = false;
};

// The start-up sequence without its window: the legacy clean-up, the first run or the
// refresh of a later run, the waiting records, the arrival by the start mode, the day state,
// the end and every reminder moment. `day` holds the main window's working values.
StartupOutcome startUp(Workday& day);
