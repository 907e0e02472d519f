#include "settings/settingsstore.h"

#include "common/platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QStandardPaths>

#include <memory>
#include <optional>

namespace {

bool failureReported = false;
int batchDepth = 0;

// A file with saves that have not reached the disk yet, and what its keys held before them.
struct PendingFile
{
    std::shared_ptr<QSettings> settings;
    QHash<QString, std::optional<QVariant>> before;
};
QHash<QString, PendingFile> pending; // by path

QString settingsKey(const SettingKey& key)
{
    return QLatin1String(key.section) + u'/' + QLatin1String(key.name);
}

bool written(QSettings& settings, const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    settings.sync();
    return settings.status() == QSettings::NoError && QFileInfo(path).isFile();
}

// Puts back what the keys held, so that a later write of this file does not carry saves the
// user was told had failed.
void revert(PendingFile& file)
{
    for (auto it = file.before.cbegin(); it != file.before.cend(); ++it) {
        if (it.value())
            file.settings->setValue(it.key(), *it.value());
        else
            file.settings->remove(it.key());
    }
}

// Writes every pending save; false when a file could not take its saves.
bool commitPending()
{
    bool good = true;
    QHash<QString, PendingFile> files = std::exchange(pending, {});
    for (auto it = files.begin(); it != files.end(); ++it) {
        if (written(*it->settings, it.key()))
            continue;
        good = false;
        revert(*it);
    }
    return good;
}

} // namespace

SettingsStore::Batch::Batch()
{
    ++batchDepth;
}

SettingsStore::Batch::~Batch()
{
    // An inner batch leaves its saves to the outer one.
    const bool good = m_committed || batchDepth > 1 || commitPending();
    --batchDepth;
    if (!good)
        reportFailure(Keys::currentApplication);
}

bool SettingsStore::Batch::commit()
{
    m_committed = true;
    return commitPending();
}

QString SettingsStore::filePath(const char* application)
{
    const QString home = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return home + QStringLiteral("/Tikovec/") + QLatin1String(application) + QStringLiteral(".ini");
}

QString SettingsStore::get(const SettingKey& key)
{
    const QString path = filePath(key.application);
    std::shared_ptr<QSettings> settings;
    if (const auto file = pending.constFind(path); file != pending.cend())
        settings = file->settings;
    else if (QFileInfo(path).isFile())
        settings = std::make_shared<QSettings>(path, QSettings::IniFormat);
    else
        return QString();
    const QVariant value = settings->value(settingsKey(key));
    // A hand-written value with a comma comes back as a list; keep it one text.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

bool SettingsStore::save(const SettingKey& key, const QString& value)
{
    const QString path = filePath(key.application);
    PendingFile& file = pending[path];
    if (!file.settings)
        file.settings = std::make_shared<QSettings>(path, QSettings::IniFormat);
    const QString name = settingsKey(key);
    if (!file.before.contains(name))
        file.before.insert(name, file.settings->contains(name)
                                     ? std::optional<QVariant>(file.settings->value(name))
                                     : std::nullopt);
    file.settings->setValue(name, value);
    if (batchDepth > 0)
        return true; // the batch writes it
    if (commitPending())
        return true;
    reportFailure(key.application);
    return false;
}

void SettingsStore::deleteApplication(const char* application)
{
    const QString path = filePath(application);
    pending.remove(path);
    {
        // Empties the shared cache too, so a later get in this run sees nothing.
        QSettings settings(path, QSettings::IniFormat);
        settings.clear();
        settings.sync();
    }
    QFile::remove(path);
}

void SettingsStore::reportFailure(const char* application)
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
            .arg(QDir::toNativeSeparators(filePath(application))),
        QStringLiteral("Nastavení :"), 48);
}

void SettingsStore::resetFailureNotice()
{
    failureReported = false;
}
