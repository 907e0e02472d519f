#include "settings/settingscompanion.h"

#include "settings/frmnastavtimer.h"

#include <QWidget>

SettingsCompanion::SettingsCompanion(QWidget& mainWindow) : m_mainWindow(mainWindow) {}

SettingsCompanion::~SettingsCompanion() = default;

void SettingsCompanion::open()
{
    // A closed dialog waits for its deletion; it is not the open one.
    if (!m_window || !m_window->isVisible())
        m_window = new frmNastavTimer(m_mainWindow);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

frmNastavTimer* SettingsCompanion::window() const
{
    return m_window;
}
