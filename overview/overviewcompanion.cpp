#include "overview/overviewcompanion.h"

#include "overview/csvexportmenu.h"

OverviewCompanion::OverviewCompanion(QWidget& mainWindow, SettingsStore& store,
                                     AttendanceDatabase& database)
    : m_mainWindow(mainWindow), m_store(store), m_database(database)
{
}

OverviewCompanion::~OverviewCompanion() = default;

void OverviewCompanion::open()
{
    // A closed window is gone; the next opening loads it afresh and lists the current month.
    m_window.open([this] {
        auto* window = new frmHodinyDTB(m_store, m_database, &m_mainWindow);
        addCsvExportEntry(
            *window->settingsMenu(), *window, [window] { return window->listedMonth(); },
            m_database, m_store);
        return window;
    });
}
