/*
 * Computes the data behind the month and year charts of working time, with the Czech titles,
 * descriptions and tooltips that go with them. MonthPicture::of() lays out every day of the month
 * first, fills the days from what WorkDay::count() returns, then walks them in order to build the
 * running totals. YearPicture::of() runs the same count for each month but keeps only sums. The
 * text methods read the finished picture and change nothing, so they rely on of() having filled
 * it.
 */
#include "overview/monthpicture.h"

#include "calendar/calendartables.h"
#include "common/names.h"
#include "overview/monthlisting.h"
#include "overview/workfigures.h"

#include <QSet>
#include <algorithm>

namespace {

// The holiday test comes first, so a holiday that falls on a Saturday or Sunday is shown as a
// holiday.
MonthPicture::DayKind dayKindOf(const QDate& date)
{
    if (CalendarTables::isPublicHoliday(date))
        return MonthPicture::DayKind::Holiday;
    switch (CalendarTables::weekdayNumber(date)) {
    case 7:
        return MonthPicture::DayKind::Saturday;
    case 1:
        return MonthPicture::DayKind::Sunday;
    default:
        return MonthPicture::DayKind::Working;
    }
}

QString monthName(int month)
{
    // "03 Březen" without its number.
    return NazvyMesicu(month).mid(3);
}

} // namespace

// The sign is written apart from the hours because dividing -5 by 60 gives 0 and would lose it: -5
// gives "-0:05" and -75 gives "-1:15".
QString pictureHours(qint64 minutes)
{
    const qint64 magnitude = minutes < 0 ? -minutes : minutes;
    return QStringLiteral("%1%2:%3")
        .arg(minutes < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 60)
        .arg(magnitude % 60, 2, 10, QLatin1Char('0'));
}

// The records need not be sorted: the latest date is searched for, and its year is the one drawn.
// Without records there is no date to take, so the current year stands in.
int MonthPicture::drawnYear(const QList<AttendanceRecord>& records, int currentYear)
{
    if (records.isEmpty())
        return currentYear;
    const auto latest = std::max_element(
        records.begin(), records.end(),
        [](const AttendanceRecord& a, const AttendanceRecord& b) { return a.polDat < b.polDat; });
    return latest->polDat.date().year();
}

MonthPicture MonthPicture::of(const QList<AttendanceRecord>& records, const QList<TimeSpan>& breaks,
                              int month, int year, const WorkRules& rules,
                              std::optional<qint64> plan)
{
    MonthPicture picture;
    picture.year = year;
    // A month outside 1 to 12 becomes 0, the mark of an unknown month. Such a picture is returned
    // with no days and no plan, and title() and description() test for the 0 before they use the
    // month.
    picture.month = month >= 1 && month <= 12 ? month : 0;
    picture.dayLength = rules.shift();
    if (picture.month == 0)
        return picture;
    picture.plan = plan;
    const QDate first(year, picture.month, 1);
    const int length = first.daysInMonth();
    // The days are created before anything is counted, so day d sits at index d - 1 and days
    // without records are present too.
    picture.days.resize(length);
    int planDays = 0; // Monday to Friday, holidays too, as the plan counts them
    for (int d = 1; d <= length; ++d) {
        Day& day = picture.days[d - 1];
        day.day = d;
        const QDate date(year, picture.month, d);
        day.kind = dayKindOf(date);
        const int weekday = CalendarTables::weekdayNumber(date);
        // The weekdays of the whole month must be known before the last loop, which divides the
        // plan by them.
        if (weekday != 1 && weekday != 7)
            ++planDays;
    }

    // A month of many years has a hundred thousand records of other years.
    QSet<int> otherYears;
    WorkInput input;
    input.breaks = breaks;
    for (const AttendanceRecord& record : records) {
        const QDate date = record.polDat.date();
        if (date.year() != year)
            otherYears.insert(date.year());
        else
            input.add(record);
    }
    picture.otherYears = otherYears.values();
    // A set has no order; title() takes the first and last of these years as the ends of a range.
    std::sort(picture.otherYears.begin(), picture.otherYears.end());
    // Counted as the month's figures count them, so that the picture adds up to them. A record
    // of another month under this label still counts, on its day number where the month has
    // one.
    for (const WorkDay& counted : WorkDay::count(input, rules)) {
        // The day number is clamped to the month's length: a 31st in a 30-day month lands on day
        // 30, index 29. Several counted days can therefore meet on one bar, which is why the
        // figures below are added and not assigned.
        Day& day = picture.days[std::clamp(counted.date.day(), 1, length) - 1];
        for (const TimeSpan& stretch : counted.stretches)
            day.pieces.append(
                {stretch.from.toLocal(), stretch.to.toLocal(), counted.workMinutesIn(stretch)});
        day.minutes += counted.workMinutes;
        day.overtime += counted.overtimeMinutes;
        day.breaks += counted.breakMinutes;
        // Once one of the counted days had an assumed break, the bar keeps the mark.
        day.breakAssumed = day.breakAssumed || counted.breakAssumed;
    }

    qint64 worked = 0;
    qint64 overtime = 0;
    int planned = 0;
    // The running totals depend on the order of the days, so this pass waits until each day has
    // its final figures.
    for (Day& day : picture.days) {
        if (!day.pieces.isEmpty())
            ++picture.daysWorked;
        worked += day.minutes;
        overtime += day.overtime;
        day.workedSoFar = worked;
        day.runningOvertime = overtime;
        const int weekday = CalendarTables::weekdayNumber(QDate(year, picture.month, day.day));
        if (weekday != 1 && weekday != 7)
            ++planned;
        // Multiplying before dividing keeps the rounding from piling up. A plan of 9600 minutes
        // over 21 weekdays gives 457 after the first and exactly 9600 after the last. On weekends
        // the count stands still, so the planned line stays level.
        if (plan && planDays > 0)
            day.plannedSoFar = *plan * planned / planDays;
    }
    picture.workedMinutes = worked;
    picture.overtimeMinutes = overtime;
    return picture;
}

QString MonthPicture::title() const
{
    if (month == 0)
        return QStringLiteral("Neznámý měsíc");
    QString text = QStringLiteral("%1 %2").arg(monthName(month)).arg(year);
    // Up to four other years are listed by number; from five on only the ends are given, as in
    // "2019–2023", even if years between them are absent.
    if (!otherYears.isEmpty()) {
        QStringList years;
        for (int y : otherYears)
            years << QString::number(y);
        text += QStringLiteral(" (jen rok %1; záznamy z %2 %3 nejsou kresleny)")
                    .arg(year)
                    .arg(years.size() == 1 ? QStringLiteral("roku") : QStringLiteral("let"))
                    .arg(years.size() > 4 ? years.first() + QStringLiteral("–") + years.last()
                                          : years.join(QStringLiteral(", ")));
    }
    return text;
}

QString MonthPicture::description() const
{
    if (month == 0)
        return QStringLiteral("Graf pracovní doby: tento měsíc neznám, není co kreslit.");
    QString text =
        QStringLiteral("Graf pracovní doby za %1 %2: odpracováno %3, celkem %4 hodin, "
                       "přesčas %5 hodin.")
            .arg(monthName(month).toLower())
            .arg(year)
            .arg(daysText(daysWorked), pictureHours(workedMinutes), pictureHours(overtimeMinutes));
    // The remainder turns negative once the plan is exceeded: 9600 planned and 9660 worked leave
    // "-1:00".
    if (plan)
        text += QStringLiteral(" Plán měsíce %1 hodin, zbývá %2 hodin.")
                    .arg(pictureHours(*plan), pictureHours(*plan - workedMinutes));
    else
        text += QStringLiteral(" Plán pro tento měsíc není nastaven.");
    if (!otherYears.isEmpty())
        text +=
            QStringLiteral(" Kreslen jen rok %1, záznamy jiných let nejsou započteny.").arg(year);
    // The bars one by one, as the eye reads them off the picture.
    QStringList worked;
    for (const Day& day : days) {
        if (day.pieces.isEmpty())
            continue;
        QString bar = QStringLiteral("%1 %2. %3")
                          .arg(weekdayAbbreviation(
                              CalendarTables::weekdayNumber(QDate(year, month, day.day))))
                          .arg(day.day)
                          .arg(pictureHours(day.minutes));
        // Overtime is left out only when it is exactly zero; a shortfall is shown with its minus
        // sign.
        if (day.overtime != 0)
            bar += QStringLiteral(" (přesčas %1)").arg(pictureHours(day.overtime));
        worked << bar;
    }
    if (!worked.isEmpty())
        text += QStringLiteral(" Po dnech: %1.").arg(worked.join(QStringLiteral("; ")));
    return text;
}

// The date is put together from the picture's own year and month, so the day must come from this
// picture.
QString MonthPicture::tooltip(const Day& day) const
{
    const QDate date(year, month, day.day);
    QString text = QStringLiteral("%1 %2")
                       .arg(weekdayAbbreviation(CalendarTables::weekdayNumber(date)))
                       .arg(date.toString(QStringLiteral("d.M.yyyy")));
    if (day.kind == DayKind::Holiday)
        text += QStringLiteral(" (svátek)");
    // A day without work pieces ends here, so no zero hours or overtime are listed for it.
    if (day.pieces.isEmpty())
        return text + QStringLiteral("\nBez záznamu");
    for (const Piece& piece : day.pieces)
        text += QStringLiteral("\nPráce %1–%2 (%3)")
                    .arg(piece.arrival.toHourMinuteText(), piece.departure.toHourMinuteText(),
                         pictureHours(piece.minutes));
    if (day.breaks > 0)
        text += QStringLiteral("\nPřestávky %1%2")
                    .arg(pictureHours(day.breaks),
                         day.breakAssumed ? QStringLiteral(" (plán)") : QString());
    text += QStringLiteral("\nOdpracováno %1, přesčas %2")
                .arg(pictureHours(day.minutes), pictureHours(day.overtime));
    return text;
}

YearPicture YearPicture::of(const std::array<QList<AttendanceRecord>, 12>& records,
                            const QList<TimeSpan>& breaks, int year, const WorkRules& rules,
                            int planMonth, std::optional<qint64> plan)
{
    YearPicture picture;
    picture.year = year;
    for (int m = 0; m < 12; ++m) {
        // Lists and months are indexed from 0, while planMonth counts from 1; a planMonth outside
        // 1 to 12 gives no month a plan.
        Month& month = picture.months[m];
        WorkInput input;
        // Each month is counted on its own input but receives the full list of breaks. Records of
        // another year are skipped, and unlike in the month's picture their years are not
        // remembered.
        input.breaks = breaks;
        for (const AttendanceRecord& record : records[m])
            if (record.polDat.date().year() == year)
                input.add(record);
        for (const WorkDay& day : WorkDay::count(input, rules)) {
            month.daysWorked += day.hasWork() ? 1 : 0;
            month.minutes += day.workMinutes;
            month.overtime += day.overtimeMinutes;
        }
        if (m + 1 == planMonth)
            month.plan = plan;
    }
    return picture;
}

QString YearPicture::title() const
{
    return QStringLiteral("Rok %1").arg(year);
}

QString YearPicture::description() const
{
    qint64 minutes = 0;
    qint64 overtime = 0;
    int days = 0;
    for (const Month& month : months) {
        minutes += month.minutes;
        overtime += month.overtime;
        days += month.daysWorked;
    }
    QString text = QStringLiteral("Graf pracovní doby za rok %1: odpracováno %2, celkem %3 hodin, "
                                  "přesčas %4 hodin.")
                       .arg(year)
                       .arg(daysText(days), pictureHours(minutes), pictureHours(overtime));
    // of() gives the plan to one month at most, so at most one such sentence is added.
    for (int m = 0; m < 12; ++m)
        if (months[m].plan)
            text += QStringLiteral(" Plán na %1 %2 hodin.")
                        .arg(monthName(m + 1).toLower(), pictureHours(*months[m].plan));
    QStringList worked;
    // Months without a worked day are left out of the list, though their minutes and overtime are
    // in the sums above.
    for (int m = 0; m < 12; ++m)
        if (months[m].daysWorked > 0)
            worked << QStringLiteral("%1 %2").arg(monthName(m + 1).toLower(),
                                                  pictureHours(months[m].minutes));
    if (!worked.isEmpty())
        text += QStringLiteral(" Po měsících: %1.").arg(worked.join(QStringLiteral("; ")));
    return text;
}

QString YearPicture::tooltip(int month) const
{
    const Month& m = months[std::clamp(month, 1, 12) - 1];
    QString text =
        QStringLiteral("%1 %2\nOdpracováno %3 (%4 hodin), přesčas %5")
            .arg(monthName(month))
            .arg(year)
            .arg(daysText(m.daysWorked), pictureHours(m.minutes), pictureHours(m.overtime));
    if (m.plan)
        text += QStringLiteral("\nPlán %1").arg(pictureHours(*m.plan));
    return text;
}
