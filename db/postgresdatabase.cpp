/*
 * Passes the URL and computer name to PostgresRecords, run through BoundedDatabase, and counts the
 * records left in the local file by opening that file as SQLite.
 */
#include "db/postgresdatabase.h"

#include "db/postgresrecords.h"
#include "db/sqlitedatabase.h"

PostgresDatabase::PostgresDatabase(QString url, QString computer, QString localFile)
    : BoundedDatabase(std::make_shared<PostgresRecords>(std::move(url), std::move(computer))),
      m_localFile(std::move(localFile))
{
}

std::optional<QString> PostgresDatabase::refusal(const QString& url)
{
    return PostgresRecords::refusal(url);
}

DatabaseResult<qint64> PostgresDatabase::recordsLeftBehind()
{
    if (m_localFile.isEmpty())
        return {};
    return SqliteDatabase(m_localFile).recordCount();
}
