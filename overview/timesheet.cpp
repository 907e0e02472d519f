#include "overview/timesheet.h"

#include "calendar/calendartables.h"
#include "common/names.h"
#include "overview/monthlisting.h"
#include "overview/monthpicture.h"

#include <algorithm>
#include <map>

namespace {

QString clockOf(Datum value)
{
    return MonthSums::readable(value) ? value.toHourMinuteText() : QStringLiteral("--:--");
}

QString durationOf(Datum value)
{
    return MonthSums::readable(value) ? MonthListing::signedClockText(value)
                                      : QStringLiteral("--:--");
}

Timesheet::Day dayRow(const QDate& date)
{
    Timesheet::Day day;
    day.date = date;
    day.weekday = weekdayAbbreviation(CalendarTables::weekdayNumber(date));
    day.holiday = CalendarTables::holidayName(date);
    day.restDay = MonthFigures::isRestDay(date);
    return day;
}

} // namespace

QString monthAndYear(int month, int year)
{
    return QStringLiteral("%1 %2").arg(NazvyMesicu(month).mid(3)).arg(year);
}

QString absenceText(const Absence& absence)
{
    return QStringLiteral("%1 %2").arg(
        absence.polDruh,
        pictureHours(MonthSums::readable(absence.polHod) ? absence.polHod.wholeMinutes() : 0));
}

Timesheet Timesheet::of(int year, int month, const QList<AttendanceRecord>& records,
                        const QList<Absence>& absences, const MonthFigures& figures,
                        const std::optional<RunningBalance>& running, const QString& person,
                        const QDate& today)
{
    Timesheet sheet;
    sheet.year = year;
    sheet.month = month;
    sheet.person = person;
    sheet.period = monthAndYear(month, year);
    sheet.figures = figures;
    sheet.running = running;
    sheet.printedOn = today;

    const QDate first(year, month, 1);
    std::map<QDate, Day> days;
    for (QDate d = first; d.isValid() && d.month() == month && d.year() == year; d = d.addDays(1))
        days.emplace(d, dayRow(d));
    const auto dayFor = [&days](const QDate& date) -> Day& {
        auto found = days.find(date);
        if (found == days.end())
            found = days.emplace(date, dayRow(date)).first;
        return found->second;
    };
    // The records come in the listing's order; an unreadable date has a day of its own.
    for (const AttendanceRecord& record : records) {
        const QDate date =
            MonthSums::readable(record.polDat) ? record.polDat.date() : QDate(year, month, 1);
        const qint64 night = MonthFigures::nightMinutesOf(record);
        dayFor(date).lines.append({clockOf(record.polPCas), clockOf(record.polOCas),
                                   durationOf(record.polDpd), durationOf(record.polPre),
                                   night > 0 ? pictureHours(night) : QString(), QString()});
    }
    for (const Absence& absence : absences)
        dayFor(absence.polDat.date()).lines.append({{}, {}, {}, {}, {}, absenceText(absence)});
    for (auto& [date, day] : days)
        sheet.days.append(std::move(day));
    return sheet;
}

QList<std::pair<QString, QString>> Timesheet::summary() const
{
    QList<std::pair<QString, QString>> rows{
        {QStringLiteral("Odpracováno"), pictureHours(figures.workedMinutes)},
        {QStringLiteral("Přesčas"), pictureHours(figures.overtimeMinutes)},
        {QStringLiteral("Noční práce (22:00–06:00)"), pictureHours(figures.nightMinutes)},
        {QStringLiteral("Soboty, neděle a svátky"), pictureHours(figures.restDayMinutes)},
    };
    for (const auto& [kind, minutes] : figures.absenceByKind)
        rows.append({kind, pictureHours(minutes)});
    rows.append({QStringLiteral("Nepřítomnost celkem"), pictureHours(figures.absenceMinutes)});
    if (figures.fundMinutes)
        rows.append({QStringLiteral("Fond pracovní doby"), pictureHours(*figures.fundMinutes)});
    if (figures.balanceMinutes)
        rows.append({QStringLiteral("Saldo měsíce"), balanceText(*figures.balanceMinutes)});
    if (running)
        rows.append({running->start.caption(), balanceText(running->minutes)});
    return rows;
}
