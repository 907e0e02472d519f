#pragma once

#include <QString>
#include <memory>

class AttendanceDatabase;
class Boxes;
class Clock;
class CalendarCompanion;
class DayKeeper;
class Form1;
class Desktop;
class OverviewCompanion;
class SettingsCompanion;
class SettingsStore;
class ShellCompanions;

// The windows of a running program around the main window, each folder's own: the reminders,
// the mini window, the tray icon and the help commands (ui/), the calendar (calendar/), the
// monthly overview (overview/) and the settings dialog (settings/). They are connected here to
// what the day says and to the main window's menu; nothing is handed on by hand.
class ProgramWindows
{
public:
    // helpDocument is the help's file.
    ProgramWindows(Form1& mainWindow, DayKeeper& day, SettingsStore& store,
                   AttendanceDatabase& database, const Clock& clock, Boxes& boxes, Desktop& desktop,
                   const QString& helpDocument);
    ~ProgramWindows();

    ShellCompanions& shell() const { return *m_shell; }
    CalendarCompanion& calendar() const { return *m_calendar; }
    OverviewCompanion& overview() const { return *m_overview; }
    SettingsCompanion& settings() const { return *m_settings; }

private:
    Form1& m_mainWindow;
    std::unique_ptr<ShellCompanions> m_shell;
    std::unique_ptr<CalendarCompanion> m_calendar;
    std::unique_ptr<OverviewCompanion> m_overview;
    std::unique_ptr<SettingsCompanion> m_settings;
};
