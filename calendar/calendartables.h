#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The calendar's fixed data: for 2002 exactly as the program always had it, for any other
// year worked out by the same rules (Czech public holidays as they stand today). Pure
// lookups, no window; the calendar window and the monthly plan both read them.
namespace CalendarTables {

// One row of the month table.
struct MonthRow
{
    int workingDays = 0;     // Monday to Friday, less the weekday holidays
    int weekdayHolidays = 0; // public holidays that fall on Monday to Friday
    int days = 0;            // days in the month
    QStringList holidays;    // the month's public holidays as "d.m.yyyy"
};

// TabulkaMesicu: month 1-12 of `year`.
MonthRow TabulkaMesicu(int year, int month);
// PrvniDenMesice: the day-of-year number of the first day of month 1-12 of `year`.
int PrvniDenMesice(int year, int month);

// The weekday numbering used throughout: Sunday = 1, Monday = 2 ... Saturday = 7.
int weekdayNumber(const QDate& date);
// ZkratkyDnu: "NE ", "PO " ... "SO " for weekday number 1-7.
QString ZkratkyDnu(int weekday);

// TabulkaJmenin: name-day text 1-365 ("28.10. Den vzniku samostaného ČS státu").
QString TabulkaJmenin(int number);
// The name-day text of a date in any year; empty for 29 February.
QString nameDayText(const QDate& date);
// What the calendar shows of a text: from its eighth character on, at most 30 characters.
QString shownName(const QString& text);

bool isPublicHoliday(const QDate& date);

} // namespace CalendarTables
