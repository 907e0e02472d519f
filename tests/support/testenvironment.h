#pragma once

#include "app/daykeeper.h"
#include "app/programfiles.h"
#include "db/pendingrecords.h"
#include "db/sqlitedatabase.h"
#include "fakeplatform.h"
#include "settings/settingsstore.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

// Pins what varies between machines and gives each test its own config home, program
// folder and temporary folder, with the fake platform installed, the settings store, the
// database and the run of the program that a test works with.
class TestEnvironment
{
public:
    TestEnvironment();
    ~TestEnvironment();

    // The environment of the running test.
    static TestEnvironment& current();

    QString path(const QString& relative) const { return m_root.filePath(relative); }
    QString settingsFile() const;
    QString databaseFile() const { return platform.programPath + QStringLiteral("/pd.mdb"); }
    // Writes the settings file as a person would by hand.
    void writeSettings(const QString& iniText) const;
    QString readSettings() const;

    ProgramFiles files() const;
    PendingRecords pending() const;
    // The run of the program the test works with: made on first use.
    DayKeeper& day();
    // A new run of the program, as a new process has: a new identity, nothing started, a store
    // that has not told the user anything yet.
    DayKeeper& newRun();

    // Process-wide pins; call once before the application object exists.
    static void pinProcess();

    // The settings store of the current run.
    SettingsStore& store() { return *m_store; }

private:
    QTemporaryDir m_root;

public:
    FakePlatform platform;
    SqliteDatabase database;

    // The records the runs of the program keep from now on (a server's); by default the file.
    void useDatabase(AttendanceDatabase* records) { m_records = records; }
    AttendanceDatabase& records() { return m_records ? *m_records : database; }

private:
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<DayKeeper> m_day;
    AttendanceDatabase* m_records = nullptr;
};

// The running test's store, database and run of the program.
SettingsStore& testStore();
SqliteDatabase& testDatabase();
DayKeeper& testDay();
