#pragma once

#include <QString>

class Form1;

// The reminder windows, the mini window, the tray icon and the commands of the second menu.
class ShellCompanions
{
public:
    explicit ShellCompanions(Form1& mainWindow);
    ~ShellCompanions();

    void raiseWarning();
    void raiseEnd();
    void closeEnd();
    // The main window's Tag names the meal.
    void raiseMeal();
    void raiseCustom();

    // The mini window's countdown, written whether it is shown or not.
    void setMiniCountdown(const QString& text);
    void setMiniOvertime(bool overtime);
    // Shows the mini window; false when there is none to show.
    bool showMini();

    void showTrayIcon();
    void removeTrayIcon();

    void openHelp();
    void showVersion();
    void openHomePage();
    void openDirectorySite();

private:
    Form1& m_mainWindow;
};
