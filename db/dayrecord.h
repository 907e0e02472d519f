#pragma once

#include "common/datum.h"

// Stores the run's month, date, weekday and arrival as the day state.
void VlozStart(Datum firstDate);

// Appends the departure record built from the day state. True once the record is safe
// (in the database or waiting in the pending file); Reg and PriZaz are saved only then.
bool VlozEnd(Datum DPD_v);

// The overtime of a presence D: nothing up to the working time, the excess up to POH,
// beyond POH the excess less POH1 (which may go negative).
Datum overtime(Datum presence, Datum workingTime, Datum POH, Datum POH1);
