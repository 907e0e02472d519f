#pragma once

#include "db/databaseresult.h"
#include "db/monthselection.h"
#include "overview/lawcheck.h"
#include "overview/workfigures.h"

#include <QDate>
#include <QList>
#include <optional>

class AttendanceDatabase;
struct MonthRules;

// The work of a month for the employer, read from the records, the breaks and the absences:
// of a month of one year with its fund, its balance and the law's check, which reads the
// records around the month too; of the month of every year without them.
struct MonthWork
{
    WorkMonth month;
    std::optional<QList<LawFinding>> findings;

    // What a reading keeps: the month's totals alone, with the law's check, or also its days,
    // which a month of many years has tens of thousands of.
    enum class Reading
    {
        Totals,
        Checked,
        Whole
    };
    static DatabaseResult<MonthWork> read(AttendanceDatabase& database, const MonthSelection& month,
                                          const MonthRules& rules,
                                          Reading reading = Reading::Whole);

private:
    static DatabaseResult<MonthWork> counted(AttendanceDatabase& database,
                                             const MonthSelection& month, const MonthRules& rules,
                                             Reading reading);
};

// The breaks of the days from `first` to `last`, both included.
DatabaseResult<QList<TimeSpan>> readBreaks(AttendanceDatabase& database, const QDate& first,
                                           const QDate& last);

// What the work of the days from `first` to `last` (both included) is counted from: the records
// of their months that fall on them, their breaks and their absences.
DatabaseResult<WorkInput> readWorkInput(AttendanceDatabase& database, const QDate& first,
                                        const QDate& last);
