#pragma once

#include "common/meal.h"

#include <QString>

// The windows around the main window that the start-up, the tick and the menu reach:
// reminders, the mini window, the tray icon, the calendar, the overview, the settings
// dialog and the help commands. Each does nothing until its window is built.
class Companions
{
public:
    virtual ~Companions();

    virtual void raiseWarning() {}
    virtual void raiseEnd() {}
    virtual void closeEnd() {}
    virtual void raiseMeal(Meal) {}
    virtual void raiseCustom() {}

    // The mini window's countdown, written whether it is shown or not.
    virtual void setMiniCountdown(const QString&) {}
    // Whether the person works past the end: the mini countdown is then yellow.
    virtual void setOvertime(bool) {}
    // Shows the mini window; false when there is none to show.
    virtual bool showMini() { return false; }
    // Brings the mini window forward if it is showing; false when it is not.
    virtual bool raiseMini() { return false; }

    virtual void showTrayIcon() {}
    virtual void removeTrayIcon() {}

    virtual void openSettings() {}
    virtual void openOverview() {}
    virtual void openCalendar() {}
    virtual void openHelp() {}
    virtual void showVersion() {}
    virtual void openHomePage() {}
    virtual void openDirectorySite() {}
};
