#pragma once

#include <QString>
#include <QStringList>

// Where the program keeps its files, decided once at start-up and handed to whoever needs one.
struct ProgramFiles
{
    QString settingsFolder;     // TK20.ini and TK.ini
    QString database;           // pd.mdb
    QString pendingRecords;     // departures waiting beside the database
    QString pendingFallback;    // where they wait when the database's folder refuses them
    QStringList earlierPending; // waiting files the other place of the records may still hold
    QString pendingBreaks;      // breaks waiting beside the database, likewise
    QString pendingBreaksFallback;
    QStringList earlierPendingBreaks;
    QString runFile;      // the running day, for the next start after a kill
    QString lock;         // one running copy per user
    QString helpDocument; // ridez_PD.htm

    // The files of this run: the program's folder, the settings' folder and the user's data
    // folder ($XDG_DATA_HOME) as they are now.
    static ProgramFiles decide(const QString& programFolder, const QString& settingsFolder);

    // The rule itself. The records stay beside the program when its folder holds pd.mdb or
    // can be written (a portable copy), otherwise they go to dataFolder/Tikovec; the waiting
    // file stands beside the database, its fallback beside the settings. The help document is
    // the one beside the program, else the installed one in <bin>/../share/tikovec; with
    // neither, the one beside the program, which the missing-help message is about.
    static ProgramFiles of(const QString& programFolder, bool programFolderWritable,
                           const QString& settingsFolder, const QString& dataFolder);

    // The print module that "Tisk…" loads: the one beside the program (a build, a portable
    // copy), else the installed one in <bin>/../lib/<multiarch>/tikovec; with neither, the one
    // beside the program, which the message about the missing module names.
    static QString printModule(const QString& programFolder);

    // Creates the database's folder when it is missing; false when no database can be
    // created there.
    bool prepareDatabaseFolder() const;
    QString databaseFolder() const;

    // True when this process may create files in the folder.
    static bool folderWritable(const QString& folder);
};
