#include "settings/settingscompanion.h"

#include "settings/frmnastavtimer.h"

SettingsCompanion::SettingsCompanion(QWidget& mainWindow, SettingsStore& store, Platform& platform)
    : m_mainWindow(mainWindow), m_store(store), m_platform(platform)
{
}

SettingsCompanion::~SettingsCompanion() = default;

void SettingsCompanion::open()
{
    m_window.open([this] { return new frmNastavTimer(m_mainWindow, m_store, m_platform); });
}

frmNastavTimer* SettingsCompanion::window() const
{
    return m_window.window();
}
