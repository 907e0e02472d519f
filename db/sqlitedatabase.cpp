/*
 * Keeps the attendance records in a local SQLite file. A dialect class supplies SqlRecords with
 * connections, table checks, transactions and new IDs, while the month readings, the totals and
 * the list of days go past Qt's query classes: eachRow() opens a connection, takes the raw handle
 * from Qt's driver and steps the statement through the functions SqliteCalls found. The helpers
 * that decode a row reach those functions through one atomic pointer, so eachRow() must have
 * stored it before they run. The totals come from three eachRow() calls that can run side by side.
 */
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

using RecordStatements::takeFailure;

QString textOf(sqlite3_stmt* row, int column)
{
    // The text is asked for before its length: column_text may convert the value to UTF-8, and
    // column_bytes then counts the converted bytes. An SQL NULL gives a null pointer and 0, hence
    // an empty text.
    const auto* text = reinterpret_cast<const char*>(sqlite().column_text(row, column));
    return QString::fromUtf8(text, sqlite().column_bytes(row, column));
}

// A value as Qt's driver hands it over and RecordColumns::setValue takes it: a number as it
// is, a text by QString's reading of it, anything else as 0.
double numberOf(sqlite3_stmt* row, int column)
{
    // The type is read before the value, since a conversion by column_text would leave it
    // undefined.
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

// The local file: SQLite's types, its own numbering, the write lock taken first and every
// commit durable (the connection's synchronous=FULL); no bound but the busy timeout.
class SqliteDialect : public SqlDialect
{
public:
    explicit SqliteDialect(QString path) : m_path(std::move(path)) {}

    std::unique_ptr<SqlConnection> connection(bool) const override
    {
        return std::make_unique<SqliteConnection>(m_path);
    }

    bool openWithTable(SqlConnection& connection, DatabaseStatus& status) override
    {
        QSqlQuery query(connection.database());
        // The table is made right after the file opens; where it exists the statement changes
        // nothing. Reading a file that is not there therefore leaves a new file with an empty
        // table.
        if (connection.open() && connection.run(query, RecordColumns::createStatement()))
            return true;
        takeFailure(status, connection);
        return false;
    }

    bool tableThere(SqlConnection& connection, DatabaseStatus& status, SqlTable table) override
    {
        QSqlQuery query(connection.database());
        if (!connection.run(query,
                            QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = "
                                           "'table' AND name = ?"),
                            {QLatin1String(nameOf(table))}) ||
            !query.next()) {
            takeFailure(status, connection);
            return false;
        }
        return query.value(0).toLongLong() > 0;
    }

    // IMMEDIATE takes the write lock first, so a second program makes this wait out the busy
    // timeout rather than fail halfway; the table check rides in the same commit.
    std::optional<bool> beginInsert(SqlConnection& connection, DatabaseStatus& status,
                                    SqlTable table, bool, bool) override
    {
        QSqlQuery control(connection.database());
        if (!connection.open() || !connection.run(control, QStringLiteral("BEGIN IMMEDIATE")) ||
            !connection.run(control, createStatement(table))) {
            takeFailure(status, connection);
            return std::nullopt;
        }
        // True for a single record as well: the caller has to end the insert with commit().
        return true;
    }

    bool changesInTransaction() const override { return false; }

    bool commit(SqlConnection& connection, DatabaseStatus& status) override
    {
        QSqlQuery control(connection.database());
        if (connection.run(control, QStringLiteral("COMMIT")))
            return true;
        // Closing the connection rolls back too; saying so keeps the file unlocked at once.
        QSqlQuery(connection.database()).exec(QStringLiteral("ROLLBACK"));
        // The ROLLBACK did not go through run(), so the connection still holds the reason COMMIT
        // failed.
        takeFailure(status, connection);
        return false;
    }

    std::optional<qint64> insertedId(QSqlQuery& insert) const override
    {
        return insert.lastInsertId().toLongLong();
    }

private:
    static const char* nameOf(SqlTable table)
    {
        switch (table) {
        case SqlTable::Absences:
            return Absence::table;
        case SqlTable::Breaks:
            return WorkBreak::table;
        case SqlTable::Records:
            break;
        }
        return RecordColumns::table;
    }

    static QString createStatement(SqlTable table)
    {
        switch (table) {
        case SqlTable::Absences:
            return AbsenceStatements::createStatement(false);
        case SqlTable::Breaks:
            return BreakStatements::createStatement(false);
        case SqlTable::Records:
            break;
        }
        return RecordColumns::createStatement();
    }

    QString m_path;
};

} // namespace

// The base is built first and gets a copy of the path; moving it there would leave nothing for
// m_path.
SqliteDatabase::SqliteDatabase(QString path)
    : SqlRecords(std::make_unique<SqliteDialect>(path)), m_path(std::move(path))
{
}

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
    // Opening would create a missing file, so counting stops here and hands back the untouched
    // result.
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

DatabaseResult<QList<AttendanceRecord>> SqliteDatabase::selectAll()
{
    return select(QStringLiteral("ORDER BY ID"), {});
}

int SqliteDatabase::synchronousLevel()
{
    SqliteConnection connection(m_path);
    return connection.open() ? connection.synchronousLevel() : -1;
}

DatabaseStatus SqliteDatabase::eachInMonth(const MonthSelection& month, qsizetype limit,
                                           const std::function<bool(const AttendanceRecord&)>& take)
{
    // The label is the one asked for: not read again for every row.
    static const QString listingColumns =
        QStringLiteral("SELECT ID, %1 FROM %2 ")
            .arg(RecordColumns::joined(QStringLiteral("%1"), QStringLiteral(", "), 1), tableName);
    // One record serves every row, so take must copy what it wants to keep beyond its call.
    AttendanceRecord record;
    record.polMes = month.storedLabel();
    QVariantList values = month.values();
    // Goes last, to the "LIMIT ?" that monthCondition() adds under the same test; a limit of 0
    // finds no rows, a negative one means no limit.
    if (limit >= 0)
        values.append(qint64(limit));
    return eachRow(listingColumns + RecordStatements::monthCondition(month, limit >= 0), values,
                   [&](sqlite3_stmt* row) {
                       record.ID = sqlite().column_int64(row, 0);
                       // Column 0 is the ID. polMes is not selected and must not move i on: polDat
                       // is 1, polDen 2, polPCas 3, up to polPre 6.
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
            // An empty table gives one row with NULL, read here as 0.
            last = sqlite().column_int64(row, 0);
            return false;
        });
    if (!result.ok())
        return result;
    constexpr int parts = 3;
    // The bounds can be appended because monthValuesStatement() ends in its WHERE condition with
    // no ORDER BY; their values follow the month's.
    const QString statement =
        RecordStatements::monthValuesStatement(month) + QStringLiteral(" AND ID > ? AND ID <= ?");
    // Sized before a thread starts and not resized after, since each part writes through a
    // reference into it.
    std::vector<DatabaseResult<MonthSums>> sums(parts);
    std::vector<std::thread> reading;
    for (int i = 0; i < parts; ++i) {
        // The last part also takes what was appended meanwhile and any number below 1.
        const qint64 from = i == 0 ? std::numeric_limits<qint64>::min() : last / parts * i;
        // A part takes from < ID <= to, so neighbours neither overlap nor leave a gap. With last =
        // 10 the parts end at 3, 6 and the largest number: IDs up to 3, 4 to 6, and 7 onwards.
        const qint64 to =
            i == parts - 1 ? std::numeric_limits<qint64>::max() : last / parts * (i + 1);
        QVariantList values = month.values();
        values << from << to;
        // values is copied because the thread may outlive this turn of the loop; statement and
        // sums last beyond the join below. Each part opens its own connection in eachRow(), as Qt
        // ties a connection to the thread that made it.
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
    // A total with a part missing would look like a real one, so a failure clears it.
    if (!result.ok())
        result.value = {};
    return result;
}

DatabaseStatus SqliteDatabase::eachRow(const QString& statement, const QVariantList& values,
                                       const std::function<bool(sqlite3_stmt*)>& take)
{
    DatabaseStatus status;
    // Declared before the statement's owner below, so that it is destroyed later: the statement
    // has to be finalized before the connection closes.
    const std::unique_ptr<SqlConnection> connection = dialect().connection(false);
    if (!dialect().openWithTable(*connection, status))
        return status;
    sqlite3* handle = nullptr;
    if (const QVariant driver = connection->database().driver()->handle();
        driver.isValid() && qstrcmp(driver.typeName(), "sqlite3*") == 0)
        handle = *static_cast<sqlite3* const*>(driver.constData());
    if (!handle) {
        connection->fail(
            QSqlError(QString(), QStringLiteral("no SQLite handle"), QSqlError::ConnectionError));
        return takeFailure(status, *connection);
    }
    // Looked for after the opening, when Qt's driver has its library loaded and find() can take
    // that same one.
    const SqliteCalls* calls = SqliteCalls::find();
    if (!calls) {
        connection->fail(QSqlError(
            QString(),
            QStringLiteral("knihovnu %1 nelze načíst").arg(QLatin1String(SqliteCalls::library)),
            QSqlError::ConnectionError));
        return takeFailure(status, *connection);
    }
    // find() gives every thread the same pointer and each thread stores it before its own reads,
    // so relaxed order is enough.
    foundCalls.store(calls, std::memory_order_relaxed);
    const auto failed = [&](int code) {
        // The message is read at once, before another call on the handle replaces it; the code
        // travels as the native error code, from which the connection picks its Czech reason.
        connection->fail(QSqlError(QString(), QString::fromUtf8(sqlite().errmsg(handle)),
                                   QSqlError::StatementError, QString::number(code)));
        return takeFailure(status, *connection);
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
            // SQLITE_TRANSIENT makes SQLite copy the text, since bytes is gone at the end of this
            // block.
            sqlite().bind_text(row, next++, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        } else if (value.typeId() == QMetaType::Double) {
            sqlite().bind_double(row, next++, value.toDouble());
        } else {
            sqlite().bind_int64(row, next++, value.toLongLong());
        }
    }
    // take ends the reading by returning false, which counts as success.
    while ((code = sqlite().step(row)) == SQLITE_ROW)
        if (!take(row))
            return status;
    // A failure can come after rows were already taken, so a caller must not use what it gathered
    // when the status is bad.
    if (code != SQLITE_DONE)
        return failed(code);
    return status;
}

DatabaseResult<QList<qint64>> SqliteDatabase::recordDays()
{
    DatabaseResult<QList<qint64>> result;
    // The cast drops the time of day, so 45000.25 and 45000.75 give the single day 45000. The
    // statement asks for no order.
    static_cast<DatabaseStatus&>(result) = eachRow(
        QStringLiteral("SELECT DISTINCT CAST(polDat AS INTEGER) FROM %1 WHERE polDat IS NOT NULL")
            .arg(tableName),
        {}, [&result](sqlite3_stmt* row) {
            result.value.append(sqlite().column_int64(row, 0));
            return true;
        });
    return result;
}
