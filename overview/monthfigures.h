#pragma once

#include "db/absence.h"
#include "db/attendancedatabase.h"
#include "db/attendancerecord.h"
#include "db/databaseresult.h"
#include "db/monthselection.h"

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
    qint64 dayLength = 0; // DPD in minutes
    QDate today;
    std::optional<BalanceStart> balanceStart;
};

// The month as an employer counts it: the listing's totals (by the rule of MonthSums), absence
// hours by kind, night work, work on rest days, the month's fund of working time and the
// balance. All in minutes. Every view of a month adds its records and absences up here, and
// nowhere else.
struct MonthFigures : MonthSums
{
    qint64 nightMinutes = 0;   // between 22:00 and 06:00, from arrival and departure
    qint64 restDayMinutes = 0; // on Saturdays, Sundays and public holidays
    qint64 absenceMinutes = 0;
    // The kinds that have any hours, in the order of Absence::kinds().
    QList<std::pair<QString, qint64>> absenceByKind;
    // Of a month of one year: DPD times its working days, and hours worked with the absences
    // less the fund, which in the current month counts up to today (the absences too).
    std::optional<qint64> fundMinutes;
    std::optional<qint64> balanceMinutes;
    // Each absence's day and minutes: the balance counts those up to today, as the fund.
    QList<std::pair<QDate, qint64>> absenceDays;

    // A record's length and overtime into the totals, its night and rest-day hours.
    void add(const AttendanceRecord& record);
    // The records that another part of the same reading counted.
    void add(const MonthFigures& records);
    void addAbsence(const Absence& absence);
    // The fund and the balance of a month of one year; nothing changes for every year.
    void finish(const MonthSelection& month, const MonthRules& rules);
    // The figures of a whole month read at once.
    static MonthFigures of(const QList<AttendanceRecord>& records, const QList<Absence>& absences,
                           const MonthSelection& month, const MonthRules& rules);

    // The time from arrival to departure: a time of day alone stands on the record's day, and
    // a departure before the arrival is on the next day. Nothing for an unreadable record.
    struct Span
    {
        qint64 from = 0; // seconds since 30.12.1899
        qint64 to = 0;
    };
    static std::optional<Span> spanOf(const AttendanceRecord& record);
    static qint64 nightMinutesOf(const AttendanceRecord& record);
    static qint64 restDayMinutesOf(const AttendanceRecord& record);
    // Saturday, Sunday or a public holiday of that year.
    static bool isRestDay(const QDate& date);
    // DPD times the month's working days (holidays out); up to `upTo`, that day included.
    static qint64 fund(int year, int month, qint64 dayLength, const QDate& upTo = {});
    // The fund as far as the balance counts it: the whole month once past, up to today in the
    // current month, nothing of a month to come.
    static qint64 fundToDate(int year, int month, qint64 dayLength, const QDate& today);
};

class AttendanceDatabase;
// The running balance from the rules' start to the end of the month (of its year; the
// current month for every year): nothing without a start, or for a month before it.
DatabaseResult<std::optional<RunningBalance>> readRunningBalance(AttendanceDatabase& database,
                                                                 const MonthSelection& month,
                                                                 const MonthRules& rules);

// "+1:00", "-0:30": a balance always with its sign.
QString balanceText(qint64 minutes);
