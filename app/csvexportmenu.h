#pragma once

#include <QString>
#include <functional>

class QMenu;
class QWidget;

// "Export do CSV…" in a window's menu: the month that window lists, to a file the user picks
// in the standard file dialog. listedMonth gives the month label at the moment of the export.
void addCsvExportEntry(QMenu& menu, QWidget& window, std::function<QString()> listedMonth);

// The export itself, once the file is chosen: tells the user what was written or why not.
void exportMonthTo(const QString& path, const QString& monthLabel);
