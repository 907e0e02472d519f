#pragma once

#include "db/monthselection.h"

#include <QString>
#include <functional>

class MonthModel;
class MonthSource;
class QMenu;
class QWidget;

// "Export do CSV…" in a window's menu: the month that window lists (of its year), to a file the
// user picks in the standard file dialog.
void addCsvExportEntry(QMenu& menu, QWidget& window, const MonthModel& month);

// The export itself, once the file is chosen: tells the user what was written or why not.
void exportMonthTo(const MonthSource& source, const QString& path, const MonthSelection& month);
