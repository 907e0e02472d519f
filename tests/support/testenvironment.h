#pragma once

#include "fakeplatform.h"

#include <QString>
#include <QTemporaryDir>

// Pins what varies between machines and gives each test its own config home, program
// folder and temporary folder, with the fake platform installed.
class TestEnvironment
{
public:
    TestEnvironment();
    ~TestEnvironment();

    QString path(const QString& relative) const { return m_root.filePath(relative); }
    QString settingsFile() const;
    QString databaseFile() const { return platform.programPath + QStringLiteral("/pd.mdb"); }
    // Writes the settings file as a person would by hand.
    void writeSettings(const QString& iniText) const;
    QString readSettings() const;

    FakePlatform platform;

    // Process-wide pins; call once before the application object exists.
    static void pinProcess();

private:
    QTemporaryDir m_root;
};
