#include "db/attendancedatabase.h"

#include "common/platform.h"
#include "db/sqliteconnection.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

const QString createTable = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS tabPd (ID INTEGER PRIMARY KEY AUTOINCREMENT, polMes TEXT, "
    "polDat REAL, polDen TEXT, polPCas REAL, polOCas REAL, polDpd REAL, polPre REAL)");
const QString selectColumns = QStringLiteral(
    "SELECT ID, polMes, polDat, polDen, polPCas, polOCas, polDpd, polPre FROM tabPd ");
const QString missingText = QStringLiteral("Žádný záznam v databázi !");

AttendanceRecord recordFrom(const QSqlQuery& query)
{
    AttendanceRecord r;
    r.ID = query.value(0).toLongLong();
    r.polMes = query.value(1).toString();
    r.polDat = Datum(query.value(2).toDouble());
    r.polDen = query.value(3).toString();
    r.polPCas = Datum(query.value(4).toDouble());
    r.polOCas = Datum(query.value(5).toDouble());
    r.polDpd = Datum(query.value(6).toDouble());
    r.polPre = Datum(query.value(7).toDouble());
    return r;
}

// The seven fields in the order the record is written.
QVariantList fieldValues(const AttendanceRecord& r)
{
    return {r.polMes,         r.polDat.days(), r.polDen,       r.polPCas.days(),
            r.polOCas.days(), r.polDpd.days(), r.polPre.days()};
}

QString fieldsKey(const AttendanceRecord& r)
{
    QStringList parts;
    for (const QVariant& v : fieldValues(r))
        parts.append(v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17)
                                                     : v.toString());
    return parts.join(QChar(0x1f));
}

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

template <typename Status> Status& takeFailure(Status& status, const SqliteConnection& connection)
{
    status.code = DatabaseStatus::Failed;
    status.error = connection.reason();
    status.detail = connection.detail();
    return status;
}

} // namespace

AttendanceDatabase::AttendanceDatabase(QString path) : m_path(std::move(path)) {}

QString AttendanceDatabase::defaultPath()
{
    return Platform::instance().programFolder() + QStringLiteral("/pd.mdb");
}

bool AttendanceDatabase::openWithTable(SqliteConnection& connection, DatabaseStatus& status)
{
    QSqlQuery query(connection.database());
    if (connection.open() && run(query, connection, createTable))
        return true;
    takeFailure(status, connection);
    return false;
}

DatabaseResult<qint64> AttendanceDatabase::append(const AttendanceRecord& record)
{
    const DatabaseResult<QList<qint64>> inserted = insert({record}, false);
    DatabaseResult<qint64> result;
    static_cast<DatabaseStatus&>(result) = inserted;
    if (inserted.ok())
        result.value = inserted.value.constFirst();
    return result;
}

DatabaseResult<int> AttendanceDatabase::appendAll(const QList<AttendanceRecord>& records,
                                                  bool skipPresent)
{
    const DatabaseResult<QList<qint64>> inserted = insert(records, skipPresent);
    DatabaseResult<int> result;
    static_cast<DatabaseStatus&>(result) = inserted;
    result.value = int(inserted.value.size());
    return result;
}

DatabaseResult<QList<qint64>> AttendanceDatabase::insert(const QList<AttendanceRecord>& records,
                                                         bool skipPresent)
{
    DatabaseResult<QList<qint64>> result;
    SqliteConnection connection(m_path);
    QSqlQuery control(connection.database());
    // IMMEDIATE takes the write lock first, so a second program makes this wait out the busy
    // timeout rather than fail halfway; the table check rides in the same commit.
    if (!connection.open() || !run(control, connection, QStringLiteral("BEGIN IMMEDIATE")) ||
        !run(control, connection, createTable))
        return takeFailure(result, connection);

    QSqlQuery insert(connection.database());
    QSqlQuery present(connection.database());
    bool good = insert.prepare(QStringLiteral("INSERT INTO tabPd (polMes, polDat, polDen, "
                                              "polPCas, polOCas, polDpd, polPre) "
                                              "VALUES (?, ?, ?, ?, ?, ?, ?)")) ||
                connection.fail(insert.lastError());
    if (good && skipPresent)
        good = present.prepare(QStringLiteral(
                   "SELECT COUNT(*) FROM tabPd WHERE polMes = ? AND polDat = ? AND polDen = ? "
                   "AND polPCas = ? AND polOCas = ? AND polDpd = ? AND polPre = ?")) ||
               connection.fail(present.lastError());

    QHash<QString, qint64> alreadyThere;
    for (const AttendanceRecord& record : records) {
        if (!good)
            break;
        if (skipPresent) {
            const QString key = fieldsKey(record);
            auto found = alreadyThere.find(key);
            if (found == alreadyThere.end()) {
                // Counted before any copy of this record goes in, so the copies added now are
                // not taken for earlier ones.
                if (!run(present, connection, fieldValues(record)) || !present.next()) {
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
        if (!run(insert, connection, fieldValues(record))) {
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

DatabaseResult<QList<AttendanceRecord>> AttendanceDatabase::selectMonth(const QString& polMes)
{
    DatabaseResult<QList<AttendanceRecord>> result;
    SqliteConnection connection(m_path);
    if (!openWithTable(connection, result))
        return result;
    QSqlQuery query(connection.database());
    query.setForwardOnly(true);
    if (!run(query, connection,
             selectColumns + QStringLiteral("WHERE polMes = ? ORDER BY polDat, polPCas, polOCas"),
             {polMes}))
        return takeFailure(result, connection);
    while (query.next())
        result.value.append(recordFrom(query));
    if (query.lastError().isValid()) {
        connection.fail(query.lastError());
        result.value.clear();
        return takeFailure(result, connection);
    }
    return result;
}

DatabaseResult<AttendanceRecord> AttendanceDatabase::read(qint64 id)
{
    DatabaseResult<AttendanceRecord> result;
    SqliteConnection connection(m_path);
    if (!openWithTable(connection, result))
        return result;
    QSqlQuery query(connection.database());
    query.setForwardOnly(true);
    if (!run(query, connection, selectColumns + QStringLiteral("WHERE ID = ?"), {id}))
        return takeFailure(result, connection);
    if (query.next()) {
        result.value = recordFrom(query);
    } else if (query.lastError().isValid()) {
        connection.fail(query.lastError());
        takeFailure(result, connection);
    } else {
        result.code = DatabaseStatus::Missing;
        result.error = missingText;
    }
    return result;
}

DatabaseStatus AttendanceDatabase::rewrite(const AttendanceRecord& record)
{
    DatabaseStatus status;
    SqliteConnection connection(m_path);
    if (!openWithTable(connection, status))
        return status;
    QSqlQuery query(connection.database());
    if (!run(query, connection,
             QStringLiteral("UPDATE tabPd SET polDat = ?, polDen = ?, polPCas = ?, polOCas = ?, "
                            "polDpd = ?, polPre = ? WHERE ID = ?"),
             {record.polDat.days(), record.polDen, record.polPCas.days(), record.polOCas.days(),
              record.polDpd.days(), record.polPre.days(), record.ID}))
        return takeFailure(status, connection);
    if (query.numRowsAffected() < 1) {
        status.code = DatabaseStatus::Missing;
        status.error = missingText;
    }
    return status;
}

DatabaseResult<bool> AttendanceDatabase::remove(qint64 id)
{
    DatabaseResult<bool> result;
    SqliteConnection connection(m_path);
    if (!openWithTable(connection, result))
        return result;
    QSqlQuery query(connection.database());
    if (!run(query, connection, QStringLiteral("DELETE FROM tabPd WHERE ID = ?"), {id}))
        return takeFailure(result, connection);
    result.value = query.numRowsAffected() > 0;
    return result;
}

int AttendanceDatabase::synchronousLevel()
{
    SqliteConnection connection(m_path);
    return connection.open() ? connection.synchronousLevel() : -1;
}
