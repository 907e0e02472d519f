#pragma once

#include "overview/timesheet.h"

#include <QString>
#include <optional>

class QPageLayout;
class QPagedPaintDevice;

// The timesheet drawn on A4 pages in black and white: a printer, a print preview or a PDF
// file. The rows and figures come from Timesheet; only the page's look is made here.
namespace TimesheetPage {

// A4 upright; the page keeps its own margins.
QPageLayout pageLayout();
// Draws every page, on a device laid out by pageLayout(); false when the device could not be
// painted on.
bool render(QPagedPaintDevice& device, const Timesheet& sheet);

// Writes the sheet as a PDF file, whole or not at all: a file already there stays as it was on
// failure. The reason in Czech on failure.
std::optional<QString> writePdf(const QString& path, const Timesheet& sheet);

// The file name offered for the sheet: "výkaz 2026-03.pdf".
QString fileName(const Timesheet& sheet);

} // namespace TimesheetPage
