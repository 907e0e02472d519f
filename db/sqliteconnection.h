#pragma once

#include <QSqlDatabase>
#include <QString>

// One uniquely named connection to an SQLite file for the length of one operation; closed and
// removed when it goes out of scope, so no connection outlives the work it was opened for.
class SqliteConnection
{
public:
    explicit SqliteConnection(const QString& path);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Opens the file (creating it when missing) with durable commits and the busy timeout.
    bool open();
    QSqlDatabase& database() { return m_database; }

    // The synchronous level read back after opening; 2 is FULL.
    int synchronousLevel() const { return m_synchronous; }

    // What went wrong last, for the user in Czech and for the developer as the driver says it.
    QString reason() const { return m_reason; }
    QString detail() const { return m_detail; }
    // Takes the failure of a query or of the connection; always false, for returning.
    bool fail(const QSqlError& error);

    static constexpr int busyTimeoutMs = 5000;

private:
    QString m_name;
    QSqlDatabase m_database;
    int m_synchronous = -1;
    QString m_reason;
    QString m_detail;
};
