#include "overview/overviewcompanion.h"

#include <QWidget>

OverviewCompanion::OverviewCompanion(QWidget& mainWindow) : m_mainWindow(mainWindow) {}

OverviewCompanion::~OverviewCompanion() = default;

void OverviewCompanion::open() {}
