#pragma once

#include "app/companions.h"

#include <memory>

class AttendanceDatabase;
class CalendarCompanion;
class Form1;
class OverviewCompanion;
class SettingsStore;
class SettingsCompanion;
class ShellCompanions;

// The real companion windows of a running program. Each folder owns its part: the reminders,
// the mini window, the tray icon and the help commands (ui/), the calendar (calendar/), the
// monthly overview (overview/) and the settings dialog (settings/). This class only hands
// the calls on.
class CompanionWindows : public Companions
{
public:
    // helpDocument is the help's file.
    CompanionWindows(Form1& mainWindow, SettingsStore& store, AttendanceDatabase& database,
                     const QString& helpDocument);
    ~CompanionWindows() override;

    void raiseWarning() override;
    void raiseEnd() override;
    void closeEnd() override;
    void raiseMeal(Meal meal) override;
    void raiseCustom() override;

    void setMiniCountdown(const QString& text) override;
    void setOvertime(bool overtime) override;
    bool showMini() override;
    bool raiseMini() override;

    void showTrayIcon() override;
    void removeTrayIcon() override;

    void openSettings() override;
    void openOverview() override;
    void openCalendar() override;
    void openHelp() override;
    void showVersion() override;
    void openHomePage() override;
    void openDirectorySite() override;

private:
    SettingsStore& m_store;
    std::unique_ptr<ShellCompanions> m_shell;
    std::unique_ptr<CalendarCompanion> m_calendar;
    std::unique_ptr<OverviewCompanion> m_overview;
    std::unique_ptr<SettingsCompanion> m_settings;
};
