#pragma once

#include "app/daystate.h"
#include "common/moment.h"
#include "db/attendancerecord.h"

class SettingsStore;

// The record of a day that ends at `departure` (its seconds dropped): the arrival and the
// departure on the wall clock, the length in real time and the overtime by the working time
// and the break rule's POH and POH1. The length is the presence; the overtime counts work, the
// presence less `breaksBeyond` seconds of breaks beyond the planned one. A month label or
// weekday that is no such text gives way to the day's own. A day that ended before its
// arrival has a length and overtime of 0:00.
AttendanceRecord departureRecord(const DayState& state, Datum workingTime, Datum POH, Datum POH1,
                                 Moment departure, qint64 breaksBeyond = 0);

// The same, with POH and POH1 as the settings hold them.
AttendanceRecord departureRecord(const DayState& state, Datum workingTime,
                                 const SettingsStore& store, Moment departure,
                                 qint64 breaksBeyond = 0);

// True when the departure, to the minute, comes before the day's arrival: an own time later
// than the start or the wake, or an arrival corrected by hand to a later time.
bool endsBeforeItsArrival(const DayState& state, Moment departure);

// The day state as section St holds it, for a departure with no start-up of its own: a text
// edited by hand so that it no longer reads gives way to what the departure knows (its day,
// and for the arrival the departure itself, a day of no length to be corrected later).
DayState storedDayState(const SettingsStore& store, Moment departure);
