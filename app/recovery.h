#pragma once

#include <QString>

class AttendanceDatabase;
class PendingRecords;
class Boxes;
class Clock;
class RunFile;
class SettingsStore;

// The day of a run that ended without recording its departure, recorded at the next start-up
// from the run file that run left.
namespace Recovery {

enum class Outcome
{
    Nothing,  // no file, this run's own file, or a day already recorded
    Recorded, // in the database, or waiting beside it for the next start-up
    Lost,     // found, but neither the database nor a waiting file took it
    Damaged   // the file could not be read; it was set aside
};

// The mark of a recorded departure as the last run left it, read before this start-up changes
// it: Reg, and the run that wrote it (RegRun, empty where an older copy of the program did).
struct DepartureMark
{
    bool recorded = false;
    QString run;
};

// Looks at the file before the start-up overwrites the day state, and tells the user what it
// recorded or set aside.
// `store` gives the day state and the break rule.
Outcome recoverLastRun(const DepartureMark& lastDeparture, const RunFile& runFile,
                       const SettingsStore& store, AttendanceDatabase& database,
                       const PendingRecords& pending, const Clock& clock, Boxes& boxes);

} // namespace Recovery
