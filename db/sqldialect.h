#pragma once

#include "db/databaseresult.h"

#include <QString>
#include <memory>
#include <optional>

class QSqlQuery;
class SqlConnection;

// The tables of the records: tabPd and the two beside it.
enum class SqlTable
{
    Records,
    Absences,
    Breaks
};

// What the SQL engines of the records do each their own way; SqlRecords does all the rest
// with the same statements and the same bound values on either.
class SqlDialect
{
public:
    virtual ~SqlDialect() = default;

    // A connection for one operation, not yet open; a writing one may be bound tighter.
    virtual std::unique_ptr<SqlConnection> connection(bool writing) const = 0;
    // Opens the connection with tabPd there, made when missing; else the status says why.
    virtual bool openWithTable(SqlConnection& connection, DatabaseStatus& status) = 0;
    // Whether a table beside tabPd is there, on a connection open with tabPd; false with a
    // failure in status too. A reading finds nothing in a missing table.
    virtual bool tableThere(SqlConnection& connection, DatabaseStatus& status, SqlTable table) = 0;
    // Opens the connection to insert into the table, made when missing, and begins the
    // write's transaction, unless a single record (single) commits by itself here. Nothing,
    // with the failure in status; else whether a transaction was begun.
    virtual std::optional<bool> beginInsert(SqlConnection& connection, DatabaseStatus& status,
                                            SqlTable table, bool skipPresent, bool single) = 0;
    // Whether a change of rows by their ID runs in a transaction (else it commits by itself).
    virtual bool changesInTransaction() const = 0;
    // Ends a write's transaction; false with the failure in status.
    virtual bool commit(SqlConnection& connection, DatabaseStatus& status) = 0;

    // The insert statement with what hands the new row's ID back, and that ID read after it.
    virtual QString returningId(const QString& insert) const { return insert; }
    virtual std::optional<qint64> insertedId(QSqlQuery& insert) const = 0;
    // The computer whose records these are, kept with each (polPc) where computers share
    // them; nothing for records of one computer.
    virtual std::optional<QString> computer() const { return std::nullopt; }
};
