/*
 * Turns the calls for records, absences and breaks into SQL and runs them through three routes:
 * insert for new rows, change for rewrites and removals, each for reads. The public methods mostly
 * pick a table, a statement and its values, then reshape what the route returns. The dialect
 * supplies the connection, the way a transaction starts and commits, and the way a new ID is
 * found. A failure is noted on the connection first and moved into the returned status by
 * takeFailure, so that step has to come while the connection still lives.
 */
#include "db/sqlrecords.h"

#include "db/absencestatements.h"
#include "db/breakstatements.h"
#include "db/recordcolumns.h"
#include "db/recordstatements.h"
#include "db/sqlconnection.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

using RecordStatements::takeFailure;

namespace {

const QString tableName = QLatin1String(RecordColumns::table);
// Read and written only while the dialect names a computer; selectColumns, recordFrom,
// recordInsert and recordValues test the same condition and have to stay in step.
const QString computerColumn = QStringLiteral("polPc");

// Leaves a write's transaction that failed before its COMMIT; the status keeps the failure.
template <typename Status> Status& rollBack(SqlConnection& connection, Status& status)
{
    // The failure is taken before the ROLLBACK runs. The ROLLBACK uses a query of its own, and its
    // outcome is not looked at, so the caller learns why the write failed and not how the clean-up
    // went.
    takeFailure(status, connection);
    QSqlQuery(connection.database()).exec(QStringLiteral("ROLLBACK"));
    return status;
}

// The rows already there, each counted once before any copy of it goes in, so that the copies
// added now are not taken for earlier ones; a row passed over takes one of them.
class AlreadyThere
{
public:
    // Holds references only: the query and the connection have to outlive it, and the query has to
    // be prepared with the table's present statement before the first take.
    AlreadyThere(QSqlQuery& present, SqlConnection& connection)
        : m_present(present), m_connection(connection)
    {
    }
    // Whether the row is there (and so to be passed over); nothing when that cannot be read.
    std::optional<bool> take(const QVariantList& row)
    {
        // Rows with the same key share one count. With one such row in the table and three in the
        // list, the count starts at 1: the first is passed over and takes it to 0, the other two
        // go in. Running the same list again finds 3 and passes over all three.
        const QString key = RecordStatements::fieldsKey(row);
        auto found = m_counts.find(key);
        if (found == m_counts.end()) {
            // The count is asked for only at the first row of a key; asking again later would also
            // count the copies this transaction has added.
            if (!m_connection.execute(m_present, row) || !m_present.next())
                return std::nullopt;
            found = m_counts.insert(key, m_present.value(0).toLongLong());
            // Ends the SELECT before the next insert runs on the same connection; the statement
            // stays prepared for the next key.
            m_present.finish();
        }
        if (*found == 0)
            return false;
        --*found;
        return true;
    }

private:
    QSqlQuery& m_present;
    SqlConnection& m_connection;
    QHash<QString, qint64> m_counts;
};

// The placeholders take a row's values by position, so the columns here have to follow the order
// of the values that insert hands to AlreadyThere.
QString presentStatement(SqlTable table)
{
    switch (table) {
    case SqlTable::Records:
        return QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
            .arg(tableName,
                 RecordColumns::joined(QStringLiteral("%1 = ?"), QStringLiteral(" AND ")));
    case SqlTable::Breaks:
        return BreakStatements::presentStatement();
    // Absences have no such statement. insert prepares one only with skipPresent, which
    // appendAbsences passes as false, so the empty string is not reached from there.
    case SqlTable::Absences:
        break;
    }
    return {};
}

QList<QVariantList> recordRows(const QList<AttendanceRecord>& records)
{
    QList<QVariantList> rows;
    rows.reserve(records.size());
    for (const AttendanceRecord& record : records)
        rows.append(RecordStatements::fieldValues(record));
    return rows;
}

// The outcome without its value, in another result.
template <typename To, typename From> To sameOutcome(const From& from)
{
    // Only the DatabaseStatus part is copied, and the value stays as a new result has it. This
    // carries a failure from a list of IDs to a result of another type.
    To to;
    static_cast<DatabaseStatus&>(to) = from;
    return to;
}

} // namespace

SqlRecords::SqlRecords(std::unique_ptr<SqlDialect> dialect) : m_dialect(std::move(dialect)) {}

SqlRecords::~SqlRecords() = default;

QString SqlRecords::selectColumns() const
{
    // The order is a contract with recordFrom, which reads by position: the computer, if kept,
    // comes last.
    return QStringLiteral("SELECT %1%2 FROM %3 ")
        .arg(RecordColumns::allNames(),
             m_dialect->computer() ? QStringLiteral(", ") + computerColumn : QString(), tableName);
}

AttendanceRecord SqlRecords::recordFrom(const QSqlQuery& query) const
{
    AttendanceRecord r;
    r.ID = query.value(0).toLongLong();
    // Position 0 is the ID, so the columns start at 1. After seven of them i stands at 8, which is
    // where selectColumns puts the computer.
    int i = 1;
    for (const RecordColumns::Column& column : RecordColumns::values)
        RecordColumns::setValue(r, column, query.value(i++));
    if (m_dialect->computer())
        r.polPc = query.value(i).toString();
    return r;
}

QString SqlRecords::recordInsert() const
{
    // Column names and placeholders grow together: seven of each without a computer, eight with
    // one. recordValues adds its eighth value under the same condition.
    const bool kept = m_dialect->computer().has_value();
    return m_dialect->returningId(
        QStringLiteral("INSERT INTO %1 (%2%3) VALUES (%4%5)")
            .arg(tableName, RecordColumns::joined(QStringLiteral("%1"), QStringLiteral(", ")),
                 kept ? QStringLiteral(", ") + computerColumn : QString(),
                 RecordColumns::joined(QStringLiteral("?"), QStringLiteral(", ")),
                 kept ? QStringLiteral(", ?") : QString()));
}

QVariantList SqlRecords::recordValues(const AttendanceRecord& record) const
{
    QVariantList values = RecordStatements::fieldValues(record);
    if (const std::optional<QString> computer = m_dialect->computer())
        values.append(*computer);
    return values;
}

DatabaseResult<QList<qint64>> SqlRecords::insert(SqlTable table, const QList<QVariantList>& rows,
                                                 bool skipPresent, bool single)
{
    DatabaseResult<QList<qint64>> result;
    const std::unique_ptr<SqlConnection> connection = m_dialect->connection(true);
    // No value means the insert could not begin, and result goes back as beginInsert left it.
    // Otherwise the value tells whether a transaction is open, which decides below whether a
    // ROLLBACK or a COMMIT is due.
    const std::optional<bool> transaction =
        m_dialect->beginInsert(*connection, result, table, skipPresent, single);
    if (!transaction)
        return result;
    QString statement;
    QVariantList extra; // after the row's own values: the computer of a record
    switch (table) {
    case SqlTable::Records:
        statement = recordInsert();
        // The values of an empty record are its seven fields and then the computer; cutting off
        // the fields leaves one value, or none where no computer is kept.
        extra = recordValues({}).mid(RecordColumns::values.size());
        break;
    case SqlTable::Absences:
        statement = m_dialect->returningId(AbsenceStatements::insertStatement());
        break;
    case SqlTable::Breaks:
        statement = m_dialect->returningId(BreakStatements::insertStatement());
        break;
    }
    // Declared after the connection, so both queries are destroyed before it; Qt wants no query
    // left on a connection that is being removed.
    QSqlQuery insert(connection->database());
    QSqlQuery present(connection->database());
    // Prepared once and executed for each row with new values. A failed prepare leaves good false,
    // so the loop ends before its first row and the failure is handled below.
    bool good = insert.prepare(statement) || connection->fail(insert.lastError());
    if (good && skipPresent)
        good = present.prepare(presentStatement(table)) || connection->fail(present.lastError());
    AlreadyThere alreadyThere(present, *connection);
    QList<qint64> ids;
    for (const QVariantList& row : rows) {
        if (!good)
            break;
        if (skipPresent) {
            // The row is compared without extra, so a record already stored from another computer
            // counts as there.
            const std::optional<bool> there = alreadyThere.take(row);
            if (!there) {
                good = false;
                break;
            }
            if (*there)
                continue;
        }
        // A row that went in but whose ID cannot be told counts as a failure too, and ends the
        // whole insert.
        const std::optional<qint64> id =
            connection->execute(insert, row + extra) ? m_dialect->insertedId(insert) : std::nullopt;
        good = id.has_value();
        if (good)
            ids.append(*id);
    }
    if (!good)
        return *transaction ? rollBack(*connection, result) : takeFailure(result, *connection);
    // The IDs are handed out only once the commit has succeeded, so a caller does not hold IDs of
    // rows that were not kept. An empty list of rows also comes through here and gives an empty
    // list of IDs.
    if (!*transaction || m_dialect->commit(*connection, result))
        result.value = ids;
    return result;
}

DatabaseResult<qint64> SqlRecords::append(const AttendanceRecord& record)
{
    const auto inserted = insert(SqlTable::Records, recordRows({record}), false, true);
    auto result = sameOutcome<DatabaseResult<qint64>>(inserted);
    // constFirst needs a list that is not empty: one row goes in, and with skipPresent false it
    // cannot be passed over.
    if (inserted.ok())
        result.value = inserted.value.constFirst();
    return result;
}

DatabaseResult<int> SqlRecords::appendAll(const QList<AttendanceRecord>& records, bool skipPresent)
{
    const auto inserted = insert(SqlTable::Records, recordRows(records), skipPresent);
    auto result = sameOutcome<DatabaseResult<int>>(inserted);
    // Counts the rows that went in, not those given: of five records with two already there, the
    // value is 3.
    result.value = int(inserted.value.size());
    return result;
}

DatabaseStatus SqlRecords::each(const QString& statement, const QVariantList& values,
                                const std::function<bool(const QSqlQuery&)>& take, SqlTable table)
{
    DatabaseStatus status;
    const std::unique_ptr<SqlConnection> connection = m_dialect->connection(false);
    // The table beside tabPd is checked only after the connection is open. Both a failure and a
    // missing table return here, and the status tells them apart.
    if (!m_dialect->openWithTable(*connection, status) ||
        (table != SqlTable::Records && !m_dialect->tableThere(*connection, status, table)))
        return status;
    QSqlQuery query(connection->database());
    // Has to be set before the statement runs. Qt then need not keep the rows already passed, so
    // take can only look at the current one.
    query.setForwardOnly(true);
    if (!connection->run(query, statement, values))
        return takeFailure(status, *connection);
    // A take that returns false ends the read early, and that is a success.
    while (query.next())
        if (!take(query))
            return status;
    // next returns false at the last row and on an error alike; only lastError tells a complete
    // read from one that broke off.
    if (query.lastError().isValid()) {
        connection->fail(query.lastError());
        return takeFailure(status, *connection);
    }
    return status;
}

DatabaseResult<QList<AttendanceRecord>> SqlRecords::select(const QString& condition,
                                                           const QVariantList& values)
{
    DatabaseResult<QList<AttendanceRecord>> result;
    // The lambda fills result.value while each runs; the assignment afterwards touches only the
    // status part, so the rows stay.
    static_cast<DatabaseStatus&>(result) =
        each(selectColumns() + condition, values, [this, &result](const QSqlQuery& query) {
            // Asked at the first row only. Drivers that cannot tell the size, SQLite's among them,
            // give -1, and the list then grows as it goes.
            if (result.value.isEmpty() && query.size() > 0)
                result.value.reserve(query.size());
            result.value.append(recordFrom(query));
            return true;
        });
    // A read that broke off midway may have left rows here; a part of the month must not pass for
    // the whole.
    if (!result.ok())
        result.value.clear();
    return result;
}

DatabaseResult<QList<AttendanceRecord>> SqlRecords::selectMonth(const MonthSelection& month)
{
    return select(RecordStatements::monthCondition(month), month.values());
}

DatabaseStatus SqlRecords::eachInMonth(const MonthSelection& month, qsizetype limit,
                                       const std::function<bool(const AttendanceRecord&)>& take)
{
    // A negative limit means no limit, and the statement then has no placeholder for one.
    // Otherwise the limit is bound last, after the month's values.
    const bool limited = limit >= 0;
    QVariantList values = month.values();
    if (limited)
        values.append(qint64(limit));
    return each(selectColumns() + RecordStatements::monthCondition(month, limited), values,
                [this, &take](const QSqlQuery& query) { return take(recordFrom(query)); });
}

DatabaseStatus
SqlRecords::eachValueInMonth(const MonthSelection& month,
                             const std::function<void(const AttendanceRecord&)>& take)
{
    // One record serves all rows, so take has to copy what it wants to keep: the next row
    // overwrites the same object.
    AttendanceRecord record;
    return each(RecordStatements::monthValuesStatement(month), month.values(),
                [&](const QSqlQuery& query) {
                    RecordStatements::setMonthValues(record, query);
                    take(record);
                    return true;
                });
}

DatabaseResult<AttendanceRecord> SqlRecords::read(qint64 id)
{
    DatabaseResult<AttendanceRecord> result;
    bool found = false;
    static_cast<DatabaseStatus&>(result) =
        each(selectColumns() + QStringLiteral("WHERE ID = ?"), {id}, [&](const QSqlQuery& query) {
            result.value = recordFrom(query);
            found = true;
            // One row is enough, so the read stops here; found then separates an ID that no row
            // has from a read that failed.
            return false;
        });
    if (result.ok() && !found)
        RecordStatements::markMissing(result);
    return result;
}

DatabaseResult<int> SqlRecords::change(SqlTable table, const QString& statement,
                                       const QVariantList& values)
{
    DatabaseResult<int> result;
    const std::unique_ptr<SqlConnection> connection = m_dialect->connection(true);
    if (!m_dialect->openWithTable(*connection, result) ||
        (table != SqlTable::Records && !m_dialect->tableThere(*connection, result, table)))
        return result;
    const bool transaction = m_dialect->changesInTransaction();
    QSqlQuery query(connection->database());
    // If BEGIN itself fails there is nothing to roll back, so only the failure is taken.
    if (transaction && !connection->run(query, QStringLiteral("BEGIN")))
        return takeFailure(result, *connection);
    if (!connection->run(query, statement, values))
        return transaction ? rollBack(*connection, result) : takeFailure(result, *connection);
    const int changed = query.numRowsAffected();
    // Nothing was changed, so the transaction is left without a commit and the status stays good.
    // Below 1 also covers the -1 that Qt gives when the number is not known.
    if (transaction && changed < 1) {
        QSqlQuery(connection->database()).exec(QStringLiteral("ROLLBACK"));
        return result;
    }
    if (!transaction || m_dialect->commit(*connection, result))
        result.value = changed;
    return result;
}

DatabaseStatus SqlRecords::rewriteIn(SqlTable table, const QString& statement,
                                     const QVariantList& values)
{
    const DatabaseResult<int> changed = change(table, statement, values);
    DatabaseStatus status = changed;
    // change reports no matching row as a success with a count below 1; for a rewrite that means
    // the row is gone, so it becomes a missing status here. A real failure keeps its own status.
    if (changed.ok() && changed.value < 1)
        RecordStatements::markMissing(status);
    return status;
}

DatabaseResult<bool> SqlRecords::removeFrom(SqlTable table, const QString& statement, qint64 id)
{
    const DatabaseResult<int> changed = change(table, statement, {id});
    auto result = sameOutcome<DatabaseResult<bool>>(changed);
    result.value = changed.value > 0;
    return result;
}

DatabaseStatus SqlRecords::rewrite(const AttendanceRecord& record)
{
    return rewriteIn(SqlTable::Records, RecordStatements::rewriteStatement(),
                     RecordStatements::rewriteValues(record));
}

DatabaseResult<bool> SqlRecords::remove(qint64 id)
{
    return removeFrom(SqlTable::Records, RecordStatements::deleteStatement(), id);
}

// Defined here because its callers are in this source file; a call from another one would not find
// the body to instantiate.
template <typename Item>
DatabaseResult<QList<Item>> SqlRecords::rowsOf(SqlTable table, const QString& statement,
                                               const QVariantList& values,
                                               Item (*fromRow)(const QSqlQuery&))
{
    DatabaseResult<QList<Item>> result;
    static_cast<DatabaseStatus&>(result) = each(
        statement, values,
        [&result, fromRow](const QSqlQuery& row) {
            result.value.append(fromRow(row));
            return true;
        },
        table);
    return result;
}

DatabaseResult<QList<Absence>> SqlRecords::absencesInMonth(const MonthSelection& month)
{
    return rowsOf(SqlTable::Absences, AbsenceStatements::monthStatement(month), month.values(),
                  AbsenceStatements::fromRow);
}

DatabaseResult<QList<Absence>> SqlRecords::absencesBetween(const QDate& first, const QDate& last)
{
    return rowsOf(SqlTable::Absences, AbsenceStatements::betweenStatement(),
                  AbsenceStatements::betweenValues(first, last), AbsenceStatements::fromRow);
}

DatabaseResult<int> SqlRecords::appendAbsences(const QList<Absence>& absences)
{
    QList<QVariantList> rows;
    for (const Absence& absence : absences)
        rows.append(AbsenceStatements::insertValues(absence));
    // Nothing is passed over: an absence given twice goes in twice.
    const auto inserted = insert(SqlTable::Absences, rows, false);
    auto result = sameOutcome<DatabaseResult<int>>(inserted);
    result.value = int(inserted.value.size());
    return result;
}

DatabaseResult<bool> SqlRecords::removeAbsence(qint64 id)
{
    return removeFrom(SqlTable::Absences, AbsenceStatements::deleteStatement(), id);
}

DatabaseResult<QList<WorkBreak>> SqlRecords::breaksBetween(const QDate& first, const QDate& last)
{
    return rowsOf(SqlTable::Breaks, BreakStatements::betweenStatement(),
                  BreakStatements::betweenValues(first, last), BreakStatements::fromRow);
}

DatabaseResult<QList<qint64>> SqlRecords::appendBreaks(const QList<WorkBreak>& breaks,
                                                       bool skipPresent)
{
    QList<QVariantList> rows;
    for (const WorkBreak& workBreak : breaks)
        rows.append(BreakStatements::insertValues(workBreak));
    // A break passed over leaves no ID, so the IDs need not line up with the breaks given: of
    // three with the second already there, two IDs come back, for the first and the third.
    return insert(SqlTable::Breaks, rows, skipPresent);
}

DatabaseStatus SqlRecords::rewriteBreak(const WorkBreak& workBreak)
{
    return rewriteIn(SqlTable::Breaks, BreakStatements::rewriteStatement(),
                     BreakStatements::rewriteValues(workBreak));
}

DatabaseResult<bool> SqlRecords::removeBreak(qint64 id)
{
    return removeFrom(SqlTable::Breaks, BreakStatements::deleteStatement(), id);
}
