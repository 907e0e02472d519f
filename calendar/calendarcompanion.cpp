#include "calendar/calendarcompanion.h"

#include "calendar/frmkalend.h"

#include <QWidget>

CalendarCompanion::CalendarCompanion(QWidget& mainWindow) : m_mainWindow(mainWindow) {}

// The window has no owner, so it goes with the companion.
CalendarCompanion::~CalendarCompanion()
{
    delete m_window.data();
}

void CalendarCompanion::open()
{
    if (!m_window) {
        m_window = new frmKalend(m_mainWindow);
        m_window->Form_Load();
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

frmKalend* CalendarCompanion::window() const
{
    return m_window.data();
}
