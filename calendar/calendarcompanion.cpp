#include "calendar/calendarcompanion.h"

#include <QWidget>

CalendarCompanion::CalendarCompanion(QWidget& mainWindow) : m_mainWindow(mainWindow) {}

CalendarCompanion::~CalendarCompanion() = default;

void CalendarCompanion::open() {}
