#pragma once

#include "db/absence.h"
#include "db/attendancerecord.h"
#include "overview/workfigures.h"

#include <QByteArray>
#include <QList>

// A month as a file for spreadsheets (CsvExport's form): a header line, a line for each record
// and each absence in the listing's order, the day's work on its first line (as the timesheet
// counts it), a totals line, and for a month of one year its fund and balance.
namespace MonthCsv {

// `shift` is what a whole day's absence counts on a working day.
QByteArray text(const QList<AttendanceRecord>& records, const QList<Absence>& absences,
                const WorkMonth& work, qint64 shift, bool withComputer);

} // namespace MonthCsv
