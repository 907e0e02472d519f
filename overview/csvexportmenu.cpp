#include "overview/csvexportmenu.h"

#include "common/platform.h"
#include "db/attendancedatabase.h"
#include "db/csvexport.h"
#include "settings/ownsettings.h"
#include "settings/settingsstore.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QPointer>

namespace {

const QString title = QStringLiteral("Export do CSV :");

QString chooseFile(QWidget& window, const QString& monthLabel)
{
    QString name = monthLabel.trimmed();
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

void addCsvExportEntry(QMenu& menu, QWidget& window, std::function<QString()> listedMonth,
                       AttendanceDatabase& database, const SettingsStore& store)
{
    QAction* entry = menu.addAction(QStringLiteral("Export do CSV…"));
    entry->setObjectName(QStringLiteral("mnuExportCsv"));
    QPointer<QWidget> owner(&window);
    QObject::connect(entry, &QAction::triggered, &window, [owner, listedMonth, &database, &store] {
        const QString label = listedMonth();
        const QString path = owner ? chooseFile(*owner, label) : QString();
        if (!path.isEmpty())
            exportMonthTo(database, store, path, label);
    });
}

void exportMonthTo(AttendanceDatabase& database, const SettingsStore& store, const QString& path,
                   const QString& monthLabel)
{
    const DatabaseResult<int> written = CsvExport::writeMonth(
        database, path, monthLabel, std::nullopt, readTimeSetting(store, Keys::DPD));
    if (!written.ok()) {
        Platform::instance().messageBox(
            written.error + QStringLiteral("\nSoubor zůstal, jak byl, a nic se nezměnilo.") +
                (written.detail.isEmpty() ? QString()
                                          : QStringLiteral("\n(%1)").arg(written.detail)),
            title, Platform::Icon::Stop);
        return;
    }
    Platform::instance().messageBox(QStringLiteral("Měsíc %1: zapsáno záznamů %2 do souboru %3.")
                                        .arg(monthLabel.trimmed())
                                        .arg(written.value)
                                        .arg(QDir::toNativeSeparators(path)),
                                    title, Platform::Icon::Information);
}
