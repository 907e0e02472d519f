#pragma once

class QWidget;

// The month calendar window.
class CalendarCompanion
{
public:
    explicit CalendarCompanion(QWidget& mainWindow);
    ~CalendarCompanion();

    // Opens the window beside the main window, or brings the open one forward.
    void open();

private:
    QWidget& m_mainWindow;
};
