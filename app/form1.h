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

    void Form_Load();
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

private:
    void buildMenu();
    void buildFace();
    void placeWindow();
    void shutdown();
    void askAboutEnd(Datum now);
    void raiseReminders(const Workday::Reminders& due);

    DayKeeper& m_day;
    Companions* m_companions;
    QMenu* m_mnuNastav = nullptr;
    bool m_ending = false;
    bool m_shownOnce = false;
};
