#pragma once

#include "app/daykeeper.h"
#include "ui/ministandin.h"

#include <QMainWindow>
#include <array>
#include <optional>

class QLabel;
class QMenu;

// The main window: the countdown and the day's times as the day gives them, and the menu.
// It renders what the day says and hands the menu's commands on; the day runs itself.
class Form1 : public QMainWindow
{
    Q_OBJECT
public:
    // The day is not owned.
    explicit Form1(DayKeeper& day, QWidget* parent = nullptr);
    ~Form1() override;

    // The program's start-up: the day, then the window's face. What the first paint does not
    // need (faceShown) waits until the window is up when finishStartUpAfterFirstPaint() came
    // first.
    void Form_Load();
    // A desktop's start: what the first paint does not need waits until the window is up.
    void finishStartUpAfterFirstPaint();

    void mnuCas_Click();
    void mnuPrichod_Click();
    void mnuAktual_Click();
    void mnuZobr_Click();
    void mnuKalend_Click();
    void mnuMini_Click();
    void mnuPrestavka_Click();
    void mnuKonec_Click();
    void Form_Unload();
    // Another start of the program asks the running one to show itself.
    void bringForward();

    bool hasEnded() const { return m_day.hasFinished(); }
    QMenu* mnuNastav() const { return m_mnuNastav; }
    // The strip that stands in for this window while it is hidden ("Mini PD"); without one the
    // window stays. Not owned; made after the window, whose menu the strip's tray icon shares.
    void setMiniStandIn(MiniStandIn* standIn) { m_miniStandIn = standIn; }

signals:
    // A start-up's face is on the screen: the tray icon, the mini strip, the program's icon
    // and the calendar may follow.
    void faceShown(const DayFace& face);
    // The menu's commands for the windows around this one.
    void settingsRequested();
    void overviewRequested();
    void calendarRequested();
    void helpRequested();
    void versionRequested();
    void homePageRequested();
    void directorySiteRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    void buildFace();
    void placeWindow();
    void showFace(const DayFace& face);
    void showCountdown(const QString& text);
    void showNote(const QString& text);
    void finishStartUp();

    DayKeeper& m_day;
    MiniStandIn* m_miniStandIn = nullptr;
    QMenu* m_mnuNastav = nullptr;
    QLabel* lblTimer = nullptr;
    std::array<QLabel*, 4> lblNastPD{};
    QLabel* lblWin = nullptr;
    // Above the countdown: a break that runs, or that no day runs.
    QLabel* lblPrest = nullptr;
    std::optional<DayFace> m_pendingFace;
    bool m_painted = false;
    bool m_afterFirstPaint = false;
    bool m_shownOnce = false;
};
