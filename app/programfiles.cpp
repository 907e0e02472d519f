#include "app/programfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace {

const QString databaseName = QStringLiteral("pd.mdb");
const QString pendingSuffix = QStringLiteral(".pending");
const QString helpName = QStringLiteral("ridez_PD.htm");

} // namespace

ProgramFiles ProgramFiles::decide(const QString& programFolder, const QString& settingsFolder)
{
    return of(programFolder, folderWritable(programFolder), settingsFolder,
              QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

ProgramFiles ProgramFiles::of(const QString& programFolder, bool programFolderWritable,
                              const QString& settingsFolder, const QString& dataFolder)
{
    ProgramFiles files;
    files.settingsFolder = settingsFolder;

    const QString besideProgram = programFolder + QLatin1Char('/') + databaseName;
    const QString inDataFolder = dataFolder + QStringLiteral("/Tikovec/") + databaseName;
    const bool portable = programFolderWritable || QFileInfo::exists(besideProgram);
    files.database = portable ? besideProgram : inDataFolder;
    files.pendingRecords = files.database + pendingSuffix;
    files.pendingFallback = settingsFolder + QLatin1Char('/') + databaseName + pendingSuffix;
    // A run under the other half of the rule may have left records waiting there.
    files.earlierPending = {(portable ? inDataFolder : besideProgram) + pendingSuffix};

    files.runFile = settingsFolder + QStringLiteral("/tikovec.run");
    files.lock = settingsFolder + QStringLiteral("/tikovec.lock");

    const QString helpBeside = programFolder + QLatin1Char('/') + helpName;
    const QString helpInstalled =
        QDir::cleanPath(programFolder + QStringLiteral("/../share/tikovec/") + helpName);
    files.helpDocument = !QFileInfo(helpBeside).isFile() && QFileInfo(helpInstalled).isFile()
                             ? helpInstalled
                             : helpBeside;
    return files;
}

QString ProgramFiles::databaseFolder() const
{
    return QFileInfo(database).absolutePath();
}

bool ProgramFiles::prepareDatabaseFolder() const
{
    const QString folder = databaseFolder();
    return QDir().mkpath(folder) && folderWritable(folder);
}

bool ProgramFiles::folderWritable(const QString& folder)
{
    // The access check of the kernel: the folder's mode, its owner, a read-only mount.
    return QFileInfo(folder).isDir() &&
           ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}
