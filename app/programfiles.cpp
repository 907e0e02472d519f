#include "app/programfiles.h"

ProgramFiles ProgramFiles::of(const QString& programFolder, const QString& settingsFolder)
{
    ProgramFiles files;
    files.settingsFolder = settingsFolder;
    files.database = programFolder + QStringLiteral("/pd.mdb");
    files.pendingRecords = files.database + QStringLiteral(".pending");
    files.pendingFallback = settingsFolder + QStringLiteral("/pd.mdb.pending");
    files.runFile = settingsFolder + QStringLiteral("/tikovec.run");
    files.lock = settingsFolder + QStringLiteral("/tikovec.lock");
    files.helpDocument = programFolder + QStringLiteral("/ridez_PD.htm");
    return files;
}
