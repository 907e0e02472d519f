#pragma once

class QWidget;

// The monthly overview window: the listing, the editor and the plan.
class OverviewCompanion
{
public:
    explicit OverviewCompanion(QWidget& mainWindow);
    ~OverviewCompanion();

    // Opens the window beside the main window, or brings the open one forward.
    void open();

private:
    QWidget& m_mainWindow;
};
