#pragma once

#include "overview/timesheet.h"

#include <QString>
#include <optional>

class QPageLayout;
class QPagedPaintDevice;
class QPainter;
class QRectF;

// The timesheet drawn on A4 pages in black and white: a printer, the preview or a PDF file,
// each page by the same painting. The rows and figures come from Timesheet; only the page's
// look is made here.
namespace TimesheetPage {

// A4 upright; the page keeps its own margins.
QPageLayout pageLayout();
// How many pages the sheet takes.
int pageCount(const Timesheet& sheet);
// Paints page `page` (from 0) into `paper`, the whole sheet of paper in the painter's
// coordinates; the painter is left as it was.
void paintPage(QPainter& painter, const QRectF& paper, const Timesheet& sheet, int page);
// Paints every page on a device laid out by pageLayout(), a new page for each; false when the
// device could not be painted on.
bool render(QPagedPaintDevice& device, const Timesheet& sheet);

// The sheet's text as its pages carry it, painted by the same painting: the lines of print in
// their order down each page, the parts of a line left to right, the pages one after another.
QString text(const Timesheet& sheet);

// Writes the sheet as a PDF file, whole or not at all: a file already there stays as it was on
// failure. The reason in Czech on failure.
std::optional<QString> writePdf(const QString& path, const Timesheet& sheet);

// The file name offered for the sheet, with no blank or diacritics that a mail or a shell could
// trip on: "vykaz-2026-03.pdf".
QString fileName(const Timesheet& sheet);

} // namespace TimesheetPage
