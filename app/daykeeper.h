#pragma once

#include "app/daystate.h"
#include "app/programfiles.h"
#include "app/runfile.h"
#include "app/workday.h"
#include "common/platform.h"
#include "db/pendingrecords.h"

#include <QString>
#include <array>
#include <optional>

class AttendanceDatabase;
class SettingsStore;

// What a start-up leaves for the main window to show and do.
struct StartupOutcome
{
    QString countdown;                // lblTimer and the mini window's lblMin
    std::array<QString, 4> fieldText; // lblNastPD(0) ... lblNastPD(3)
    QString modeLetter;               // lblWin; empty keeps the letter shown
    int timerIntervalMs = 0;          // 0: no tick at all
    bool openCalendar = false;
};

// The two halves of the day's bookkeeping.
enum class DayStep
{
    Arrival,  // the day state at a start-up
    Departure // the record at the end of the run
};

// The one owner of the day: the arrival in force, the day state of the last start-up, the run
// file and the record written at the departure, with the day's working values and the tick's
// arithmetic. It is given the settings, the database, the platform and the files it keeps;
// nothing of the day is kept anywhere else.
class DayKeeper
{
public:
    DayKeeper(SettingsStore& store, AttendanceDatabase& database, Platform& platform,
              const ProgramFiles& files);

    // The start-up sequence without its window: the legacy clean-up, the first run or the
    // refresh of a later run, the waiting records, a killed run's day, the arrival by the start
    // mode, the day state, the end and every reminder moment. F3 runs it again.
    StartupOutcome startUp();

    // One tick at `now`: the run file's sign of life, then what the tick must show and raise.
    Workday::TickDue tick(Datum now);
    Workday::Reminders answerEnd(bool goOn, Datum now) { return m_workday.answerEnd(goOn, now); }
    void postponeEnd() { m_workday.postponeEnd(); }

    // "Příchod-oprava": asks for the day's arrival and stores it as corrected by hand. The
    // running countdown keeps its arrival until the next start-up.
    void JakDlouhoBeziWindows();

    // The arrival stores the day state; the departure appends the record and is true once the
    // record is safe (in the database or waiting in a file), having told the user otherwise.
    bool ZapisPracDobu(DayStep step);

    const Workday& workday() const { return m_workday; }
    // The day state of this run's last start-up, or nothing before the first one.
    const std::optional<DayState>& dayState() const { return m_dayState; }
    const ProgramFiles& files() const { return m_files; }
    const RunFile& runFile() const { return m_runFile; }

private:
    void VlozStart();
    bool VlozEnd();
    void tellUser(const QString& text, Platform::Icon icon);

    SettingsStore& m_store;
    AttendanceDatabase& m_database;
    Platform& m_platform;
    ProgramFiles m_files;
    PendingRecords m_pending;
    RunFile m_runFile;
    Workday m_workday;
    std::optional<DayState> m_dayState;
    bool m_databaseFolderChecked = false;
};
