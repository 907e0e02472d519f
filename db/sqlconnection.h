#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

class QSqlError;
class QSqlQuery;

// One uniquely named connection for the length of one operation; closed and removed when it
// goes out of scope, so no connection outlives the work it was opened for.
class SqlConnection
{
public:
    // driver is Qt's name of it; prefix starts the connection's unique name.
    SqlConnection(const QString& driver, const QString& prefix);
    virtual ~SqlConnection();
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;

    virtual bool open() = 0;
    QSqlDatabase& database() { return m_database; }

    // What went wrong last, for the user in Czech and for the developer as the driver says it.
    QString reason() const { return m_reason; }
    QString detail() const { return m_detail; }
    // Takes the failure of a query or of the connection; always false, for returning.
    bool fail(const QSqlError& error);

    // Runs a prepared statement with its values; on failure this keeps the reason.
    bool execute(QSqlQuery& query, const QVariantList& values);
    // A statement without values (a table's definition, BEGIN, COMMIT) runs as it is: no
    // engine needs these prepared. Every other goes with its values bound.
    bool run(QSqlQuery& query, const QString& statement, const QVariantList& values = {});

protected:
    // The user's words for a driver's error.
    virtual QString czechReason(const QSqlError& error) const = 0;
    // Always false, for returning.
    bool fail(QString reason, QString detail);

    QSqlDatabase m_database;

private:
    QString m_name;
    QString m_reason;
    QString m_detail;
};
