#pragma once

#include "db/absence.h"
#include "db/attendancedatabase.h"
#include "db/attendancerecord.h"
#include "db/databaseresult.h"
#include "db/monthselection.h"
#include "overview/monthwork.h"
#include "overview/workfigures.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

// Where the running balance starts: SAL "MM.YYYY".
struct BalanceStart
{
    int month = 0;
    int year = 0;

    static std::optional<BalanceStart> read(QStringView text);
    QString stored() const;  // "01.2026"
    QString caption() const; // "Saldo od 01/2026"
    int index() const { return year * 12 + month - 1; }
};

// The running balance from its start month to the end of a month.
struct RunningBalance
{
    BalanceStart start;
    int toMonth = 0;
    int toYear = 0;
    qint64 minutes = 0;
};

// What the month's figures are worked out with, read from the settings and the clock on the
// window's thread, so that a reading elsewhere touches neither.
struct MonthRules
{
    qint64 dayLength = 0;     // DPD in minutes
    qint64 plannedBreak = 30; // PRE in minutes
    QDate today;
    std::optional<BalanceStart> balanceStart;

    // The rules of work for the days of these years.
    WorkRules work(int firstYear, int lastYear) const;
    // DPD less the planned break.
    qint64 shift() const { return WorkRules{dayLength, plannedBreak, {}}.shift(); }
};

// The month as the listing and the employer count it: the listing's totals of the stored
// lengths and overtime (by the rule of MonthSums), and the work of the month, which the
// figures, the timesheet, the CSV file and the command line show. Every view of a month adds
// its records up here and in overview/workfigures, and nowhere else.
struct MonthFigures : MonthSums
{
    MonthWork work;

    // A record's length and overtime into the listing's totals.
    void add(const AttendanceRecord& record) { MonthSums::add(record); }
    // The records that another part of the same reading counted.
    void add(const MonthFigures& records) { MonthSums::add(records); }

    // The time from arrival to departure: a time of day alone stands on the record's day, and
    // a departure before the arrival is on the next day. Nothing for an unreadable record.
    struct Span
    {
        qint64 from = 0; // seconds since 30.12.1899
        qint64 to = 0;
    };
    static std::optional<Span> spanOf(const AttendanceRecord& record);
    // Saturday, Sunday or a public holiday of that year.
    static bool isRestDay(const QDate& date);
};

class AttendanceDatabase;
// The running balance from the rules' start to the end of the month (of its year; the
// current month for every year): nothing without a start, or for a month before it.
DatabaseResult<std::optional<RunningBalance>> readRunningBalance(AttendanceDatabase& database,
                                                                 const MonthSelection& month,
                                                                 const MonthRules& rules);

// "+1:00", "-0:30": a balance always with its sign.
QString balanceText(qint64 minutes);
