#pragma once

#include "ui/singlewindow.h"

class Clock;
class QWidget;
class frmKalend;

// The month calendar window.
class CalendarCompanion
{
public:
    CalendarCompanion(const Clock& clock, QWidget& mainWindow);
    ~CalendarCompanion();

    // Opens the window beside the main window, or brings the open one forward.
    void open();
    // The open window, or nullptr.
    frmKalend* window() const;

private:
    const Clock& m_clock;
    QWidget& m_mainWindow;
    SingleWindow<frmKalend> m_window;
};
