#pragma once

#include "app/workday.h"

#include <QMainWindow>
#include <array>

class Companions;
class DayKeeper;
class QAction;
class QLabel;
class QMenu;
class QTimer;

// The main window: the countdown, the day's times, the menu, the start-up and the tick.
class Form1 : public QMainWindow
{
    Q_OBJECT
public:
    // The day and the companions are not owned; no companions leaves them all doing nothing.
    explicit Form1(DayKeeper& day, Companions* companions = nullptr, QWidget* parent = nullptr);
    ~Form1() override;

    // The companion windows are built on the main window, so they come in after it.
    void setCompanions(Companions* companions);

    // The start-up: the day and the window's texts, then the window icon, the tray icon, the
    // mini strip's countdown and the calendar; those last after the window's first paint
    // when finishStartUpAfterFirstPaint() came first.
    void Form_Load();
    // A desktop's start: what the first paint does not need waits until the window is up.
    void finishStartUpAfterFirstPaint();
    void Timer1_Timer();

    void mnuCas_Click();
    void mnuPrichod_Click();
    void mnuAktual_Click();
    void mnuZobr_Click();
    void mnuKalend_Click();
    void mnuMini_Click();
    void mnuKonec_Click();
    void Form_Unload();
    // A close by the system (signal or end of session): the same shutdown, without boxes.
    void systemClose();
    // Another start of the program asks the running one to show itself.
    void bringForward();

    bool hasEnded() const { return m_ending; }
    const Workday& workday() const;
    QMenu* mnuNastav() const { return m_mnuNastav; }

    QLabel* lblTimer = nullptr;
    std::array<QLabel*, 4> lblNastPD{};
    QLabel* lblWin = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    void buildFace();
    void placeWindow();
    void finishStartUp();
    void shutdown();
    void askAboutEnd(Datum now);
    void raiseReminders(const Workday::Reminders& due);

    DayKeeper& m_day;
    Companions* m_companions;
    QMenu* m_mnuNastav = nullptr;
    bool m_ending = false;
    bool m_painted = false;
    bool m_startUpPending = false;
    bool m_afterFirstPaint = false;
    bool m_openCalendar = false;
    bool m_shownOnce = false;
};
