#include "settings/settingsstore.h"

#include "common/platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <QHash>
#include <QSet>
#include <memory>

namespace {

bool failureReported = false;
int batchDepth = 0;
// The open files of the batch that stands, by path.
QHash<QString, std::shared_ptr<QSettings>> batchFiles;
QSet<QString> batchChanged;

QString settingsKey(const QString& section, const QString& key)
{
    return section + u'/' + key;
}

void reportFailure(const QString& path)
{
    if (failureReported)
        return;
    failureReported = true;
    if (Platform::instance().systemClosing())
        return;
    Platform::instance().messageBox(
        QStringLiteral("Nastavení nelze uložit do souboru %1. Program poběží dál, ale změny "
                       "nastavení se po ukončení ztratí. Zkontrolujte prosím volné místo na disku "
                       "a práva k souboru.")
            .arg(QDir::toNativeSeparators(path)),
        QStringLiteral("Nastavení :"), 48);
}

bool written(QSettings& settings, const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    settings.sync();
    return settings.status() == QSettings::NoError && QFileInfo(path).isFile();
}

// The batch's open file, or a fresh one outside a batch.
std::shared_ptr<QSettings> openFile(const QString& path)
{
    if (batchDepth == 0)
        return std::make_shared<QSettings>(path, QSettings::IniFormat);
    auto& file = batchFiles[path];
    if (!file)
        file = std::make_shared<QSettings>(path, QSettings::IniFormat);
    return file;
}

} // namespace

SettingsStore::Batch::Batch()
{
    ++batchDepth;
}

SettingsStore::Batch::~Batch()
{
    if (--batchDepth > 0)
        return;
    const auto files = std::exchange(batchFiles, {});
    const auto changed = std::exchange(batchChanged, {});
    for (const QString& path : changed) {
        if (!written(*files.value(path), path))
            reportFailure(path);
    }
}

QString SettingsStore::filePath(const QString& application)
{
    const QString home = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return home + QStringLiteral("/Tikovec/") + application + QStringLiteral(".ini");
}

QString SettingsStore::get(const QString& application, const QString& section, const QString& key)
{
    const QString path = filePath(application);
    if (!batchChanged.contains(path) && !QFileInfo(path).isFile())
        return QString();
    const QVariant value = openFile(path)->value(settingsKey(section, key));
    // A hand-written value with a comma comes back as a list; keep it one text.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

bool SettingsStore::save(const QString& application, const QString& section, const QString& key,
                         const QString& value)
{
    const QString path = filePath(application);
    const auto settings = openFile(path);
    settings->setValue(settingsKey(section, key), value);
    if (batchDepth > 0) {
        batchChanged.insert(path);
        return true;
    }
    if (written(*settings, path))
        return true;
    reportFailure(path);
    return false;
}

void SettingsStore::deleteApplication(const QString& application)
{
    const QString path = filePath(application);
    {
        // Empties the shared cache too, so a later get in this run sees nothing.
        const auto settings = openFile(path);
        settings->clear();
        settings->sync();
    }
    batchFiles.remove(path);
    batchChanged.remove(path);
    QFile::remove(path);
}

void SettingsStore::resetFailureNotice()
{
    failureReported = false;
}
