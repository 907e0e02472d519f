#pragma once

#include <QPointer>
#include <QString>
#include <QSystemTrayIcon>
#include <memory>

class Form1;
class Form2;
class frmMinPD;
class frmTimer_2;
class frmTimer_3;
class frmVlastni;
class QScreen;

// The reminder windows, the mini window, the tray icon and the commands of the second menu.
// Each window is one instance: raised again while it is open, created afresh once closed.
class ShellCompanions
{
public:
    // The two addresses and the author line, fixed when the program is built.
    static const QString homePage;
    static const QString directorySite;
    static const QString authorLine;

    // What a mouse action on the tray icon does.
    enum class TrayAction
    {
        None,
        ShowMainWindow,
        HideMainWindow,
        PopUpMenu
    };
    static TrayAction trayAction(QSystemTrayIcon::ActivationReason reason);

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
    void trayActivated(QSystemTrayIcon::ActivationReason reason);

    void openHelp();
    void showVersion();
    void openHomePage();
    void openDirectorySite();

    // The open windows, or nullptr.
    frmTimer_2* warningWindow() const;
    frmTimer_3* endWindow() const;
    Form2* mealWindow() const;
    frmVlastni* customWindow() const;
    frmMinPD* miniWindow() const;
    QSystemTrayIcon* trayIcon() const;

private:
    QScreen* screen() const;
    frmMinPD& mini();
    // Schovej: the main window back on screen, above the others.
    void showMainWindow();

    Form1& m_mainWindow;
    QPointer<frmTimer_2> m_warning;
    QPointer<frmTimer_3> m_end;
    QPointer<Form2> m_meal;
    QPointer<frmVlastni> m_custom;
    QPointer<frmMinPD> m_mini;
    std::unique_ptr<QSystemTrayIcon> m_tray;
    bool m_overtime = false;
};
