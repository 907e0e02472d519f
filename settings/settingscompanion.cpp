#include "settings/settingscompanion.h"

#include <QWidget>

SettingsCompanion::SettingsCompanion(QWidget& mainWindow) : m_mainWindow(mainWindow) {}

SettingsCompanion::~SettingsCompanion() = default;

void SettingsCompanion::open() {}
