#include "settings/settingsstore.h"

#include "common/platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

bool failureReported = false;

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

} // namespace

QString SettingsStore::filePath(const QString& application)
{
    const QString home = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return home + QStringLiteral("/Tikovec/") + application + QStringLiteral(".ini");
}

QString SettingsStore::get(const QString& application, const QString& section, const QString& key)
{
    const QString path = filePath(application);
    if (!QFileInfo(path).isFile())
        return QString();
    QSettings settings(path, QSettings::IniFormat);
    const QVariant value = settings.value(settingsKey(section, key));
    // A hand-written value with a comma comes back as a list; keep it one text.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

bool SettingsStore::save(const QString& application, const QString& section, const QString& key,
                         const QString& value)
{
    const QString path = filePath(application);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(settingsKey(section, key), value);
    settings.sync();
    if (settings.status() == QSettings::NoError && QFileInfo(path).isFile())
        return true;
    reportFailure(path);
    return false;
}

void SettingsStore::deleteApplication(const QString& application)
{
    const QString path = filePath(application);
    {
        // Empties the shared cache too, so a later get in this run sees nothing.
        QSettings settings(path, QSettings::IniFormat);
        settings.clear();
        settings.sync();
    }
    QFile::remove(path);
}

void SettingsStore::resetFailureNotice()
{
    failureReported = false;
}
