#pragma once

#include "overview/printmodule/printmodule.h"
#include "overview/timesheet.h"

#include <QDialog>

class PagePreview;
class Boxes;

// The timesheet's pages in a preview: printed through the system's printer dialog, which the
// print module brings when "Tisk…" is pressed, or saved as PDF.
class frmVykaz : public QDialog
{
    Q_OBJECT

public:
    // printModule is the print module's file.
    frmVykaz(Timesheet sheet, Boxes& boxes, const QString& printModule, QWidget* parent = nullptr);
    ~frmVykaz() override;

    const Timesheet& sheet() const { return m_sheet; }
    // Writes the PDF and says so in a box; false when it could not be written.
    bool saveAs(const QString& path);
    void chooseAndSave();
    void print();

private:
    // The sheet's pages for the preview and the printer alike.
    PrintModule::PaintPage paintPage() const;

    Timesheet m_sheet;
    Boxes& m_boxes;
    QString m_printModule;
    PagePreview* m_preview = nullptr;
};
