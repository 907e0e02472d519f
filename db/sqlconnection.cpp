/*
 * Gives one operation its own named Qt database connection, runs statements on it and keeps the
 * words of the last failure. A derived class opens it and translates driver errors; callers read
 * reason() and detail() after a false return.
 */
#include "db/sqlconnection.h"

#include <QAtomicInteger>
#include <QSqlError>
#include <QSqlQuery>

namespace {

QAtomicInteger<quint64> connectionCounter;

} // namespace

SqlConnection::SqlConnection(const QString& driver, const QString& prefix)
    : m_name(QStringLiteral("%1-%2").arg(prefix).arg(++connectionCounter))
{
    m_database = QSqlDatabase::addDatabase(driver, m_name);
}

SqlConnection::~SqlConnection()
{
    m_database.close();
    // Qt wants no QSqlDatabase object left on a connection when it is removed, so the member is
    // emptied first.
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

bool SqlConnection::fail(const QSqlError& error)
{
    return fail(czechReason(error), error.text());
}

bool SqlConnection::fail(QString reason, QString detail)
{
    m_reason = std::move(reason);
    m_detail = std::move(detail);
    return false;
}

bool SqlConnection::execute(QSqlQuery& query, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    return query.exec() || fail(query.lastError());
}

bool SqlConnection::run(QSqlQuery& query, const QString& statement, const QVariantList& values)
{
    if (values.isEmpty())
        return query.exec(statement) || fail(query.lastError());
    if (!query.prepare(statement))
        return fail(query.lastError());
    return execute(query, values);
}
