#pragma once

#include "db/sqlconnection.h"

#include <QStringList>
#include <optional>

// A connection to a PostgreSQL server for one operation, with bounds on connecting and on
// each statement, so that a server that is away costs seconds and never hangs the program.
class PostgresConnection : public SqlConnection
{
public:
    // The parts of a libpq URL the driver takes apart; the rest passes through as options.
    struct Address
    {
        QString host;
        int port = -1;
        QString user;
        QString database;
        QString serverOptions;   // libpq's "options", e.g. -csearch_path=...
        QStringList passThrough; // key='value', e.g. sslmode='require'
    };

    // The address of a URL (postgresql://user@host:port/dbname?sslmode=..., or
    // postgresql:///dbname?host=/socket/folder), or nothing with the reason in Czech. A URL
    // with a password is refused: passwords belong in libpq's password file.
    static std::optional<Address> parse(const QString& url, QString* problem);

    PostgresConnection(const Address& address, int statementBoundMs);

    bool open() override;
    // libpq waits at least 2 s for a connection.
    static constexpr int connectBoundSeconds = 2;
    // A statement of the departure's append: with the connection within the 3 s of a
    // session's end.
    static constexpr int writeBoundMs = 900;
    // A statement that reads a month, which may be long.
    static constexpr int readBoundMs = 5000;
    // A write's transaction left open by a program that can no longer end it (its thread
    // waiting on a link gone dead) is ended by the server, and its row locks with it.
    static constexpr int idleInTransactionBoundMs = 3000;

protected:
    QString czechReason(const QSqlError& error) const override;
};
