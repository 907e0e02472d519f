#include "db/sqlitedatabase.h"

#include "db/absencestatements.h"
#include "db/breakstatements.h"
#include "db/recordcolumns.h"
#include "db/recordstatements.h"
#include "db/sqlitecalls.h"
#include "db/sqliteconnection.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>
#include <limits>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Found by eachRow() before it reads a row, in the thread that reads it; one table for all.
std::atomic<const SqliteCalls*> foundCalls{nullptr};

const SqliteCalls& sqlite()
{
    return *foundCalls.load(std::memory_order_relaxed);
}

const QString tableName = QLatin1String(RecordColumns::table);
const QString createTable = RecordColumns::createStatement();
const QString selectColumns =
    QStringLiteral("SELECT %1 FROM %2 ").arg(RecordColumns::allNames(), tableName);

AttendanceRecord recordFrom(const QSqlQuery& query)
{
    AttendanceRecord r;
    r.ID = query.value(0).toLongLong();
    int i = 1;
    for (const RecordColumns::Column& column : RecordColumns::values)
        RecordColumns::setValue(r, column, query.value(i++));
    return r;
}

using RecordStatements::fieldValues;
using RecordStatements::takeFailure;

void bind(QSqlQuery& query, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
}

// Runs a prepared statement with its values; on failure the connection keeps the reason.
bool run(QSqlQuery& query, SqliteConnection& connection, const QVariantList& values = {})
{
    bind(query, values);
    return query.exec() || connection.fail(query.lastError());
}

bool run(QSqlQuery& query, SqliteConnection& connection, const QString& statement,
         const QVariantList& values = {})
{
    if (!query.prepare(statement))
        return connection.fail(query.lastError());
    return run(query, connection, values);
}

QString textOf(sqlite3_stmt* row, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite().column_text(row, column));
    return QString::fromUtf8(text, sqlite().column_bytes(row, column));
}

// A value as Qt's driver hands it over and RecordColumns::setValue takes it: a number as it
// is, a text by QString's reading of it, anything else as 0.
double numberOf(sqlite3_stmt* row, int column)
{
    switch (sqlite().column_type(row, column)) {
    case SQLITE_FLOAT:
        return sqlite().column_double(row, column);
    case SQLITE_INTEGER:
        return double(sqlite().column_int64(row, column));
    case SQLITE_NULL:
        return 0;
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite().column_blob(row, column)),
                          sqlite().column_bytes(row, column))
            .toDouble();
    default:
        return QVariant(textOf(row, column)).toDouble();
    }
}

// The ID and the five date and time values of a row of monthValuesStatement().
void setMonthValues(AttendanceRecord& record, sqlite3_stmt* row)
{
    record.ID = sqlite().column_int64(row, 0);
    int i = 1;
    for (const RecordColumns::Column& column : RecordColumns::values)
        if (!column.text)
            record.*column.datumField = Datum(numberOf(row, i++));
}

} // namespace

SqliteDatabase::SqliteDatabase(QString path) : m_path(std::move(path)) {}

QString SqliteDatabase::location() const
{
    return QDir::toNativeSeparators(m_path);
}

QString SqliteDatabase::place() const
{
    return QStringLiteral("soubor %1").arg(location());
}

DatabaseResult<qint64> SqliteDatabase::recordCount()
{
    DatabaseResult<qint64> result;
    if (!QFileInfo(m_path).isFile())
        return result;
    static_cast<DatabaseStatus&>(result) =
        each(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tableName), {},
             [&result](const QSqlQuery& query) {
                 result.value = query.value(0).toLongLong();
                 return false;
             });
    return result;
}

bool SqliteDatabase::openWithTable(SqliteConnection& connection, DatabaseStatus& status)
{
    QSqlQuery query(connection.database());
    if (connection.open() && run(query, connection, createTable))
        return true;
    takeFailure(status, connection);
    return false;
}

namespace {

// Made when a record is written, not at the program's start.
QString insertRecord()
{
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(tableName, RecordColumns::joined(QStringLiteral("%1"), QStringLiteral(", ")),
             RecordColumns::joined(QStringLiteral("?"), QStringLiteral(", ")));
}

QString presentRecord()
{
    return QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
        .arg(tableName, RecordColumns::joined(QStringLiteral("%1 = ?"), QStringLiteral(" AND ")));
}

QList<QVariantList> recordRows(const QList<AttendanceRecord>& records)
{
    QList<QVariantList> rows;
    rows.reserve(records.size());
    for (const AttendanceRecord& record : records)
        rows.append(fieldValues(record));
    return rows;
}

} // namespace

DatabaseResult<qint64> SqliteDatabase::append(const AttendanceRecord& record)
{
    const DatabaseResult<QList<qint64>> inserted =
        insert(createTable, insertRecord(), presentRecord(), recordRows({record}), false);
    DatabaseResult<qint64> result;
    static_cast<DatabaseStatus&>(result) = inserted;
    if (inserted.ok())
        result.value = inserted.value.constFirst();
    return result;
}

DatabaseResult<int> SqliteDatabase::appendAll(const QList<AttendanceRecord>& records,
                                              bool skipPresent)
{
    const DatabaseResult<QList<qint64>> inserted =
        insert(createTable, insertRecord(), presentRecord(), recordRows(records), skipPresent);
    DatabaseResult<int> result;
    static_cast<DatabaseStatus&>(result) = inserted;
    result.value = int(inserted.value.size());
    return result;
}

DatabaseResult<QList<qint64>> SqliteDatabase::insert(const QString& create,
                                                     const QString& insertStatement,
                                                     const QString& presentStatement,
                                                     const QList<QVariantList>& rows,
                                                     bool skipPresent)
{
    DatabaseResult<QList<qint64>> result;
    SqliteConnection connection(m_path);
    QSqlQuery control(connection.database());
    // IMMEDIATE takes the write lock first, so a second program makes this wait out the busy
    // timeout rather than fail halfway; the table check rides in the same commit.
    if (!connection.open() || !run(control, connection, QStringLiteral("BEGIN IMMEDIATE")) ||
        !run(control, connection, create))
        return takeFailure(result, connection);

    QSqlQuery insert(connection.database());
    QSqlQuery present(connection.database());
    bool good = insert.prepare(insertStatement) || connection.fail(insert.lastError());
    if (good && skipPresent)
        good = present.prepare(presentStatement) || connection.fail(present.lastError());

    QHash<QString, qint64> alreadyThere;
    for (const QVariantList& row : rows) {
        if (!good)
            break;
        if (skipPresent) {
            const QString key = RecordStatements::fieldsKey(row);
            auto found = alreadyThere.find(key);
            if (found == alreadyThere.end()) {
                // Counted before any copy of this row goes in, so the copies added now are
                // not taken for earlier ones.
                if (!run(present, connection, row) || !present.next()) {
                    good = connection.fail(present.lastError());
                    break;
                }
                found = alreadyThere.insert(key, present.value(0).toLongLong());
                present.finish();
            }
            if (*found > 0) {
                --*found;
                continue;
            }
        }
        if (!run(insert, connection, row)) {
            good = false;
            break;
        }
        result.value.append(insert.lastInsertId().toLongLong());
    }
    if (good && run(control, connection, QStringLiteral("COMMIT")))
        return result;
    // Closing the connection rolls back too; saying so keeps the file unlocked at once.
    QSqlQuery(connection.database()).exec(QStringLiteral("ROLLBACK"));
    result.value.clear();
    return takeFailure(result, connection);
}

DatabaseResult<QList<AttendanceRecord>> SqliteDatabase::selectMonth(const MonthSelection& month)
{
    return select(RecordStatements::monthCondition(month), month.values());
}

DatabaseStatus SqliteDatabase::eachInMonth(const MonthSelection& month, qsizetype limit,
                                           const std::function<bool(const AttendanceRecord&)>& take)
{
    // The label is the one asked for: not read again for every row.
    static const QString listingColumns =
        QStringLiteral("SELECT ID, %1 FROM %2 ")
            .arg(RecordColumns::joined(QStringLiteral("%1"), QStringLiteral(", "), 1), tableName);
    AttendanceRecord record;
    record.polMes = month.storedLabel();
    QVariantList values = month.values();
    if (limit >= 0)
        values.append(qint64(limit));
    return eachRow(listingColumns + RecordStatements::monthCondition(month, limit >= 0), values,
                   [&](sqlite3_stmt* row) {
                       record.ID = sqlite().column_int64(row, 0);
                       int i = 1;
                       for (const RecordColumns::Column& column : RecordColumns::values) {
                           if (column.textField == &AttendanceRecord::polMes)
                               continue;
                           if (column.text)
                               record.*column.textField = textOf(row, i++);
                           else
                               record.*column.datumField = Datum(numberOf(row, i++));
                       }
                       return take(record);
                   });
}

DatabaseStatus
SqliteDatabase::eachValueInMonth(const MonthSelection& month,
                                 const std::function<void(const AttendanceRecord&)>& take)
{
    AttendanceRecord record;
    return eachRow(RecordStatements::monthValuesStatement(month), month.values(),
                   [&](sqlite3_stmt* row) {
                       setMonthValues(record, row);
                       take(record);
                       return true;
                   });
}

DatabaseResult<MonthSums> SqliteDatabase::sumMonth(const MonthSelection& month)
{
    // The rows' numbers cut the table into parts read side by side: a month of many years
    // is most of the file, and reading it is most of the totals' time.
    DatabaseResult<MonthSums> result;
    qint64 last = 0;
    static_cast<DatabaseStatus&>(result) = eachRow(
        QStringLiteral("SELECT max(ID) FROM %1").arg(tableName), {}, [&last](sqlite3_stmt* row) {
            last = sqlite().column_int64(row, 0);
            return false;
        });
    if (!result.ok())
        return result;
    constexpr int parts = 3;
    const QString statement =
        RecordStatements::monthValuesStatement(month) + QStringLiteral(" AND ID > ? AND ID <= ?");
    std::vector<DatabaseResult<MonthSums>> sums(parts);
    std::vector<std::thread> reading;
    for (int i = 0; i < parts; ++i) {
        // The last part also takes what was appended meanwhile and any number below 1.
        const qint64 from = i == 0 ? std::numeric_limits<qint64>::min() : last / parts * i;
        const qint64 to =
            i == parts - 1 ? std::numeric_limits<qint64>::max() : last / parts * (i + 1);
        QVariantList values = month.values();
        values << from << to;
        const auto readPart = [this, &statement, values, &part = sums[i]] {
            AttendanceRecord record;
            static_cast<DatabaseStatus&>(part) = eachRow(statement, values, [&](sqlite3_stmt* row) {
                setMonthValues(record, row);
                part.value.add(record);
                return true;
            });
        };
        try {
            reading.emplace_back(readPart);
        } catch (const std::system_error&) {
            readPart(); // no thread to be had: this part on this one
        }
    }
    for (std::thread& part : reading)
        part.join();
    for (const DatabaseResult<MonthSums>& part : sums) {
        if (!part.ok() && result.ok())
            static_cast<DatabaseStatus&>(result) = part;
        result.value.add(part.value);
    }
    if (!result.ok())
        result.value = {};
    return result;
}

DatabaseStatus SqliteDatabase::eachRow(const QString& statement, const QVariantList& values,
                                       const std::function<bool(sqlite3_stmt*)>& take)
{
    DatabaseStatus status;
    SqliteConnection connection(m_path);
    if (!openWithTable(connection, status))
        return status;
    sqlite3* handle = nullptr;
    if (const QVariant driver = connection.database().driver()->handle();
        driver.isValid() && qstrcmp(driver.typeName(), "sqlite3*") == 0)
        handle = *static_cast<sqlite3* const*>(driver.constData());
    if (!handle) {
        connection.fail(
            QSqlError(QString(), QStringLiteral("no SQLite handle"), QSqlError::ConnectionError));
        return takeFailure(status, connection);
    }
    const SqliteCalls* calls = SqliteCalls::find();
    if (!calls) {
        connection.fail(QSqlError(
            QString(),
            QStringLiteral("knihovnu %1 nelze načíst").arg(QLatin1String(SqliteCalls::library)),
            QSqlError::ConnectionError));
        return takeFailure(status, connection);
    }
    foundCalls.store(calls, std::memory_order_relaxed);
    const auto failed = [&](int code) {
        connection.fail(QSqlError(QString(), QString::fromUtf8(sqlite().errmsg(handle)),
                                  QSqlError::StatementError, QString::number(code)));
        return takeFailure(status, connection);
    };
    sqlite3_stmt* row = nullptr;
    const QByteArray text = statement.toUtf8();
    int code = sqlite().prepare_v2(handle, text.constData(), int(text.size()), &row, nullptr);
    if (code != SQLITE_OK)
        return failed(code);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalize(row, sqlite().finalize);
    int next = 1;
    for (const QVariant& value : values) {
        if (value.typeId() == QMetaType::QString) {
            const QByteArray bytes = value.toString().toUtf8();
            sqlite().bind_text(row, next++, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        } else if (value.typeId() == QMetaType::Double) {
            sqlite().bind_double(row, next++, value.toDouble());
        } else {
            sqlite().bind_int64(row, next++, value.toLongLong());
        }
    }
    while ((code = sqlite().step(row)) == SQLITE_ROW)
        if (!take(row))
            return status;
    if (code != SQLITE_DONE)
        return failed(code);
    return status;
}

DatabaseResult<QList<AttendanceRecord>> SqliteDatabase::selectAll()
{
    return select(QStringLiteral("ORDER BY ID"), {});
}

DatabaseResult<QList<AttendanceRecord>> SqliteDatabase::select(const QString& condition,
                                                               const QVariantList& values)
{
    DatabaseResult<QList<AttendanceRecord>> result;
    static_cast<DatabaseStatus&>(result) =
        each(selectColumns + condition, values, [&result](const QSqlQuery& query) {
            result.value.append(recordFrom(query));
            return true;
        });
    if (!result.ok())
        result.value.clear();
    return result;
}

DatabaseStatus SqliteDatabase::each(const QString& statement, const QVariantList& values,
                                    const std::function<bool(const QSqlQuery&)>& take)
{
    DatabaseStatus status;
    SqliteConnection connection(m_path);
    if (!openWithTable(connection, status))
        return status;
    QSqlQuery query(connection.database());
    query.setForwardOnly(true);
    if (!run(query, connection, statement, values))
        return takeFailure(status, connection);
    while (query.next())
        if (!take(query))
            return status;
    if (query.lastError().isValid()) {
        connection.fail(query.lastError());
        return takeFailure(status, connection);
    }
    return status;
}

DatabaseResult<AttendanceRecord> SqliteDatabase::read(qint64 id)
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

DatabaseStatus SqliteDatabase::rewrite(const AttendanceRecord& record)
{
    DatabaseStatus status;
    SqliteConnection connection(m_path);
    if (!openWithTable(connection, status))
        return status;
    QSqlQuery query(connection.database());
    if (!run(query, connection, RecordStatements::rewriteStatement(),
             RecordStatements::rewriteValues(record)))
        return takeFailure(status, connection);
    if (query.numRowsAffected() < 1)
        RecordStatements::markMissing(status);
    return status;
}

DatabaseResult<bool> SqliteDatabase::remove(qint64 id)
{
    DatabaseResult<bool> result;
    SqliteConnection connection(m_path);
    if (!openWithTable(connection, result))
        return result;
    QSqlQuery query(connection.database());
    if (!run(query, connection, RecordStatements::deleteStatement(), {id}))
        return takeFailure(result, connection);
    result.value = query.numRowsAffected() > 0;
    return result;
}

int SqliteDatabase::synchronousLevel()
{
    SqliteConnection connection(m_path);
    return connection.open() ? connection.synchronousLevel() : -1;
}

bool SqliteDatabase::tableThere(SqliteConnection& connection, DatabaseStatus& status,
                                const char* table)
{
    QSqlQuery query(connection.database());
    if (!run(query, connection,
             QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?"),
             {QLatin1String(table)}) ||
        !query.next()) {
        takeFailure(status, connection);
        return false;
    }
    return query.value(0).toLongLong() > 0;
}

DatabaseStatus SqliteDatabase::eachOfTable(const char* table, const QString& statement,
                                           const QVariantList& values,
                                           const std::function<void(const QSqlQuery&)>& take)
{
    DatabaseStatus status;
    SqliteConnection connection(m_path);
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

DatabaseResult<int> SqliteDatabase::changeInTable(const char* table, const QString& statement,
                                                  const QVariantList& values)
{
    DatabaseResult<int> result;
    SqliteConnection connection(m_path);
    if (!openWithTable(connection, result) || !tableThere(connection, result, table))
        return result;
    QSqlQuery query(connection.database());
    if (!run(query, connection, statement, values))
        return takeFailure(result, connection);
    result.value = query.numRowsAffected();
    return result;
}

DatabaseResult<QList<Absence>> SqliteDatabase::absencesInMonth(const MonthSelection& month)
{
    DatabaseResult<QList<Absence>> result;
    static_cast<DatabaseStatus&>(result) = eachOfTable(
        Absence::table, AbsenceStatements::monthStatement(month), month.values(),
        [&result](const QSqlQuery& row) { result.value.append(AbsenceStatements::fromRow(row)); });
    return result;
}

DatabaseResult<QList<Absence>> SqliteDatabase::absencesBetween(const QDate& first,
                                                               const QDate& last)
{
    DatabaseResult<QList<Absence>> result;
    static_cast<DatabaseStatus&>(result) =
        eachOfTable(Absence::table, AbsenceStatements::betweenStatement(),
                    AbsenceStatements::betweenValues(first, last), [&result](const QSqlQuery& row) {
                        result.value.append(AbsenceStatements::fromRow(row));
                    });
    return result;
}

DatabaseResult<int> SqliteDatabase::appendAbsences(const QList<Absence>& absences)
{
    QList<QVariantList> rows;
    for (const Absence& absence : absences)
        rows.append(AbsenceStatements::insertValues(absence));
    const DatabaseResult<QList<qint64>> inserted =
        insert(AbsenceStatements::createStatement(false), AbsenceStatements::insertStatement(), {},
               rows, false);
    DatabaseResult<int> result;
    static_cast<DatabaseStatus&>(result) = inserted;
    result.value = int(inserted.value.size());
    return result;
}

DatabaseResult<bool> SqliteDatabase::removeFromTable(const char* table, const QString& statement,
                                                     qint64 id)
{
    const DatabaseResult<int> changed = changeInTable(table, statement, {id});
    DatabaseResult<bool> result;
    static_cast<DatabaseStatus&>(result) = changed;
    result.value = changed.value > 0;
    return result;
}

DatabaseResult<bool> SqliteDatabase::removeAbsence(qint64 id)
{
    return removeFromTable(Absence::table, AbsenceStatements::deleteStatement(), id);
}

DatabaseResult<QList<WorkBreak>> SqliteDatabase::breaksBetween(const QDate& first,
                                                               const QDate& last)
{
    DatabaseResult<QList<WorkBreak>> result;
    static_cast<DatabaseStatus&>(result) =
        eachOfTable(WorkBreak::table, BreakStatements::betweenStatement(),
                    BreakStatements::betweenValues(first, last), [&result](const QSqlQuery& row) {
                        result.value.append(BreakStatements::fromRow(row));
                    });
    return result;
}

DatabaseResult<QList<qint64>> SqliteDatabase::appendBreaks(const QList<WorkBreak>& breaks,
                                                           bool skipPresent)
{
    QList<QVariantList> rows;
    for (const WorkBreak& workBreak : breaks)
        rows.append(BreakStatements::insertValues(workBreak));
    return insert(BreakStatements::createStatement(false), BreakStatements::insertStatement(),
                  BreakStatements::presentStatement(), rows, skipPresent);
}

DatabaseStatus SqliteDatabase::rewriteBreak(const WorkBreak& workBreak)
{
    const DatabaseResult<int> changed =
        changeInTable(WorkBreak::table, BreakStatements::rewriteStatement(),
                      BreakStatements::rewriteValues(workBreak));
    DatabaseStatus status = changed;
    if (changed.ok() && changed.value < 1)
        RecordStatements::markMissing(status);
    return status;
}

DatabaseResult<bool> SqliteDatabase::removeBreak(qint64 id)
{
    return removeFromTable(WorkBreak::table, BreakStatements::deleteStatement(), id);
}

DatabaseResult<QList<qint64>> SqliteDatabase::recordDays()
{
    DatabaseResult<QList<qint64>> result;
    static_cast<DatabaseStatus&>(result) = eachRow(
        QStringLiteral("SELECT DISTINCT CAST(polDat AS INTEGER) FROM %1 WHERE polDat IS NOT NULL")
            .arg(tableName),
        {}, [&result](sqlite3_stmt* row) {
            result.value.append(sqlite().column_int64(row, 0));
            return true;
        });
    return result;
}
