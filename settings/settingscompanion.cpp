/*
 * Creates the settings dialog on demand through a SingleWindow, from references that must outlive
 * it.
 */
#include "settings/settingscompanion.h"

#include "settings/frmnastavtimer.h"

SettingsCompanion::SettingsCompanion(QWidget& mainWindow, SettingsStore& store, const Clock& clock,
                                     Boxes& boxes)
    : m_mainWindow(mainWindow), m_store(store), m_clock(clock), m_boxes(boxes)
{
}

// Defaulted here, where frmNastavTimer is complete; the header only forward-declares it.
SettingsCompanion::~SettingsCompanion() = default;

void SettingsCompanion::open()
{
    m_window.open([this] { return new frmNastavTimer(m_mainWindow, m_store, m_clock, m_boxes); });
}

frmNastavTimer* SettingsCompanion::window() const
{
    return m_window.window();
}
