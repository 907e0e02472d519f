#pragma once

#include "db/postgresconnection.h"
#include "db/sqlrecords.h"

// The records in table tabPd of a PostgreSQL database, shared by every computer whose program
// names it; each record also keeps the computer that wrote it (polPc). The server bounds each
// statement itself; a server that stops answering altogether is bounded by PostgresDatabase,
// which runs these operations.
class PostgresRecords : public SqlRecords
{
public:
    // A URL that PostgresConnection::parse() takes; computer names this computer's records.
    PostgresRecords(QString url, QString computer);
    // The Czech reason a URL cannot be used, or nothing.
    static std::optional<QString> refusal(const QString& url);

    QString location() const override { return m_url; }
    QString place() const override;
    bool shared() const override { return true; }
    // The server answers, and the table is there (created if need be) and can be written.
    DatabaseStatus check() override;

    // Added up by the server, and the days found there.
    DatabaseResult<MonthSums> sumMonth(const MonthSelection& month) override;
    DatabaseResult<QList<qint64>> recordDays() override;

private:
    QString m_url;
    PostgresConnection::Address m_address;
    QString m_problem;
};
