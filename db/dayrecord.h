#pragma once

#include "common/datum.h"
#include "db/attendancerecord.h"

#include <QString>
#include <optional>

// The day state of section St: month label, date, weekday and arrival of the last start-up.
struct DayState
{
    QString NMe;
    QString Dat;
    QString Den;
    QString Pri;
};

// The day state this run keeps in memory from its start-up on (empty before one), so that
// the departure has it whatever the store could keep. A correction by hand updates Pri.
std::optional<DayState>& runDayState();

// Stores the run's month, date, weekday and arrival as the day state, in memory and in the
// store.
void VlozStart(Datum firstDate);

// The record of a day that ends at `departure` (its seconds dropped): the length, and the
// overtime by the working time DPD_v and the stored POH and POH1.
AttendanceRecord departureRecord(const DayState& state, Datum DPD_v, Datum departure);

// Appends the departure record built from the run's day state (the stored one when this run
// had no start-up). True once the record is safe
// (in the database or waiting in the pending file); Reg and PriZaz are saved only then.
bool VlozEnd(Datum DPD_v);

// The overtime of a presence D: nothing up to the working time, the excess up to POH,
// beyond POH the excess less POH1 (which may go negative).
Datum overtime(Datum presence, Datum workingTime, Datum POH, Datum POH1);
