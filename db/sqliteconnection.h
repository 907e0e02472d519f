#pragma once

#include "db/sqlconnection.h"

// A connection to an SQLite file for one operation.
class SqliteConnection : public SqlConnection
{
public:
    explicit SqliteConnection(const QString& path);

    // Opens the file (creating it when missing) with durable commits and the busy timeout.
    bool open() override;

    // The synchronous level read back after opening; 2 is FULL.
    int synchronousLevel() const { return m_synchronous; }

    static constexpr int busyTimeoutMs = 5000;

protected:
    QString czechReason(const QSqlError& error) const override;

private:
    int m_synchronous = -1;
};
