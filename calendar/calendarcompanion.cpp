/*
 * Gives SingleWindow a factory that creates the calendar window and runs Form_Load before handing
 * it over, so it arrives already placed and filled.
 */
#include "calendar/calendarcompanion.h"

#include "calendar/frmkalend.h"

CalendarCompanion::CalendarCompanion(const Clock& clock, QWidget& mainWindow)
    : m_clock(clock), m_mainWindow(mainWindow)
{
}

CalendarCompanion::~CalendarCompanion() = default;

void CalendarCompanion::open()
{
    m_window.open([this] {
        auto* window = new frmKalend(m_clock, m_mainWindow);
        window->Form_Load();
        return window;
    });
}

frmKalend* CalendarCompanion::window() const
{
    return m_window.window();
}
