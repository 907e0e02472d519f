#pragma once

#include "common/datum.h"

// The overtime of a presence D: nothing up to the working time, the excess up to POH, beyond
// POH the excess less POH1 (which may go negative). Compared in whole minutes, and the excess
// keeps its time of day only, so whole days of it are lost.
Datum overtime(Datum presence, Datum workingTime, Datum POH, Datum POH1);
