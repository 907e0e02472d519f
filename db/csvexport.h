#pragma once

#include "db/attendancerecord.h"
#include "db/databaseresult.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

class AttendanceDatabase;

// A month of records as a file for spreadsheets: UTF-8 with a byte-order mark, ";" between the
// fields, a header line, one line per record and a closing totals line.
namespace CsvExport {

// The file's whole text for these records; workingTime is the day's target (DPD). With
// withComputer a last column names the computer that wrote each record.
QByteArray monthText(const QList<AttendanceRecord>& records, Datum workingTime,
                     bool withComputer = false);

// Writes the records of the month label ("03 Březen") to path, of every year or only of
// `year`, with the computer's column when the records are shared. The file appears whole or not at
// all, and a file already there stays as it was on failure. The value is the number of records
// written.
DatabaseResult<int> writeMonth(AttendanceDatabase& database, const QString& path,
                               const QString& monthLabel, std::optional<int> year,
                               Datum workingTime);

} // namespace CsvExport
