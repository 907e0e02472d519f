#include "overview/csvexportmenu.h"

#include "common/boxes.h"
#include "overview/monthsource.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QPointer>

namespace {

const QString title = QStringLiteral("Export do CSV :");

QString shownMonth(const MonthSelection& month)
{
    return month.year ? QStringLiteral("%1 %2").arg(month.label.trimmed()).arg(*month.year)
                      : month.label.trimmed();
}

QString chooseFile(QWidget& window, const MonthSelection& month)
{
    QString name = shownMonth(month);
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
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

} // namespace

void addCsvExportEntry(QMenu& menu, QWidget& window, std::function<MonthSelection()> listedMonth,
                       const MonthSource& source)
{
    QAction* entry = menu.addAction(QStringLiteral("Export do CSV…"));
    entry->setObjectName(QStringLiteral("mnuExportCsv"));
    QPointer<QWidget> owner(&window);
    QObject::connect(entry, &QAction::triggered, &window, [owner, listedMonth, &source] {
        const MonthSelection month = listedMonth();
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
        boxes.messageBox(
            written.error + QStringLiteral("\nSoubor zůstal, jak byl, a nic se nezměnilo.") +
                (written.detail.isEmpty() ? QString()
                                          : QStringLiteral("\n(%1)").arg(written.detail)),
            title, Boxes::Icon::Stop);
        return;
    }
    boxes.messageBox(QStringLiteral("Měsíc %1: zapsáno záznamů %2 do souboru %3.")
                         .arg(shownMonth(month))
                         .arg(written.value)
                         .arg(QDir::toNativeSeparators(path)),
                     title, Boxes::Icon::Information);
}
