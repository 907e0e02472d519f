#pragma once

#include "db/attendancerecord.h"
#include "db/databaseresult.h"
#include "db/monthselection.h"

#include <QString>
#include <QVariantList>

class QSqlQuery;

// The statements and values both engines of the attendance records share.
namespace RecordStatements {

// The editor's message for a record number that names no record.
QString missingText();

// The seven fields in the order the record is written.
QVariantList fieldValues(const AttendanceRecord& record);
// The seven fields as one text, to find a record that is already there.
QString fieldsKey(const QVariantList& values);

// "UPDATE tabPd SET polDat = ?, ... WHERE ID = ?" with its values: every column but the month
// label, which stays with the record, then the record's ID.
QString rewriteStatement();
QVariantList rewriteValues(const AttendanceRecord& record);
QString deleteStatement();

// "WHERE polMes = ? ... ORDER BY ..." of a month's listing, with the month's values, ID last so
// that every reading of the month has one order and a limited one is the start of the whole
// one; with a limit, a further "LIMIT ?" takes it as the last value.
QString monthCondition(const MonthSelection& month, bool limited = false);
// The ID and the five date and time values of a month's records, in no order.
QString monthValuesStatement(const MonthSelection& month);
// Sets the ID and those five values of the record from a row of monthValuesStatement().
void setMonthValues(AttendanceRecord& record, const QSqlQuery& query);

// The outcome of a rewrite that changed no row.
void markMissing(DatabaseStatus& status);

// The connection's reason and detail as the operation's failure.
template <typename Status, typename Connection>
Status& takeFailure(Status& status, const Connection& connection)
{
    status.code = DatabaseStatus::Failed;
    status.error = connection.reason();
    status.detail = connection.detail();
    return status;
}

} // namespace RecordStatements
