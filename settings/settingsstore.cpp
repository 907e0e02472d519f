#include "settings/settingsstore.h"

#include "common/boxes.h"
#include "common/numbers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>

#include <cstdio>
#include <optional>

namespace {

QString settingsKey(const SettingKey& key)
{
    return QLatin1String(key.section) + u'/' + QLatin1String(key.name);
}

// Only a regular file, or a symlink to one, is ever opened, written or removed: a FIFO would
// block the open for ever, and a device or a folder is not ours to replace.
bool regularOrAbsent(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return info.isFile();
    return !info.exists() || info.isFile();
}

// The store may be written: the file and its lock are regular or absent, and a lock left by
// another writer goes within a bounded wait (a lock that cannot be removed would be retried
// for ever).
bool writable(const QString& path)
{
    const QString lockPath = path + QStringLiteral(".lock");
    if (!regularOrAbsent(path) || !regularOrAbsent(lockPath))
        return false;
    if (!QFileInfo::exists(lockPath))
        return true;
    QLockFile lock(lockPath);
    lock.setStaleLockTime(10000);
    return lock.tryLock(1500);
}

bool readsBack(const QString& path, const QHash<QString, QString>& values)
{
    const QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return false;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (settings.value(it.key()).toString() != it.value())
            return false;
    return true;
}

// Writes the saves into the file in one durable write. On failure the file's keys are put
// back, so that a later write of this file does not carry saves the user was told had failed.
bool written(const QString& path, const QHash<QString, QString>& values)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !writable(path))
        return false;
    QSettings settings(path, QSettings::IniFormat);
    QHash<QString, std::optional<QVariant>> before;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        before.insert(it.key(), settings.contains(it.key())
                                    ? std::optional<QVariant>(settings.value(it.key()))
                                    : std::nullopt);
        settings.setValue(it.key(), it.value());
    }
    settings.sync();
    if (settings.status() == QSettings::NoError && QFileInfo(path).isFile())
        return true;
    // Qt reports a format error for a file that began with a byte-order mark even when it
    // wrote the file well; what is read back decides.
    if (settings.status() == QSettings::FormatError && readsBack(path, values))
        return true;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (it.value())
            settings.setValue(it.key(), *it.value());
        else
            settings.remove(it.key());
    }
    return false;
}

} // namespace

SettingsStore::SettingsStore(QString folder) : m_folder(std::move(folder)) {}

QString SettingsStore::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Tikovec");
}

// Writes every pending save; false when a file could not take its saves.
bool SettingsStore::commitPending()
{
    bool good = true;
    const auto files = std::exchange(m_pending, {});
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        good = written(it.key(), it.value()) && good;
    return good;
}

SettingsStore::Batch::Batch(SettingsStore& store) : m_store(store)
{
    ++m_store.m_batchDepth;
}

SettingsStore::Batch::~Batch()
{
    // An inner batch leaves its saves to the outer one.
    const bool good = m_committed || m_store.m_batchDepth > 1 || m_store.commitPending();
    --m_store.m_batchDepth;
    if (!good)
        m_store.reportFailure(Keys::currentApplication);
}

bool SettingsStore::Batch::commit()
{
    m_committed = true;
    return m_store.commitPending();
}

QString SettingsStore::filePath(const char* application) const
{
    return m_folder + u'/' + QLatin1String(application) + QStringLiteral(".ini");
}

QString SettingsStore::get(const SettingKey& key) const
{
    const QString path = filePath(key.application);
    const QString name = settingsKey(key);
    if (const auto file = m_pending.constFind(path); file != m_pending.cend()) {
        if (const auto value = file->constFind(name); value != file->cend())
            return *value;
    }
    if (!QFileInfo(path).isFile())
        return QString();
    const QVariant value = QSettings(path, QSettings::IniFormat).value(name);
    // A hand-written value with a comma comes back as a list; keep it one text.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

bool SettingsStore::save(const SettingKey& key, const QString& value)
{
    m_pending[filePath(key.application)].insert(settingsKey(key), value);
    if (m_batchDepth > 0)
        return true; // the batch writes it
    if (commitPending())
        return true;
    reportFailure(key.application);
    return false;
}

bool SettingsStore::get(const FlagKey& key) const
{
    const QString text = get(key.key);
    if (key.reading == FlagKey::Reading::AnyText)
        return !text.isEmpty();
    return text == QLatin1String(key.yes);
}

bool SettingsStore::save(const FlagKey& key, bool yes)
{
    return save(key.key, QString::fromUtf8(yes ? key.yes : key.no));
}

StartMode SettingsStore::get(const StartModeKey& key) const
{
    const auto number = Numbers::readSmallNumber(get(key.key))
                            .value_or(*Numbers::readSmallNumber(key.key.defaultText()));
    return number <= quint8(StartMode::OwnTime) ? StartMode(number) : StartMode::Other;
}

bool SettingsStore::save(const StartModeKey& key, StartMode mode)
{
    if (mode == StartMode::Other)
        return true;
    return save(key.key, QString::number(int(mode)));
}

std::optional<ScreenCorner> SettingsStore::get(const CornerKey& key) const
{
    // Exactly the digit: a blank beside it is no corner, as it always was.
    const QString text = get(key.key);
    for (const ScreenCorner corner : {ScreenCorner::BottomRight, ScreenCorner::TopRight,
                                      ScreenCorner::BottomLeft, ScreenCorner::TopLeft})
        if (text == QString::number(int(corner)))
            return corner;
    return std::nullopt;
}

bool SettingsStore::save(const CornerKey& key, std::optional<ScreenCorner> corner)
{
    return save(key.key, QString::number(corner ? int(*corner) : -1));
}

void SettingsStore::deleteApplication(const char* application)
{
    const QString path = filePath(application);
    m_pending.remove(path);
    const QFileInfo info(path);
    if (info.isSymLink()) {
        // The link goes; the file it points to is the user's own.
        if (info.isFile())
            QFile::remove(path);
        return;
    }
    if (!info.isFile())
        return;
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
    if (m_failureReported)
        return;
    m_failureReported = true;
    const QString text =
        QStringLiteral("Nastavení nelze uložit do souboru %1. Program poběží dál, ale změny "
                       "nastavení se po ukončení ztratí. Zkontrolujte prosím volné místo na disku "
                       "a práva k souboru.")
            .arg(QDir::toNativeSeparators(filePath(application)));
    // A box that waits would stop the day's clock: the store is written inside the tick too.
    if (m_boxes)
        m_boxes->openMessageBox(text, QStringLiteral("Nastavení :"), Boxes::Icon::Exclamation);
    else
        std::fputs(qPrintable(text + QLatin1Char('\n')), stderr);
}
