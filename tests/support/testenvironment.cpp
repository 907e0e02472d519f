/*
 * Builds a disposable world for one test: a temporary root with its own folders, the XDG variables
 * pointing into it, a fake clock and a fresh settings store. The constructor registers the object
 * in `running`, through which testStore(), testDatabase() and testDay() reach it, so these need a
 * living environment. The run of the program is made on first use; newRun() replaces it and the
 * store, while the folders and the database stay.
 */
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <ctime>

namespace {

TestEnvironment* running = nullptr;

} // namespace

void TestEnvironment::pinProcess()
{
    qputenv("TZ", "Europe/Prague");
    tzset();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
}

// `m_root` is declared before `database`, so path() already works in this initializer.
TestEnvironment::TestEnvironment() : database(path(QStringLiteral("program/pd.mdb")))
{
    pinProcess();
    Q_ASSERT(m_root.isValid());
    for (const char* folder : {"config", "data", "program", "tmp"})
        QDir(m_root.path()).mkpath(QLatin1String(folder));
    // Set before the store is made, so that it finds this test's folders and not the user's.
    qputenv("XDG_CONFIG_HOME", path(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", path(QStringLiteral("data")).toLocal8Bit());
    m_store = std::make_unique<SettingsStore>();
    m_store->reportFailuresTo(&platform);
    platform.programPath = path(QStringLiteral("program"));
    platform.temporaryPath = path(QStringLiteral("tmp"));
    platform.setNow(QStringLiteral("05.03.2002 07:32:00"));
    platform.bootMilliseconds = 60 * 1000;
    running = this;
}

TestEnvironment::~TestEnvironment()
{
    // The run ends first, while current() still answers and the store it was given is alive.
    m_day.reset();
    // A newer environment may have taken the place; then its registration stays.
    if (running == this)
        running = nullptr;
}

TestEnvironment& TestEnvironment::current()
{
    Q_ASSERT_X(running, "TestEnvironment::current", "no test environment");
    return *running;
}

QString TestEnvironment::settingsFile() const
{
    return m_store->filePath(Keys::currentApplication);
}

ProgramFiles TestEnvironment::files() const
{
    return ProgramFiles::decide(platform.programPath, m_store->folder());
}

PendingRecords TestEnvironment::pending() const
{
    const ProgramFiles f = files();
    return PendingRecords(f.pendingRecords, f.pendingFallback, f.earlierPending);
}

DayKeeper& TestEnvironment::day()
{
    if (!m_day)
        m_day =
            std::make_unique<DayKeeper>(*m_store, records(), platform, platform, platform, files());
    return *m_day;
}

DayKeeper& TestEnvironment::newRun()
{
    // The old run was given the old store, so it goes before the store is replaced.
    m_day.reset();
    m_store = std::make_unique<SettingsStore>();
    m_store->reportFailuresTo(&platform);
    return day();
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

SettingsStore& testStore()
{
    return TestEnvironment::current().store();
}

SqliteDatabase& testDatabase()
{
    return TestEnvironment::current().database;
}

DayKeeper& testDay()
{
    return TestEnvironment::current().day();
}
