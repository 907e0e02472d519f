/*
 * Passes each call from the main window's side on to one of four owned parts: the settings,
 * overview and calendar commands go to a part of their own, everything else goes to the shell
 * part. The parts are built together in the constructor and live as long as this object. They work
 * on the main window, settings store and database handed in by reference, so those must outlive
 * it.
 */
#include "app/companionwindows.h"

#include "app/form1.h"
#include "calendar/calendarcompanion.h"
#include "overview/overviewcompanion.h"
#include "settings/settingscompanion.h"
#include "settings/settingsstore.h"
#include "ui/shellcompanions.h"

// The lambda holds the store by reference and reads Mi at each call, so a setting changed while
// the program runs counts without a rebuild.
CompanionWindows::CompanionWindows(Form1& mainWindow, SettingsStore& store,
                                   AttendanceDatabase& database, const QString& helpDocument)
    : m_store(store),
      m_shell(std::make_unique<ShellCompanions>(mainWindow, mainWindow.mnuNastav(), helpDocument,
                                                [&store] { return store.get(Keys::Mi); })),
      m_calendar(std::make_unique<CalendarCompanion>(Platform::instance(), mainWindow)),
      m_overview(std::make_unique<OverviewCompanion>(mainWindow, store, database)),
      m_settings(std::make_unique<SettingsCompanion>(mainWindow, store))
{
}

// Defaulted here, not in the header, because unique_ptr needs the complete types to delete the
// parts.
CompanionWindows::~CompanionWindows() = default;

void CompanionWindows::raiseWarning()
{
    m_shell->raiseWarning();
}
void CompanionWindows::raiseEnd()
{
    m_shell->raiseEnd();
}
void CompanionWindows::closeEnd()
{
    m_shell->closeEnd();
}
void CompanionWindows::raiseMeal(Meal meal)
{
    m_shell->raiseMeal(meal);
}
void CompanionWindows::raiseCustom()
{
    // The text is read at the moment of raising, so it is the one now in the settings.
    m_shell->raiseCustom(m_store.get(Keys::VNST));
}
void CompanionWindows::setMiniCountdown(const QString& text)
{
    m_shell->setMiniCountdown(text);
}
void CompanionWindows::setOvertime(bool overtime)
{
    m_shell->setOvertime(overtime);
}
bool CompanionWindows::showMini()
{
    return m_shell->showMini();
}
bool CompanionWindows::raiseMini()
{
    return m_shell->raiseMini();
}
void CompanionWindows::showTrayIcon()
{
    m_shell->showTrayIcon();
}
void CompanionWindows::removeTrayIcon()
{
    m_shell->removeTrayIcon();
}
void CompanionWindows::openSettings()
{
    m_settings->open();
}
void CompanionWindows::openOverview()
{
    m_overview->open();
}
void CompanionWindows::openCalendar()
{
    m_calendar->open();
}
void CompanionWindows::openHelp()
{
    m_shell->openHelp();
}
void CompanionWindows::showVersion()
{
    m_shell->showVersion();
}
void CompanionWindows::openHomePage()
{
    m_shell->openHomePage();
}
void CompanionWindows::openDirectorySite()
{
    m_shell->openDirectorySite();
}
