#pragma once

#include "ui/singlewindow.h"

class Platform;
class QWidget;
class frmKalend;

// The month calendar window.
class CalendarCompanion
{
public:
    CalendarCompanion(Platform& platform, QWidget& mainWindow);
    ~CalendarCompanion();

    // Opens the window beside the main window, or brings the open one forward.
    void open();
    // The open window, or nullptr.
    frmKalend* window() const;

private:
    Platform& m_platform;
    QWidget& m_mainWindow;
    SingleWindow<frmKalend> m_window;
};
