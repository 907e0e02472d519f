#include "testenvironment.h"

#include "db/dayrecord.h"
#include "settings/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <ctime>

void TestEnvironment::pinProcess()
{
    qputenv("TZ", "Europe/Prague");
    tzset();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
}

TestEnvironment::TestEnvironment()
{
    pinProcess();
    Q_ASSERT(m_root.isValid());
    for (const char* folder : {"config", "program", "tmp"})
        QDir(m_root.path()).mkpath(QLatin1String(folder));
    qputenv("XDG_CONFIG_HOME", path(QStringLiteral("config")).toLocal8Bit());
    platform.programPath = path(QStringLiteral("program"));
    platform.temporaryPath = path(QStringLiteral("tmp"));
    platform.setNow(QStringLiteral("05.03.2002 07:32:00"));
    platform.bootMilliseconds = 60 * 1000;
    Platform::install(&platform);
    SettingsStore::resetFailureNotice();
    runDayState().reset();
}

TestEnvironment::~TestEnvironment()
{
    Platform::install(nullptr);
}

QString TestEnvironment::settingsFile() const
{
    return SettingsStore::filePath(Keys::currentApplication);
}

void TestEnvironment::writeSettings(const QString& iniText) const
{
    QDir().mkpath(QFileInfo(settingsFile()).absolutePath());
    QFile file(settingsFile());
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(iniText.toUtf8());
}

QString TestEnvironment::readSettings() const
{
    QFile file(settingsFile());
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}
