#include "settings/settingscompanion.h"

#include "settings/frmnastavtimer.h"

SettingsCompanion::SettingsCompanion(QWidget& mainWindow, SettingsStore& store)
    : m_mainWindow(mainWindow), m_store(store)
{
}

SettingsCompanion::~SettingsCompanion() = default;

void SettingsCompanion::open()
{
    m_window.open([this] { return new frmNastavTimer(m_mainWindow, m_store); });
}

frmNastavTimer* SettingsCompanion::window() const
{
    return m_window.window();
}
