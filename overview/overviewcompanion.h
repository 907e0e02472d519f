#pragma once

#include "overview/frmhodinydtb.h"
#include "ui/singlewindow.h"

class AttendanceDatabase;
class Boxes;
class Clock;
class QWidget;
class SettingsStore;

// The monthly overview window: the listing, the editor and the plan.
class OverviewCompanion
{
public:
    // printModule is the print module's file, which the timesheet's "Tisk…" loads.
    OverviewCompanion(QWidget& mainWindow, SettingsStore& store, AttendanceDatabase& database,
                      const Clock& clock, Boxes& boxes, const QString& printModule);
    ~OverviewCompanion();

    // Opens the window beside the main window, or brings the open one forward.
    void open();
    // The records changed outside the window (a departure written, a killed run's day
    // recovered): the open window lists its month again.
    void recordsChanged();
    // The open window, or nullptr.
    frmHodinyDTB* window() const { return m_window.window(); }

private:
    QWidget& m_mainWindow;
    SettingsStore& m_store;
    AttendanceDatabase& m_database;
    const Clock& m_clock;
    Boxes& m_boxes;
    QString m_printModule;
    SingleWindow<frmHodinyDTB> m_window;
};
