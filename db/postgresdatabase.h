#pragma once

#include "db/boundeddatabase.h"

#include <optional>

// The records on a PostgreSQL server, each operation bounded in time (see BoundedDatabase).
class PostgresDatabase : public BoundedDatabase
{
public:
    // A URL that PostgresConnection::parse() takes; computer names this computer's records,
    // localFile the file whose records stayed behind (empty for none).
    PostgresDatabase(QString url, QString computer, QString localFile = {});
    // The Czech reason a URL cannot be used, or nothing.
    static std::optional<QString> refusal(const QString& url);

    QString localFileLeftBehind() const override { return m_localFile; }
    DatabaseResult<qint64> recordsLeftBehind() override;

private:
    QString m_localFile;
};
