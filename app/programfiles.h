#pragma once

#include <QString>

// Where the program keeps its files, decided once at start-up and handed to whoever needs one.
struct ProgramFiles
{
    QString settingsFolder;  // TK20.ini and TK.ini
    QString database;        // pd.mdb
    QString pendingRecords;  // departures waiting beside the database
    QString pendingFallback; // where they wait when the database's folder refuses them
    QString runFile;         // the running day, for the next start after a kill
    QString lock;            // one running copy per user
    QString helpDocument;    // ridez_PD.htm

    // The records and the help beside the program, the rest beside the settings.
    static ProgramFiles of(const QString& programFolder, const QString& settingsFolder);
};
