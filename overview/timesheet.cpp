/*
 * Turns a month's records and its computed work into the texts of the sheet. Timesheet::of() first
 * lays out a row for each calendar day, then adds the clock times from the records and the sums
 * from the counted days, both through one map keyed by date. summary() and warnings() later read
 * the stored figures and compute no work themselves.
 */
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

Timesheet::Day dayRow(const QDate& date)
{
    Timesheet::Day day;
    day.date = date;
    day.weekday = weekdayAbbreviation(CalendarTables::weekdayNumber(date));
    day.holiday = CalendarTables::holidayLawName(date);
    day.restDay = MonthFigures::isRestDay(date);
    return day;
}

QString breaksOf(const WorkDay& day)
{
    // A break of 30 minutes reads "0:30", or "0:30 (plán)" when it was assumed and not recorded.
    const QString length = pictureHours(day.breakMinutes);
    return day.breakAssumed ? length + QStringLiteral(" (plán)") : length;
}

} // namespace

QString monthAndYear(int month, int year)
{
    // mid(3) drops the first three characters of the table's entry, so that only the month's name
    // goes before the year.
    return QStringLiteral("%1 %2").arg(NazvyMesicu(month).mid(3)).arg(year);
}

QString absenceText(const Absence& absence)
{
    // Hours that cannot be read count as 0, so the kind of absence is still shown.
    return QStringLiteral("%1 %2").arg(
        absence.polDruh,
        pictureHours(MonthSums::readable(absence.polHod) ? absence.polHod.wholeMinutes() : 0));
}

QString departureText(Datum departure, const QDate& day)
{
    if (!MonthSums::readable(departure))
        return QStringLiteral("--:--");
    const QDate date = departure.date();
    // A time alone, as the editor keeps it, says nothing of its day.
    if (date == Datum::zeroDate() || date == day)
        return departure.toHourMinuteText();
    // For the day 7 April a departure at 06:00 on 8 April gives "06:00 (08.04.)"; one dated 7
    // April gives the time alone.
    return QStringLiteral("%1 (%2)").arg(departure.toHourMinuteText(),
                                         date.toString(QStringLiteral("dd.MM.")));
}

Timesheet Timesheet::of(int year, int month, const QList<AttendanceRecord>& records,
                        const MonthWork& work, const std::optional<RunningBalance>& running,
                        const Header& header, const QDate& today)
{
    Timesheet sheet;
    sheet.year = year;
    sheet.month = month;
    sheet.header = header;
    sheet.period = monthAndYear(month, year);
    sheet.work = work.month;
    sheet.findings = work.findings.value_or(QList<LawFinding>());
    sheet.running = running;
    sheet.printedOn = today;

    const QDate first(year, month, 1);
    // The map sorts the rows by date, including those added for dates outside the month. An
    // invalid year or month makes the loop below add no days.
    std::map<QDate, Day> days;
    for (QDate d = first; d.isValid() && d.month() == month && d.year() == year; d = d.addDays(1))
        days.emplace(d, dayRow(d));
    // Finds the day's row or makes one. The reference stays good while further rows are added,
    // since a std::map does not move its elements.
    const auto dayFor = [&days](const QDate& date) -> Day& {
        auto found = days.find(date);
        if (found == days.end())
            found = days.emplace(date, dayRow(date)).first;
        return found->second;
    };
    // The records come in the listing's order; an unreadable date has a day of its own.
    for (const AttendanceRecord& record : records) {
        // A record with an unreadable date goes into the row of the month's first day, and its
        // departure is compared with that date.
        const QDate date =
            MonthSums::readable(record.polDat) ? record.polDat.date() : QDate(year, month, 1);
        dayFor(date).records.append({clockOf(record.polPCas), departureText(record.polOCas, date)});
    }
    for (const WorkDay& counted : work.month.days) {
        Day& day = dayFor(counted.date);
        // Without work the texts stay empty rather than "0:00". On a day with work, a night of 0
        // minutes is left blank too, while an overtime of 0 is written out.
        if (counted.hasWork()) {
            day.breaks = breaksOf(counted);
            day.work = pictureHours(counted.workMinutes);
            day.overtime = pictureHours(counted.overtimeMinutes);
            day.night = counted.nightMinutes > 0 ? pictureHours(counted.nightMinutes) : QString();
        }
        for (const auto& [kind, minutes] : counted.absences)
            day.absences.append(QStringLiteral("%1 %2").arg(kind, pictureHours(minutes)));
    }
    // The rows are moved out of the map, which must not be read after this.
    for (auto& [date, day] : days)
        sheet.days.append(std::move(day));
    return sheet;
}

QList<std::pair<QString, QString>> Timesheet::summary() const
{
    QList<std::pair<QString, QString>> rows{
        {QStringLiteral("Odpracováno"), pictureHours(work.workMinutes)},
        {QStringLiteral("Přesčas"), pictureHours(work.overtimeMinutes)},
        {QStringLiteral("Noční práce (22:00–06:00)"), pictureHours(work.nightMinutes)},
        {QStringLiteral("Soboty a neděle"), pictureHours(work.weekendMinutes)},
        {QStringLiteral("Svátky"), pictureHours(work.holidayMinutes)},
    };
    for (const WorkMonth::AbsenceKind& kind : work.absenceByKind)
        rows.append({kind.kind, QStringLiteral("%1 / %2").arg(daysText(kind.days),
                                                              pictureHours(kind.minutes))});
    rows.append({QStringLiteral("Nepřítomnost celkem"), pictureHours(work.absenceMinutes)});
    // The fund, the balance and the running balance are optional: a figure that is not set gets no
    // row, so the number of rows varies and the page must not count on it.
    if (work.fundMinutes)
        rows.append({QStringLiteral("Fond pracovní doby"), pictureHours(*work.fundMinutes)});
    if (work.fundToDateMinutes)
        rows.append(
            {QStringLiteral("Fond do %1").arg(work.today.toString(QStringLiteral("dd.MM."))),
             pictureHours(*work.fundToDateMinutes)});
    if (work.balanceMinutes)
        rows.append({QStringLiteral("Saldo měsíce"), balanceText(*work.balanceMinutes)});
    if (running)
        rows.append({running->start.caption(), balanceText(running->minutes)});
    return rows;
}

QString Timesheet::warningsTitle() const
{
    return findings.isEmpty() ? QStringLiteral("Bez upozornění") : QStringLiteral("Upozornění");
}

QStringList Timesheet::warnings() const
{
    QStringList lines;
    for (const LawFinding& finding : findings)
        lines.append(finding.line());
    return lines;
}
