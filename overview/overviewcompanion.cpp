/*
 * Keeps the monthly overview as a single window, built by a callback when it is opened, and tells
 * its model about outside changes.
 */
#include "overview/overviewcompanion.h"

#include "overview/csvexportmenu.h"
#include "overview/monthmodel.h"

// The references are stored, so what they refer to must outlive this object; the print module's
// path is copied.
OverviewCompanion::OverviewCompanion(QWidget& mainWindow, SettingsStore& store,
                                     AttendanceDatabase& database, const Clock& clock, Boxes& boxes,
                                     const QString& printModule)
    : m_mainWindow(mainWindow), m_store(store), m_database(database), m_clock(clock),
      m_boxes(boxes), m_printModule(printModule)
{
}

OverviewCompanion::~OverviewCompanion() = default;

void OverviewCompanion::open()
{
    // A closed window is gone; the next opening loads it afresh and lists the current month.
    m_window.open([this] {
        auto* window = new frmHodinyDTB(m_store, m_database, m_clock, m_boxes, &m_mainWindow);
        window->setPrintModule(m_printModule);
        addCsvExportEntry(*window->settingsMenu(), *window, window->model());
        return window;
    });
}

void OverviewCompanion::recordsChanged()
{
    // With no window open there is nothing to refresh.
    if (frmHodinyDTB* open = window())
        open->model().listAgain();
}
