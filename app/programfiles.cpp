/*
 * Works out the paths of the program's files from the folders it is given and from what lies on
 * the disk. decide() gathers the facts of this machine and hands them to of(), which holds the
 * rule and takes the folder's writability as a plain argument. Nothing is created until
 * prepareDatabaseFolder() is called on the result.
 */
#include "app/programfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace {

const QString databaseName = QStringLiteral("pd.mdb");
const QString pendingSuffix = QStringLiteral(".pending");
const QString pendingBreaksSuffix = QStringLiteral(".pending-breaks");
const QString helpName = QStringLiteral("ridez_PD.htm");

// The file beside the program, else the one installed in `installed` (from <prefix>/bin); with
// neither, the one beside the program, which the message about the missing file names.
QString besideOrInstalled(const QString& programFolder, const QString& installed,
                          const QString& name)
{
    const QString beside = programFolder + QLatin1Char('/') + name;
    // cleanPath() resolves the ".." by text alone: /usr/bin with share/tikovec gives
    // /usr/share/tikovec/ridez_PD.htm.
    const QString installedFile = QDir::cleanPath(programFolder + QStringLiteral("/../") +
                                                  installed + QLatin1Char('/') + name);
    return !QFileInfo(beside).isFile() && QFileInfo(installedFile).isFile() ? installedFile
                                                                            : beside;
}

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
    // An existing pd.mdb is enough, even in a folder that cannot be written;
    // prepareDatabaseFolder() then returns false. With neither, /opt/pd gives
    // <dataFolder>/Tikovec/pd.mdb.
    const bool portable = programFolderWritable || QFileInfo::exists(besideProgram);
    files.database = portable ? besideProgram : inDataFolder;
    files.pendingRecords = files.database + pendingSuffix;
    // Built from the bare file name, so both places of the database share one fallback and it
    // needs no entry in earlierPending.
    files.pendingFallback = settingsFolder + QLatin1Char('/') + databaseName + pendingSuffix;
    // A run under the other half of the rule may have left records waiting there.
    files.earlierPending = {(portable ? inDataFolder : besideProgram) + pendingSuffix};
    files.pendingBreaks = files.database + pendingBreaksSuffix;
    files.pendingBreaksFallback =
        settingsFolder + QLatin1Char('/') + databaseName + pendingBreaksSuffix;
    // Picks the place that files.database did not; the two conditions have to change together.
    files.earlierPendingBreaks = {(portable ? inDataFolder : besideProgram) + pendingBreaksSuffix};

    files.runFile = settingsFolder + QStringLiteral("/tikovec.run");
    files.lock = settingsFolder + QStringLiteral("/tikovec.lock");

    files.helpDocument =
        besideOrInstalled(programFolder, QStringLiteral("share/tikovec"), helpName);
    return files;
}

QString ProgramFiles::printModule(const QString& programFolder)
{
    return besideOrInstalled(programFolder, QStringLiteral(TIKOVEC_PRINT_MODULE_FOLDER),
                             QStringLiteral(TIKOVEC_PRINT_MODULE_NAME));
}

QString ProgramFiles::databaseFolder() const
{
    return QFileInfo(database).absolutePath();
}

bool ProgramFiles::prepareDatabaseFolder() const
{
    const QString folder = databaseFolder();
    // mkpath() also succeeds for a folder that already exists, so whether it can be written is
    // asked separately.
    return QDir().mkpath(folder) && folderWritable(folder);
}

// Making a file in a folder takes both write and search permission, hence the two bits; a missing
// folder or a plain file already fails at isDir().
bool ProgramFiles::folderWritable(const QString& folder)
{
    // The access check of the kernel: the folder's mode, its owner, a read-only mount.
    return QFileInfo(folder).isDir() &&
           ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}
