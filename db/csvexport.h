#pragma once

#include "db/attendancerecord.h"
#include "db/databaseresult.h"
#include "db/monthselection.h"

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

// Writes the records to path, with the computer's column when withComputer. The file appears
// whole or not at all, and a file already there stays as it was on failure. The value is the
// number of records written.
DatabaseResult<int> write(const QString& path, const QList<AttendanceRecord>& records,
                          Datum workingTime, bool withComputer);

} // namespace CsvExport
