#pragma once

#include "overview/timesheet.h"

#include <QDialog>
#include <memory>

class Platform;
class QPrinter;
class QPrintPreviewWidget;
class QPushButton;

// The timesheet's print preview: printed through the system's printer dialog, or saved as PDF.
class frmVykaz : public QDialog
{
    Q_OBJECT

public:
    frmVykaz(Timesheet sheet, Platform& platform, QWidget* parent = nullptr);
    ~frmVykaz() override;

    const Timesheet& sheet() const { return m_sheet; }
    // Writes the PDF and says so in a box; false when it could not be written.
    bool saveAs(const QString& path);
    void chooseAndSave();
    void print();

private:
    Timesheet m_sheet;
    Platform& m_platform;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget* m_preview = nullptr;
};
