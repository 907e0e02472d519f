/*
 * Builds the attendance database engine, server or local file, and gives the caller ownership of
 * it.
 */
#include "app/databasechoice.h"

#include "app/programfiles.h"
#include "db/postgresdatabase.h"
#include "db/sqlitedatabase.h"
#include "settings/settingsstore.h"

#include <QSysInfo>

namespace DatabaseChoice {

QString computerName()
{
    return QSysInfo::machineHostName();
}

std::unique_ptr<AttendanceDatabase> server(const QString& url, const QString& localFile)
{
    return std::make_unique<PostgresDatabase>(url, computerName(), localFile);
}

std::unique_ptr<AttendanceDatabase> of(const SettingsStore& store, const ProgramFiles& files)
{
    // Trimmed, so a URL of blanks alone counts as none and selects the local file.
    const QString url = store.get(Keys::DbUrl).trimmed();
    if (url.isEmpty())
        return std::make_unique<SqliteDatabase>(files.database);
    // The local file's path goes along even when the server is chosen.
    return server(url, files.database);
}

} // namespace DatabaseChoice
