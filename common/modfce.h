#pragma once

#include "common/datum.h"

#include <QString>

namespace modFce {

// The system start as last worked out, or the arrival corrected by hand.
extern Datum StartWin;
// The temporary-files folder, ending with a separator.
extern QString TempCesta;

// Whole minutes since the system started, halves to even.
qint64 minutesSinceBoot();

void ZjistiStartWin();
void NajdiTemp();

// The three arrival candidates: all of them on the first run, WIN and PRG on every later one.
void NastavDenWinPrgVls();
void NastavDenWinPrgVls1();

} // namespace modFce
