#include "overview/overviewcompanion.h"

#include "app/csvexportmenu.h"
#include "overview/frmhodinydtb.h"

#include <QWidget>

OverviewCompanion::OverviewCompanion(QWidget& mainWindow) : m_mainWindow(mainWindow) {}

OverviewCompanion::~OverviewCompanion() = default;

void OverviewCompanion::open()
{
    // A closed window is gone; the next opening loads it afresh and lists the current month.
    if (!m_window) {
        m_window = new frmHodinyDTB(&m_mainWindow);
        frmHodinyDTB* window = m_window;
        addCsvExportEntry(*window->settingsMenu(), *window,
                          [window] { return window->listedMonth(); });
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}
