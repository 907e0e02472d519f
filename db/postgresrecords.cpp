#include "db/postgresrecords.h"

#include "db/absencestatements.h"
#include "db/breakstatements.h"
#include "db/postgresconnection.h"
#include "db/recordcolumns.h"
#include "db/recordstatements.h"
#include "db/writegate.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>

namespace {

const QString tableName = QLatin1String(RecordColumns::table);

using RecordStatements::takeFailure;

QString createStatement()
{
    QStringList columns{QStringLiteral("ID BIGSERIAL PRIMARY KEY")};
    for (const RecordColumns::Column& column : RecordColumns::values)
        columns.append(RecordColumns::name(column) +
                       (column.text ? QStringLiteral(" TEXT") : QStringLiteral(" FLOAT8")));
    columns.append(QStringLiteral("polPc TEXT"));
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)")
        .arg(tableName, columns.join(QStringLiteral(", ")));
}

QString refusalOfTable(const QString& table)
{
    return QStringLiteral("tabulka %1 na serveru chybí a uživatel databáze nemá právo ji vytvořit "
                          "(požádejte správce serveru o právo CREATE nebo o vytvoření tabulky)")
        .arg(table);
}

// The server: its own types and numbering, the computer kept with each record, every statement
// bounded by the server, and the writes of several statements committed only while the
// WriteGate of their thread lets them.
class PostgresDialect : public SqlDialect
{
public:
    PostgresDialect(const QString& url, QString computer) : m_computer(std::move(computer))
    {
        if (const auto address = PostgresConnection::parse(url, &m_problem))
            m_address = *address;
    }

    std::unique_ptr<SqlConnection> connection(bool writing) const override
    {
        return std::make_unique<PostgresConnection>(m_address,
                                                    writing ? PostgresConnection::writeBoundMs
                                                            : PostgresConnection::readBoundMs);
    }

    bool openWithTable(SqlConnection& connection, DatabaseStatus& status) override;
    bool tableThere(SqlConnection& connection, DatabaseStatus& status, SqlTable table) override;
    std::optional<bool> beginInsert(SqlConnection& connection, DatabaseStatus& status,
                                    SqlTable table, bool skipPresent, bool single) override;
    bool changesInTransaction() const override { return true; }
    bool commit(SqlConnection& connection, DatabaseStatus& status) override;

    QString returningId(const QString& insert) const override
    {
        return insert + QStringLiteral(" RETURNING ID");
    }
    std::optional<qint64> insertedId(QSqlQuery& insert) const override
    {
        if (!insert.next())
            return std::nullopt;
        return insert.value(0).toLongLong();
    }
    std::optional<QString> computer() const override { return m_computer; }

private:
    // A table beside tabPd: its name, its definition, the words for the user when it cannot
    // be made, and whether it is known to be there.
    struct SideTable
    {
        const char* name;
        QString create;
        QString refusal;
        std::atomic<bool> known{false};
    };
    SideTable& side(SqlTable table) { return table == SqlTable::Absences ? m_absences : m_breaks; }

    QString m_computer;
    PostgresConnection::Address m_address;
    QString m_problem;
    // Once the table is known to be there, an operation asks no more.
    std::atomic<bool> m_tableKnown{false};
    SideTable m_absences{Absence::table, AbsenceStatements::createStatement(true),
                         QStringLiteral("tabulka nepřítomností na serveru chybí a uživatel "
                                        "databáze nemá právo ji vytvořit (požádejte správce "
                                        "serveru o právo CREATE nebo o vytvoření tabulky)")};
    SideTable m_breaks{WorkBreak::table, BreakStatements::createStatement(true),
                       refusalOfTable(QLatin1String(WorkBreak::table))};
};

bool PostgresDialect::openWithTable(SqlConnection& connection, DatabaseStatus& status)
{
    if (!m_problem.isEmpty()) {
        status.code = DatabaseStatus::Failed;
        status.error = m_problem;
        return false;
    }
    if (!connection.open()) {
        takeFailure(status, connection);
        return false;
    }
    if (m_tableKnown)
        return true;
    // Asked first: creating, even "if not exists", needs a right a user of the table may lack.
    QSqlQuery query(connection.database());
    bool good = connection.run(query, QStringLiteral("SELECT to_regclass(?) IS NOT NULL"),
                               {tableName.toLower()}) &&
                query.next();
    if (good && !query.value(0).toBool()) {
        QSqlQuery create(connection.database());
        good = connection.run(create, createStatement()) &&
               connection.run(
                   create,
                   QStringLiteral("CREATE INDEX IF NOT EXISTS tabPd_month ON %1 (%2, %3, %4, %5)")
                       .arg(tableName, RecordColumns::nameOf(&AttendanceRecord::polMes),
                            RecordColumns::nameOf(&AttendanceRecord::polDat),
                            RecordColumns::nameOf(&AttendanceRecord::polPCas),
                            RecordColumns::nameOf(&AttendanceRecord::polOCas)));
        if (!good && create.lastError().nativeErrorCode() == u"42501") {
            status.code = DatabaseStatus::Failed;
            status.error = refusalOfTable(tableName);
            status.detail = create.lastError().text();
            return false;
        }
    }
    if (!good) {
        takeFailure(status, connection);
        return false;
    }
    m_tableKnown = true;
    return true;
}

// Asked first, as for tabPd: a missing table holds nothing, and a reader need not create it.
bool PostgresDialect::tableThere(SqlConnection& connection, DatabaseStatus& status, SqlTable which)
{
    SideTable& table = side(which);
    if (table.known)
        return true;
    QSqlQuery query(connection.database());
    if (!connection.run(query, QStringLiteral("SELECT to_regclass(?) IS NOT NULL"),
                        {QString::fromLatin1(table.name).toLower()}) ||
        !query.next()) {
        takeFailure(status, connection);
        return false;
    }
    table.known = query.value(0).toBool();
    return table.known;
}

std::optional<bool> PostgresDialect::beginInsert(SqlConnection& connection, DatabaseStatus& status,
                                                 SqlTable which, bool skipPresent, bool single)
{
    if (!openWithTable(connection, status))
        return std::nullopt;
    if (which != SqlTable::Records && !side(which).known) {
        SideTable& table = side(which);
        QSqlQuery create(connection.database());
        if (!connection.run(create, table.create)) {
            takeFailure(status, connection);
            if (create.lastError().nativeErrorCode() == u"42501") {
                status.error = table.refusal;
                status.detail = create.lastError().text();
            }
            return std::nullopt;
        }
        table.known = true;
    }
    // One statement commits on its own.
    if (single)
        return false;
    QSqlQuery control(connection.database());
    if (!connection.run(control, QStringLiteral("BEGIN"))) {
        takeFailure(status, connection);
        return std::nullopt;
    }
    // Two computers bringing the same rows at once: the second waits and finds them there.
    const QString name =
        which == SqlTable::Records ? tableName : QString::fromLatin1(side(which).name);
    if (skipPresent &&
        !connection.run(control, QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?))"),
                        {name})) {
        takeFailure(status, connection);
        QSqlQuery(connection.database()).exec(QStringLiteral("ROLLBACK"));
        return std::nullopt;
    }
    return true;
}

// Ends the write's transaction: COMMIT when the gate lets it, else ROLLBACK and the reason of
// a write given up on. A COMMIT that fails without the server's word on it (the connection
// lost after it went out) leaves the outcome unknown, and says so.
bool PostgresDialect::commit(SqlConnection& connection, DatabaseStatus& status)
{
    QSqlQuery control(connection.database());
    if (WriteGate* gate = WriteGate::current(); gate && !gate->mayCommit()) {
        control.exec(QStringLiteral("ROLLBACK"));
        status.code = DatabaseStatus::Failed;
        status.error = WriteGate::notWrittenText();
        status.detail = QStringLiteral("the bound passed before COMMIT; rolled back");
        return false;
    }
    if (control.exec(QStringLiteral("COMMIT")))
        return true;
    connection.fail(control.lastError());
    takeFailure(status, connection);
    const QString state = control.lastError().nativeErrorCode();
    if (state.isEmpty() || state.startsWith(u"08") || state.startsWith(u"57P")) {
        status.inDoubt = true;
        status.error = WriteGate::unknownText();
    }
    return false;
}

// The totals' rule of MonthListing in the server's SQL: a hundred thousand rows add up on
// the server in a fraction of the time their values take to come over.
QString sumStatement(const MonthSelection& month)
{
    const auto column = [](Datum AttendanceRecord::*field) {
        return QStringLiteral("COALESCE(%1, 0)").arg(RecordColumns::nameOf(field));
    };
    const auto readable = [&](Datum AttendanceRecord::*field) {
        return QStringLiteral("(%1 >= -693593 AND %1 < 2958466)").arg(column(field));
    };
    // llround of the seconds, away from zero at a half; the sign by the rounded seconds.
    const auto minutes = [&](Datum AttendanceRecord::*field) {
        return QStringLiteral("CASE WHEN %1 THEN (CASE WHEN %2 * 86400 <= -0.5 THEN -1 ELSE 1 END) "
                              "* ((floor(abs(%2) * 86400 + 0.5)::bigint % 86400) / 60) ELSE 0 END")
            .arg(readable(field), column(field));
    };
    QStringList all;
    for (Datum AttendanceRecord::*field :
         {&AttendanceRecord::polDat, &AttendanceRecord::polPCas, &AttendanceRecord::polOCas,
          &AttendanceRecord::polDpd, &AttendanceRecord::polPre})
        all.append(readable(field));
    return QStringLiteral("SELECT COALESCE(SUM(%1), 0), COALESCE(SUM(%2), 0), "
                          "COUNT(*) FILTER (WHERE NOT (%3)) FROM %4 WHERE %5")
        .arg(minutes(&AttendanceRecord::polDpd), minutes(&AttendanceRecord::polPre),
             all.join(QStringLiteral(" AND ")), tableName, month.condition());
}
} // namespace

PostgresRecords::PostgresRecords(QString url, QString computer)
    : SqlRecords(std::make_unique<PostgresDialect>(url, std::move(computer))), m_url(std::move(url))
{
    if (const auto address = PostgresConnection::parse(m_url, &m_problem))
        m_address = *address;
}

std::optional<QString> PostgresRecords::refusal(const QString& url)
{
    QString problem;
    if (PostgresConnection::parse(url, &problem))
        return std::nullopt;
    return problem;
}

QString PostgresRecords::place() const
{
    if (!m_problem.isEmpty())
        return location();
    QString host = m_address.host.isEmpty() ? QStringLiteral("localhost") : m_address.host;
    if (host.startsWith(u'/'))
        host = QStringLiteral("místní soket %1").arg(host);
    else if (m_address.port > 0)
        host += QStringLiteral(":%1").arg(m_address.port);
    return QStringLiteral("server %1, databáze %2").arg(host, m_address.database);
}

DatabaseStatus PostgresRecords::check()
{
    DatabaseStatus status;
    const std::unique_ptr<SqlConnection> connection = dialect().connection(true);
    if (!dialect().openWithTable(*connection, status))
        return status;
    // A row written and taken back: the rights to the table and its numbering are all there.
    QSqlQuery query(connection->database());
    if (!connection->run(query, QStringLiteral("BEGIN")) ||
        !connection->run(query, recordInsert(), recordValues(AttendanceRecord())) ||
        !connection->run(query, QStringLiteral("ROLLBACK")))
        return takeFailure(status, *connection);
    return status;
}

DatabaseResult<MonthSums> PostgresRecords::sumMonth(const MonthSelection& month)
{
    DatabaseResult<MonthSums> sums;
    static_cast<DatabaseStatus&>(sums) =
        each(sumStatement(month), month.values(), [&sums](const QSqlQuery& query) {
            sums.value.workedMinutes = query.value(0).toLongLong();
            sums.value.overtimeMinutes = query.value(1).toLongLong();
            sums.value.unreadableRecords = query.value(2).toLongLong();
            return false;
        });
    return sums;
}

DatabaseResult<QList<qint64>> PostgresRecords::recordDays()
{
    DatabaseResult<QList<qint64>> result;
    // Only values a day can have: a damaged one must not fail the whole reading.
    static_cast<DatabaseStatus&>(result) =
        each(QStringLiteral("SELECT DISTINCT floor(polDat)::bigint FROM %1 WHERE polDat >= "
                            "-693593 AND polDat < 2958466")
                 .arg(tableName),
             {}, [&result](const QSqlQuery& query) {
                 result.value.append(query.value(0).toLongLong());
                 return true;
             });
    return result;
}
