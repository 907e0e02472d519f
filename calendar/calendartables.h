#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The calendar's fixed data: for 2002 exactly as the program always had it, for any other
// year worked out from the calendar and the Czech public holidays of that year's law (the
// years before 2001 with today's). Pure lookups, no window; the calendar window and the
// monthly plan both read them.
namespace CalendarTables {

// One row of the month table.
struct MonthRow
{
    int workingDays = 0;     // Monday to Friday, less the weekday holidays
    int weekdayHolidays = 0; // public holidays that fall on Monday to Friday
    int days = 0;            // days in the month
    QStringList holidays;    // the month's public holidays as "d.m.yyyy"
};

// TabulkaMesicu: month 1-12 of `year`; an empty row for any other month.
MonthRow TabulkaMesicu(int year, int month);
// The twelve rows of `year`, January first.
QList<MonthRow> tableFor(int year);
// PrvniDenMesice: the day-of-year number of the first day of month 1-12 of `year`; 0 for
// any other month.
int PrvniDenMesice(int year, int month);

// The weekday numbering used throughout: Sunday = 1, Monday = 2 ... Saturday = 7.
int weekdayNumber(const QDate& date);
// ZkratkyDnu: "NE ", "PO " ... "SO " for weekday number 1-7; the empty text otherwise.
QString ZkratkyDnu(int weekday);

// TabulkaJmenin: name-day text 1-365 ("28.10. Den vzniku samostaného ČS státu"); the empty
// text for any other number.
QString TabulkaJmenin(int number);
// The number of the name-day text of day `day` of month `month`, counted as in 2002.
int nameDayNumber(int month, int day);
// The date a name-day text stands for in `year`: its "dd.mm." read with that year.
QDate nameDayDate(const QString& text, int year);
// The name-day text of a date in any year; empty for 29 February.
QString nameDayText(const QDate& date);
// What the calendar shows of a text: from its eighth character on, at most 30 characters.
QString shownName(const QString& text);
// What the calendar shows for a date: the name of its text, or in a computed year the name of
// a holiday that moves with Easter, which no name-day text can name.
QString shownNameOf(const QDate& date);

// Public holidays of the date's year; 2002 is answered from its own table.
bool isPublicHoliday(const QDate& date);
// The name of the public holiday on the date ("Velký pátek"), empty on any other day.
QString holidayName(const QDate& date);
// The holiday's name in the act on holidays ("Den upálení mistra Jana Husa"), which the sheets
// for the employer carry; the calendar keeps its own texts. Empty on any other day.
QString holidayLawName(const QDate& date);
// Easter Sunday of `year` (Gregorian).
QDate easterSunday(int year);

} // namespace CalendarTables
