/*
 * Puts a CSV export entry into a window's menu and carries the export out. A click takes the month
 * the window lists, asks for a file and hands both to exportMonthTo, which lets the month source
 * write the records and reports the result in a box. Cancelling the file dialog ends it without a
 * message.
 */
#include "overview/csvexportmenu.h"

#include "common/boxes.h"
#include "overview/monthmodel.h"
#include "overview/monthsource.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QPointer>

namespace {

const QString title = QStringLiteral("Export do CSV :");

QString chooseFile(QWidget& window, const MonthSelection& month)
{
    // The month's caption serves as the suggested file name; a slash in it would be read as a
    // folder, so it becomes a dash.
    QString name = MonthSource::caption(month);
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    if (name.isEmpty())
        name = QStringLiteral("docházka");
    QFileDialog dialog(&window, QStringLiteral("Export do CSV"),
                       QDir::home().filePath(name + QStringLiteral(".csv")),
                       QStringLiteral("Soubory CSV (*.csv);;Všechny soubory (*)"));
    dialog.setObjectName(QStringLiteral("dlgExportCsv"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Uložit"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Storno"));
    // An empty path tells the caller that nothing was chosen.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

} // namespace

void addCsvExportEntry(QMenu& menu, QWidget& window, const MonthModel& listed)
{
    QAction* entry = menu.addAction(QStringLiteral("Export do CSV…"));
    entry->setObjectName(QStringLiteral("mnuExportCsv"));
    QPointer<QWidget> owner(&window);
    // With the window as context, the connection ends when the window does. The model is held by
    // reference, so it must live as long as the entry can be clicked.
    QObject::connect(entry, &QAction::triggered, &window, [owner, &listed] {
        const MonthSource& source = listed.source();
        // A copy taken before the dialog opens, so the suggested name and the exported records
        // belong to the same month even if the list changes meanwhile.
        const MonthSelection month = listed.listedMonth();
        // A text typed into the chooser that names no month has no records to write.
        if (!month.namesMonth()) {
            source.boxes().messageBox(
                QStringLiteral("Vyberte prosím měsíc ze seznamu; export se zapisuje za jeden "
                               "měsíc."),
                title, Boxes::Icon::Exclamation);
            return;
        }
        const QString path = owner ? chooseFile(*owner, month) : QString();
        if (!path.isEmpty())
            exportMonthTo(source, path, month);
    });
}

void exportMonthTo(const MonthSource& source, const QString& path, const MonthSelection& month)
{
    Boxes& boxes = source.boxes();
    const DatabaseResult<int> written = source.exportCsv(month, path);
    if (!written.ok()) {
        // The technical detail follows on its own line in brackets, and only when there is one.
        boxes.messageBox(
            written.error + QStringLiteral("\nSoubor zůstal, jak byl, a nic se nezměnilo.") +
                (written.detail.isEmpty() ? QString()
                                          : QStringLiteral("\n(%1)").arg(written.detail)),
            title, Boxes::Icon::Stop);
        return;
    }
    boxes.messageBox(QStringLiteral("Měsíc %1: zapsáno záznamů %2 do souboru %3.")
                         .arg(MonthSource::caption(month))
                         .arg(written.value)
                         .arg(QDir::toNativeSeparators(path)),
                     title, Boxes::Icon::Information);
}
