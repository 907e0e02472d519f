#pragma once

#include "common/datum.h"

class Clock;
class SettingsStore;

// The three arrival candidates of the start modes, kept in the settings: WIN (the system
// start, or an arrival corrected by hand), PRG (the last start-up) and VLS (the own time).

// ZjistiStartWin: the arrival corrected by hand while PriZaz says so (on today when it holds a
// time alone), otherwise `startWin`, the system start as systemStart() gives it.
Datum ZjistiStartWin(const SettingsStore& store, Datum startWin, Datum now);

// The system start by the counter alone, whatever PriZaz holds: now less the whole minutes
// since the system started, in real time. A system that has slept four hours or more since
// it started says nothing of the arrival, and `instead` stands for it.
Datum systemStart(const Clock& clock, Datum instead);

// 06:00 on the day of `now`: the own arrival of a first run.
Datum ownArrivalDefault(Datum now);

// NastavDenWinPrgVls: WIN, PRG and VLS, as a first run writes them.
void NastavDenWinPrgVls(SettingsStore& store, Datum startWin, Datum now);
// NastavDenWinPrgVls1: WIN and PRG, as every later start-up and the settings dialog write them.
void NastavDenWinPrgVls1(SettingsStore& store, Datum startWin, Datum now);
