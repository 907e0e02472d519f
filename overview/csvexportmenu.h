#pragma once

#include <QString>
#include <functional>

class AttendanceDatabase;
class QMenu;
class QWidget;
class SettingsStore;

// "Export do CSV…" in a window's menu: the month that window lists, to a file the user picks
// in the standard file dialog. listedMonth gives the month label at the moment of the export.
void addCsvExportEntry(QMenu& menu, QWidget& window, std::function<QString()> listedMonth,
                       AttendanceDatabase& database, const SettingsStore& store);

// The export itself, once the file is chosen: tells the user what was written or why not.
void exportMonthTo(AttendanceDatabase& database, const SettingsStore& store, const QString& path,
                   const QString& monthLabel);
