/*
 * Exports one call that shows the system's print dialog and prints the chosen pages through the
 * caller's painting function. Layout and name are set on the printer before the dialog opens; the
 * page range is read after it is accepted, and only then does painting begin.
 */
#include "overview/printmodule/printmodule.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <type_traits>

extern "C" Q_DECL_EXPORT PrintModule::Outcome
tikovec_print_pages_1(QWidget* parent, const QPageLayout& layout, const QString& documentName,
                      int pageCount, const PrintModule::PaintPage& paintPage)
{
    // A C name carries no parameter types, so a signature that strayed from PrintPages would go
    // unnoticed when the symbol is looked up; this stops the build.
    static_assert(std::is_same_v<decltype(&tikovec_print_pages_1), PrintModule::PrintPages>);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(layout);
    // The pages keep margins of their own: the painting gets the whole sheet.
    printer.setFullPage(true);
    printer.setDocName(documentName);

    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("dlgTisk"));
    dialog.setWindowTitle(QStringLiteral("Tisk výkazu"));
    dialog.setMinMax(1, pageCount);
    // Qt names the file to print to after the document on X11 alone, and elsewhere offers only
    // its folder: the document's name there too.
    if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        file && QFileInfo(file->text()).fileName().isEmpty())
        file->setText(
            QDir(file->text().isEmpty() ? QDir::homePath() : file->text()).filePath(documentName));
    if (dialog.exec() != QDialog::Accepted)
        return PrintModule::Outcome::Cancelled;

    int first = 1;
    int last = pageCount;
    // The dialog counts pages from 1, paintPage from 0. Asking for 2 to 9 of 5 pages prints 2 to
    // 5.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(printer.fromPage(), 1);
        last = std::min(printer.toPage() > 0 ? printer.toPage() : pageCount, pageCount);
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return PrintModule::Outcome::Failed;
    const QRectF paper(0, 0, printer.width(), printer.height());
    for (int page = first; page <= last; ++page) {
        // The painter begins on a fresh page, so a new one is needed only between pages.
        if (page > first && !printer.newPage())
            return PrintModule::Outcome::Failed;
        paintPage(painter, page - 1, paper);
    }
    return painter.end() ? PrintModule::Outcome::Printed : PrintModule::Outcome::Failed;
}
