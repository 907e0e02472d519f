#pragma once

#include "overview/frmhodinydtb.h"

#include <QPointer>

class QWidget;

// The monthly overview window: the listing, the editor and the plan.
class OverviewCompanion
{
public:
    explicit OverviewCompanion(QWidget& mainWindow);
    ~OverviewCompanion();

    // Opens the window beside the main window, or brings the open one forward.
    void open();
    // The open window, or nullptr.
    frmHodinyDTB* window() const { return m_window; }

private:
    QWidget& m_mainWindow;
    QPointer<frmHodinyDTB> m_window;
};
