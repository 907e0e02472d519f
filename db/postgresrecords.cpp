#include "db/postgresrecords.h"

#include "db/absencestatements.h"
#include "db/breakstatements.h"
#include "db/recordcolumns.h"
#include "db/recordstatements.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

const QString tableName = QLatin1String(RecordColumns::table);
const QString computerColumn = QStringLiteral("polPc");

QString createStatement()
{
    QStringList columns{QStringLiteral("ID BIGSERIAL PRIMARY KEY")};
    for (const RecordColumns::Column& column : RecordColumns::values)
        columns.append(RecordColumns::name(column) +
                       (column.text ? QStringLiteral(" TEXT") : QStringLiteral(" FLOAT8")));
    columns.append(computerColumn + QStringLiteral(" TEXT"));
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)")
        .arg(tableName, columns.join(QStringLiteral(", ")));
}

const QString selectColumns = QStringLiteral("SELECT %1, %2 FROM %3 ")
                                  .arg(RecordColumns::allNames(), computerColumn, tableName);

AttendanceRecord recordFrom(const QSqlQuery& query)
{
    AttendanceRecord r;
    r.ID = query.value(0).toLongLong();
    int i = 1;
    for (const RecordColumns::Column& column : RecordColumns::values)
        RecordColumns::setValue(r, column, query.value(i++));
    r.polPc = query.value(i).toString();
    return r;
}

using RecordStatements::fieldValues;
using RecordStatements::takeFailure;

// Runs a prepared statement with its values; on failure the connection keeps the reason.
bool execute(QSqlQuery& query, PostgresConnection& connection, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    return query.exec() || connection.fail(query.lastError());
}

// A statement without values (the table's definition, BEGIN, COMMIT) runs as it is: the
// server prepares none of these. Every other goes with its values bound.
bool run(QSqlQuery& query, PostgresConnection& connection, const QString& statement,
         const QVariantList& values = {})
{
    if (values.isEmpty())
        return query.exec(statement) || connection.fail(query.lastError());
    if (!query.prepare(statement))
        return connection.fail(query.lastError());
    return execute(query, connection, values);
}

// Ends the write's transaction: COMMIT when the gate lets it, else ROLLBACK and the reason of
// a write given up on. A COMMIT that fails without the server's word on it (the connection
// lost after it went out) leaves the outcome unknown, and says so.
template <typename Status>
bool commit(PostgresConnection& connection, WriteGate& gate, Status& status)
{
    QSqlQuery control(connection.database());
    if (!gate.mayCommit()) {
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

// Leaves a write's transaction that failed before its COMMIT; the status keeps the failure.
template <typename Status> Status& rollBack(PostgresConnection& connection, Status& status)
{
    takeFailure(status, connection);
    QSqlQuery(connection.database()).exec(QStringLiteral("ROLLBACK"));
    return status;
}

// The rows already there, each counted once before any copy of it goes in, so that the copies
// added now are not taken for earlier ones; a row passed over takes one of them.
class AlreadyThere
{
public:
    AlreadyThere(QSqlQuery& present, PostgresConnection& connection)
        : m_present(present), m_connection(connection)
    {
    }
    // Whether the row is there (and so to be passed over); nothing when that cannot be read.
    std::optional<bool> take(const QVariantList& row)
    {
        const QString key = RecordStatements::fieldsKey(row);
        auto found = m_counts.find(key);
        if (found == m_counts.end()) {
            if (!execute(m_present, m_connection, row) || !m_present.next())
                return std::nullopt;
            found = m_counts.insert(key, m_present.value(0).toLongLong());
            m_present.finish();
        }
        if (*found == 0)
            return false;
        --*found;
        return true;
    }

private:
    QSqlQuery& m_present;
    PostgresConnection& m_connection;
    QHash<QString, qint64> m_counts;
};

const QString insertStatement =
    QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4, ?) RETURNING ID")
        .arg(tableName, RecordColumns::joined(QStringLiteral("%1"), QStringLiteral(", ")),
             computerColumn, RecordColumns::joined(QStringLiteral("?"), QStringLiteral(", ")));

} // namespace

namespace {

QString refusalOfTable(const QString& table)
{
    return QStringLiteral("tabulka %1 na serveru chybí a uživatel databáze nemá právo ji vytvořit "
                          "(požádejte správce serveru o právo CREATE nebo o vytvoření tabulky)")
        .arg(table);
}

} // namespace

PostgresRecords::PostgresRecords(QString url, QString computer)
    : m_url(std::move(url)), m_computer(std::move(computer)),
      m_absences{Absence::table, AbsenceStatements::createStatement(true),
                 QStringLiteral("tabulka nepřítomností na serveru chybí a uživatel databáze nemá "
                                "právo ji vytvořit (požádejte správce serveru o právo CREATE nebo "
                                "o vytvoření tabulky)")},
      m_breaks{WorkBreak::table, BreakStatements::createStatement(true),
               refusalOfTable(QLatin1String(WorkBreak::table))}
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

bool PostgresRecords::openWithTable(PostgresConnection& connection, DatabaseStatus& status)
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
    bool good = run(query, connection, QStringLiteral("SELECT to_regclass(?) IS NOT NULL"),
                    {tableName.toLower()}) &&
                query.next();
    if (good && !query.value(0).toBool()) {
        QSqlQuery create(connection.database());
        good = run(create, connection, createStatement()) &&
               run(create, connection,
                   QStringLiteral("CREATE INDEX IF NOT EXISTS tabPd_month ON %1 (%2, %3, %4, %5)")
                       .arg(tableName, RecordColumns::nameOf(&AttendanceRecord::polMes),
                            RecordColumns::nameOf(&AttendanceRecord::polDat),
                            RecordColumns::nameOf(&AttendanceRecord::polPCas),
                            RecordColumns::nameOf(&AttendanceRecord::polOCas)));
        if (!good && create.lastError().nativeErrorCode() == u"42501") {
            status.code = DatabaseStatus::Failed;
            status.error = QStringLiteral("tabulka tabPd na serveru chybí a uživatel databáze "
                                          "nemá právo ji vytvořit (požádejte správce serveru o "
                                          "právo CREATE nebo o vytvoření tabulky)");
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

DatabaseStatus PostgresRecords::check()
{
    DatabaseStatus status;
    PostgresConnection connection(m_address, PostgresConnection::writeBoundMs);
    if (!openWithTable(connection, status))
        return status;
    // A row written and taken back: the rights to the table and its numbering are all there.
    QSqlQuery query(connection.database());
    QVariantList values = fieldValues(AttendanceRecord());
    values.append(m_computer);
    if (!run(query, connection, QStringLiteral("BEGIN")) ||
        !run(query, connection, insertStatement, values) ||
        !run(query, connection, QStringLiteral("ROLLBACK")))
        return takeFailure(status, connection);
    return status;
}

DatabaseResult<qint64> PostgresRecords::append(const AttendanceRecord& record)
{
    DatabaseResult<qint64> result;
    PostgresConnection connection(m_address, PostgresConnection::writeBoundMs);
    if (!openWithTable(connection, result))
        return result;
    // One statement commits on its own.
    QSqlQuery query(connection.database());
    QVariantList values = fieldValues(record);
    values.append(m_computer);
    if (!run(query, connection, insertStatement, values) || !query.next())
        return takeFailure(result, connection);
    result.value = query.value(0).toLongLong();
    return result;
}

DatabaseResult<int> PostgresRecords::appendAll(const QList<AttendanceRecord>& records,
                                               bool skipPresent)
{
    WriteGate open;
    return appendAll(records, skipPresent, open);
}

DatabaseResult<int> PostgresRecords::appendAll(const QList<AttendanceRecord>& records,
                                               bool skipPresent, WriteGate& gate)
{
    DatabaseResult<int> result;
    PostgresConnection connection(m_address, PostgresConnection::writeBoundMs);
    if (!openWithTable(connection, result))
        return result;
    QSqlQuery control(connection.database());
    if (!run(control, connection, QStringLiteral("BEGIN")))
        return takeFailure(result, connection);
    // Two computers bringing the same records at once: the second waits and finds them there.
    bool good = !skipPresent ||
                run(control, connection,
                    QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?))"), {tableName});
    QSqlQuery insert(connection.database());
    QSqlQuery present(connection.database());
    good = good && (insert.prepare(insertStatement) || connection.fail(insert.lastError()));
    if (good && skipPresent)
        good =
            present.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                                .arg(tableName, RecordColumns::joined(QStringLiteral("%1 = ?"),
                                                                      QStringLiteral(" AND ")))) ||
            connection.fail(present.lastError());
    AlreadyThere alreadyThere(present, connection);
    int appended = 0;
    for (const AttendanceRecord& record : records) {
        if (!good)
            break;
        const QVariantList values = fieldValues(record);
        if (skipPresent) {
            const std::optional<bool> there = alreadyThere.take(values);
            if (!there) {
                good = false;
                break;
            }
            if (*there)
                continue;
        }
        QVariantList withComputer = values;
        withComputer.append(m_computer);
        good = execute(insert, connection, withComputer);
        appended += good ? 1 : 0;
    }
    if (!good)
        return rollBack(connection, result);
    if (commit(connection, gate, result))
        result.value = appended;
    return result;
}

DatabaseResult<QList<AttendanceRecord>> PostgresRecords::selectMonth(const MonthSelection& month)
{
    DatabaseResult<QList<AttendanceRecord>> result;
    static_cast<DatabaseStatus&>(result) =
        each(selectColumns + RecordStatements::monthCondition(month), month.values(),
             [&result](const QSqlQuery& query) {
                 if (result.value.isEmpty() && query.size() > 0)
                     result.value.reserve(query.size());
                 result.value.append(recordFrom(query));
                 return true;
             });
    if (!result.ok())
        result.value.clear();
    return result;
}

DatabaseStatus
PostgresRecords::eachInMonth(const MonthSelection& month, qsizetype limit,
                             const std::function<bool(const AttendanceRecord&)>& take)
{
    const bool limited = limit >= 0;
    QVariantList values = month.values();
    if (limited)
        values.append(qint64(limit));
    return each(selectColumns + RecordStatements::monthCondition(month, limited), values,
                [&take](const QSqlQuery& query) { return take(recordFrom(query)); });
}

DatabaseStatus
PostgresRecords::eachValueInMonth(const MonthSelection& month,
                                  const std::function<void(const AttendanceRecord&)>& take)
{
    AttendanceRecord record;
    return each(RecordStatements::monthValuesStatement(month), month.values(),
                [&](const QSqlQuery& query) {
                    RecordStatements::setMonthValues(record, query);
                    take(record);
                    return true;
                });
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

DatabaseStatus PostgresRecords::each(const QString& statement, const QVariantList& values,
                                     const std::function<bool(const QSqlQuery&)>& take)
{
    DatabaseStatus status;
    PostgresConnection connection(m_address, PostgresConnection::readBoundMs);
    if (!openWithTable(connection, status))
        return status;
    QSqlQuery query(connection.database());
    query.setForwardOnly(true);
    if (!run(query, connection, statement, values))
        return takeFailure(status, connection);
    while (query.next())
        if (!take(query))
            break;
    return status;
}

DatabaseResult<AttendanceRecord> PostgresRecords::read(qint64 id)
{
    DatabaseResult<AttendanceRecord> result;
    bool found = false;
    static_cast<DatabaseStatus&>(result) =
        each(selectColumns + QStringLiteral("WHERE ID = ?"), {id}, [&](const QSqlQuery& query) {
            result.value = recordFrom(query);
            found = true;
            return false;
        });
    if (result.ok() && !found)
        RecordStatements::markMissing(result);
    return result;
}

DatabaseStatus PostgresRecords::rewrite(const AttendanceRecord& record)
{
    WriteGate open;
    return rewrite(record, open);
}

DatabaseStatus PostgresRecords::rewrite(const AttendanceRecord& record, WriteGate& gate)
{
    DatabaseStatus status;
    PostgresConnection connection(m_address, PostgresConnection::writeBoundMs);
    if (!openWithTable(connection, status))
        return status;
    QSqlQuery query(connection.database());
    if (!run(query, connection, QStringLiteral("BEGIN")))
        return takeFailure(status, connection);
    if (!run(query, connection, RecordStatements::rewriteStatement(),
             RecordStatements::rewriteValues(record)))
        return rollBack(connection, status);
    if (query.numRowsAffected() < 1) {
        QSqlQuery(connection.database()).exec(QStringLiteral("ROLLBACK"));
        RecordStatements::markMissing(status);
        return status;
    }
    commit(connection, gate, status);
    return status;
}

DatabaseResult<bool> PostgresRecords::remove(qint64 id)
{
    WriteGate open;
    return remove(id, open);
}

DatabaseResult<bool> PostgresRecords::remove(qint64 id, WriteGate& gate)
{
    DatabaseResult<bool> result;
    PostgresConnection connection(m_address, PostgresConnection::writeBoundMs);
    if (!openWithTable(connection, result))
        return result;
    QSqlQuery query(connection.database());
    if (!run(query, connection, QStringLiteral("BEGIN")))
        return takeFailure(result, connection);
    if (!run(query, connection, RecordStatements::deleteStatement(), {id}))
        return rollBack(connection, result);
    const bool removed = query.numRowsAffected() > 0;
    if (commit(connection, gate, result))
        result.value = removed;
    return result;
}

// Asked first, as for tabPd: a missing table holds nothing, and a reader need not create it.
bool PostgresRecords::tableThere(PostgresConnection& connection, DatabaseStatus& status,
                                 SideTable& table)
{
    if (table.known)
        return true;
    QSqlQuery query(connection.database());
    if (!run(query, connection, QStringLiteral("SELECT to_regclass(?) IS NOT NULL"),
             {QString::fromLatin1(table.name).toLower()}) ||
        !query.next()) {
        takeFailure(status, connection);
        return false;
    }
    table.known = query.value(0).toBool();
    return table.known;
}

DatabaseStatus PostgresRecords::eachOfTable(SideTable& table, const QString& statement,
                                            const QVariantList& values,
                                            const std::function<void(const QSqlQuery&)>& take)
{
    DatabaseStatus status;
    PostgresConnection connection(m_address, PostgresConnection::readBoundMs);
    if (!openWithTable(connection, status) || !tableThere(connection, status, table))
        return status;
    QSqlQuery query(connection.database());
    query.setForwardOnly(true);
    if (!run(query, connection, statement, values))
        return takeFailure(status, connection);
    while (query.next())
        take(query);
    return status;
}

DatabaseResult<QList<qint64>> PostgresRecords::insertInto(SideTable& table,
                                                          const QString& insertStatement,
                                                          const QString& presentStatement,
                                                          const QList<QVariantList>& rows,
                                                          bool skipPresent, WriteGate& gate)
{
    DatabaseResult<QList<qint64>> result;
    PostgresConnection connection(m_address, PostgresConnection::writeBoundMs);
    if (!openWithTable(connection, result))
        return result;
    if (!table.known) {
        QSqlQuery create(connection.database());
        if (!run(create, connection, table.create)) {
            if (create.lastError().nativeErrorCode() == u"42501") {
                result.code = DatabaseStatus::Failed;
                result.error = table.refusal;
                result.detail = create.lastError().text();
                return result;
            }
            return takeFailure(result, connection);
        }
        table.known = true;
    }
    QSqlQuery control(connection.database());
    if (!run(control, connection, QStringLiteral("BEGIN")))
        return takeFailure(result, connection);
    // Two computers bringing the same rows at once: the second waits and finds them there.
    bool good = !skipPresent || run(control, connection,
                                    QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?))"),
                                    {QString::fromLatin1(table.name)});
    QSqlQuery insert(connection.database());
    QSqlQuery present(connection.database());
    good = good && (insert.prepare(insertStatement + QStringLiteral(" RETURNING ID")) ||
                    connection.fail(insert.lastError()));
    if (good && skipPresent)
        good = present.prepare(presentStatement) || connection.fail(present.lastError());
    AlreadyThere alreadyThere(present, connection);
    QList<qint64> ids;
    for (const QVariantList& row : rows) {
        if (!good)
            break;
        if (skipPresent) {
            const std::optional<bool> there = alreadyThere.take(row);
            if (!there) {
                good = false;
                break;
            }
            if (*there)
                continue;
        }
        good = execute(insert, connection, row) && insert.next();
        if (good)
            ids.append(insert.value(0).toLongLong());
    }
    if (!good)
        return rollBack(connection, result);
    if (commit(connection, gate, result))
        result.value = ids;
    return result;
}

DatabaseResult<int> PostgresRecords::changeInTable(SideTable& table, const QString& statement,
                                                   const QVariantList& values, WriteGate& gate)
{
    DatabaseResult<int> result;
    PostgresConnection connection(m_address, PostgresConnection::writeBoundMs);
    if (!openWithTable(connection, result) || !tableThere(connection, result, table))
        return result;
    QSqlQuery query(connection.database());
    if (!run(query, connection, QStringLiteral("BEGIN")))
        return takeFailure(result, connection);
    if (!run(query, connection, statement, values))
        return rollBack(connection, result);
    const int changed = query.numRowsAffected();
    if (commit(connection, gate, result))
        result.value = changed;
    return result;
}

DatabaseResult<QList<Absence>> PostgresRecords::absencesInMonth(const MonthSelection& month)
{
    DatabaseResult<QList<Absence>> result;
    static_cast<DatabaseStatus&>(result) = eachOfTable(
        m_absences, AbsenceStatements::monthStatement(month), month.values(),
        [&result](const QSqlQuery& row) { result.value.append(AbsenceStatements::fromRow(row)); });
    return result;
}

DatabaseResult<QList<Absence>> PostgresRecords::absencesBetween(const QDate& first,
                                                                const QDate& last)
{
    DatabaseResult<QList<Absence>> result;
    static_cast<DatabaseStatus&>(result) =
        eachOfTable(m_absences, AbsenceStatements::betweenStatement(),
                    AbsenceStatements::betweenValues(first, last), [&result](const QSqlQuery& row) {
                        result.value.append(AbsenceStatements::fromRow(row));
                    });
    return result;
}

DatabaseResult<int> PostgresRecords::appendAbsences(const QList<Absence>& absences)
{
    WriteGate open;
    return appendAbsences(absences, open);
}

DatabaseResult<int> PostgresRecords::appendAbsences(const QList<Absence>& absences, WriteGate& gate)
{
    QList<QVariantList> rows;
    for (const Absence& absence : absences)
        rows.append(AbsenceStatements::insertValues(absence));
    const DatabaseResult<QList<qint64>> inserted =
        insertInto(m_absences, AbsenceStatements::insertStatement(), {}, rows, false, gate);
    DatabaseResult<int> result;
    static_cast<DatabaseStatus&>(result) = inserted;
    result.value = int(inserted.value.size());
    return result;
}

DatabaseResult<bool> PostgresRecords::removeAbsence(qint64 id)
{
    WriteGate open;
    return removeAbsence(id, open);
}

DatabaseResult<bool> PostgresRecords::removeFromTable(SideTable& table, const QString& statement,
                                                      qint64 id, WriteGate& gate)
{
    const DatabaseResult<int> changed = changeInTable(table, statement, {id}, gate);
    DatabaseResult<bool> result;
    static_cast<DatabaseStatus&>(result) = changed;
    result.value = changed.value > 0;
    return result;
}

DatabaseResult<bool> PostgresRecords::removeAbsence(qint64 id, WriteGate& gate)
{
    return removeFromTable(m_absences, AbsenceStatements::deleteStatement(), id, gate);
}

DatabaseResult<QList<WorkBreak>> PostgresRecords::breaksBetween(const QDate& first,
                                                                const QDate& last)
{
    DatabaseResult<QList<WorkBreak>> result;
    static_cast<DatabaseStatus&>(result) = eachOfTable(
        m_breaks, BreakStatements::betweenStatement(), BreakStatements::betweenValues(first, last),
        [&result](const QSqlQuery& row) { result.value.append(BreakStatements::fromRow(row)); });
    return result;
}

DatabaseResult<QList<qint64>> PostgresRecords::appendBreaks(const QList<WorkBreak>& breaks,
                                                            bool skipPresent)
{
    WriteGate open;
    return appendBreaks(breaks, skipPresent, open);
}

DatabaseResult<QList<qint64>> PostgresRecords::appendBreaks(const QList<WorkBreak>& breaks,
                                                            bool skipPresent, WriteGate& gate)
{
    QList<QVariantList> rows;
    for (const WorkBreak& workBreak : breaks)
        rows.append(BreakStatements::insertValues(workBreak));
    return insertInto(m_breaks, BreakStatements::insertStatement(),
                      BreakStatements::presentStatement(), rows, skipPresent, gate);
}

DatabaseStatus PostgresRecords::rewriteBreak(const WorkBreak& workBreak)
{
    WriteGate open;
    return rewriteBreak(workBreak, open);
}

DatabaseStatus PostgresRecords::rewriteBreak(const WorkBreak& workBreak, WriteGate& gate)
{
    const DatabaseResult<int> changed =
        changeInTable(m_breaks, BreakStatements::rewriteStatement(),
                      BreakStatements::rewriteValues(workBreak), gate);
    DatabaseStatus status = changed;
    if (changed.ok() && changed.value < 1)
        RecordStatements::markMissing(status);
    return status;
}

DatabaseResult<bool> PostgresRecords::removeBreak(qint64 id)
{
    WriteGate open;
    return removeBreak(id, open);
}

DatabaseResult<bool> PostgresRecords::removeBreak(qint64 id, WriteGate& gate)
{
    return removeFromTable(m_breaks, BreakStatements::deleteStatement(), id, gate);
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
