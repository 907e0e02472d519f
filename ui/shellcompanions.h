#pragma once

#include "common/meal.h"
#include "common/screencorner.h"
#include "ui/ministandin.h"

#include <QPointer>
#include <QString>
#include <QSystemTrayIcon>
#include <functional>
#include <memory>
#include <optional>

class Form2;
class QMenu;
class frmMinPD;
class frmTimer_2;
class frmTimer_3;
class frmVlastni;
class Boxes;
class Desktop;
class QScreen;

// The reminder windows, the mini window, the tray icon and the commands of the second menu.
// Each window is one instance: raised again while it is open, created afresh once closed.
class ShellCompanions : public MiniStandIn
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

    // trayMenu pops up from the tray icon; helpDocument is the help's file; miniCorner gives
    // the mini window's chosen corner each time the window is placed.
    ShellCompanions(QWidget& mainWindow, QMenu* trayMenu, QString helpDocument,
                    std::function<std::optional<ScreenCorner>()> miniCorner, Boxes& boxes,
                    Desktop& desktop);
    ~ShellCompanions() override;

    void raiseWarning();
    void raiseEnd();
    void closeEnd();
    // The meal's window; one that still stands for an earlier meal shows this one.
    void raiseMeal(Meal meal);
    // The custom reminder with its text.
    void raiseCustom(const QString& text);
    // The reminder windows of a day that has ended go without effect.
    void closeDayWindows();

    // The mini window's countdown, written whether it is shown or not.
    void setMiniCountdown(const QString& text);
    // Whether the person works past the end: the mini countdown is yellow then.
    void setOvertime(bool overtime);
    // A break runs: the strip says so ("Přestávka od 12:05"); the empty text for none.
    void setMiniBreak(const QString& text);
    bool showMini() override;
    bool raiseMini() override;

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

    QWidget& m_mainWindow;
    Boxes& m_boxes;
    Desktop& m_desktop;
    QMenu* m_trayMenu;
    QString m_helpDocument;
    std::function<std::optional<ScreenCorner>()> m_miniCorner;
    QPointer<frmTimer_2> m_warning;
    QPointer<frmTimer_3> m_end;
    QPointer<Form2> m_meal;
    QPointer<frmVlastni> m_custom;
    QPointer<frmMinPD> m_mini;
    std::unique_ptr<QSystemTrayIcon> m_tray;
    bool m_overtime = false;
    QString m_miniBreak;
};
