#pragma once

#include "app/workday.h"

// The day's bookkeeping: 1 stores the arrival as the day state, anything else appends the
// departure. False when a departure could not be made safe.
bool ZapisPracDobu(quint8 Radek, const Workday& workday);
