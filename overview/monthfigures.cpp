#include "overview/monthfigures.h"

#include "calendar/calendartables.h"
#include "common/names.h"
#include "db/attendancedatabase.h"
#include "overview/monthpicture.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace {

constexpr qint64 secondsPerDay = 86400;

// Seconds since the zero date. The figures visit every record of a month, so a value on or
// after the zero date is counted in plain integers, as Datum counts them, without a QDate.
qint64 secondsOf(Datum value)
{
    if (value.days() >= 0)
        return qint64(std::llround(value.days() * double(secondsPerDay)));
    return Datum::zeroDate().daysTo(value.date()) * secondsPerDay + value.secondsOfDay();
}

// Saturday, Sunday or that year's public holiday, by the day's number since the zero date.
bool isRestDayNumber(qint64 day)
{
    // The zero date, 30 December 1899, was a Saturday.
    const qint64 sinceMonday = ((day + 5) % 7 + 7) % 7;
    if (sinceMonday >= 5)
        return true;
    // A month of many years asks for every record's day: each year's holidays are worked out
    // once on each thread, and the year asked last is at hand.
    thread_local QHash<int, QSet<qint64>> holidays;
    thread_local qint64 yearFirst = 1;
    thread_local qint64 yearEnd = 0;
    thread_local const QSet<qint64>* last = nullptr;
    if (!last || day < yearFirst || day >= yearEnd) {
        const QDate zero = Datum::zeroDate();
        const int year = zero.addDays(day).year();
        yearFirst = zero.daysTo(QDate(year, 1, 1));
        yearEnd = zero.daysTo(QDate(year + 1, 1, 1));
        auto found = holidays.find(year);
        if (found == holidays.end()) {
            // The month table names its holidays; asking of each of 365 days costs far more.
            QSet<qint64> days;
            for (int month = 1; month <= 12; ++month)
                for (const QString& text : CalendarTables::TabulkaMesicu(year, month).holidays)
                    days.insert(zero.daysTo(QDate::fromString(text, QStringLiteral("d.M.yyyy"))));
            found = holidays.insert(year, days);
        }
        last = &*found;
    }
    return last->contains(day);
}

qint64 overlap(qint64 from, qint64 to, qint64 otherFrom, qint64 otherTo)
{
    return std::max<qint64>(0, std::min(to, otherTo) - std::max(from, otherFrom));
}

bool isWorkingDay(const QDate& date)
{
    return !MonthFigures::isRestDay(date);
}

} // namespace

QString balanceText(qint64 minutes)
{
    return (minutes < 0 ? QString() : QStringLiteral("+")) + pictureHours(minutes);
}

std::optional<MonthFigures::Span> MonthFigures::spanOf(const AttendanceRecord& record)
{
    if (!MonthSums::readable(record.polDat) || !MonthSums::readable(record.polPCas) ||
        !MonthSums::readable(record.polOCas))
        return std::nullopt;
    const qint64 day = secondsOf(record.polDat) / secondsPerDay * secondsPerDay;
    const auto moment = [day](Datum value) {
        const qint64 seconds = secondsOf(value);
        // A time alone, on the zero date, is that time on the record's day.
        return seconds >= 0 && seconds < secondsPerDay ? day + seconds : seconds;
    };
    Span span{moment(record.polPCas), moment(record.polOCas)};
    // A departure typed as a time alone that comes before the arrival is after midnight.
    if (span.to < span.from && record.polOCas.date() == Datum::zeroDate())
        span.to += secondsPerDay;
    if (span.to <= span.from)
        return std::nullopt;
    return span;
}

namespace {

qint64 nightSeconds(const MonthFigures::Span& span)
{
    qint64 seconds = 0;
    // The night that began on the eve of the arrival's day, and each one after it.
    for (qint64 day = span.from / secondsPerDay - 1; day * secondsPerDay < span.to; ++day) {
        const qint64 night = day * secondsPerDay + 22 * 3600;
        seconds += overlap(span.from, span.to, night, night + 8 * 3600);
    }
    return seconds;
}

qint64 restDaySeconds(const MonthFigures::Span& span)
{
    qint64 seconds = 0;
    for (qint64 day = span.from / secondsPerDay; day * secondsPerDay < span.to; ++day)
        if (isRestDayNumber(day))
            seconds += overlap(span.from, span.to, day * secondsPerDay, (day + 1) * secondsPerDay);
    return seconds;
}

} // namespace

qint64 MonthFigures::nightMinutesOf(const AttendanceRecord& record)
{
    const auto span = spanOf(record);
    return span ? nightSeconds(*span) / 60 : 0;
}

qint64 MonthFigures::restDayMinutesOf(const AttendanceRecord& record)
{
    const auto span = spanOf(record);
    return span ? restDaySeconds(*span) / 60 : 0;
}

bool MonthFigures::isRestDay(const QDate& date)
{
    return date.isValid() && isRestDayNumber(Datum::zeroDate().daysTo(date));
}

qint64 MonthFigures::fund(int year, int month, qint64 dayLength, const QDate& upTo)
{
    const QDate first(year, month, 1);
    if (!first.isValid())
        return 0;
    if (!upTo.isValid() || upTo >= first.addMonths(1))
        return dayLength * CalendarTables::TabulkaMesicu(year, month).workingDays;
    int days = 0;
    for (QDate d = first; d <= upTo; d = d.addDays(1))
        days += isWorkingDay(d) ? 1 : 0;
    return dayLength * days;
}

qint64 MonthFigures::fundToDate(int year, int month, qint64 dayLength, const QDate& today)
{
    const QDate first(year, month, 1);
    if (!first.isValid() || first > today)
        return 0;
    return fund(year, month, dayLength, today);
}

void MonthFigures::add(const AttendanceRecord& record)
{
    MonthSums::add(record);
    if (const auto span = spanOf(record)) {
        nightMinutes += nightSeconds(*span) / 60;
        restDayMinutes += restDaySeconds(*span) / 60;
    }
}

void MonthFigures::add(const MonthFigures& records)
{
    MonthSums::add(records);
    nightMinutes += records.nightMinutes;
    restDayMinutes += records.restDayMinutes;
}

void MonthFigures::addAbsence(const Absence& absence)
{
    if (!MonthSums::readable(absence.polHod))
        return;
    const qint64 minutes = absence.polHod.wholeMinutes();
    absenceMinutes += minutes;
    absenceDays.append({absence.polDat.date(), minutes});
    auto found = std::find_if(absenceByKind.begin(), absenceByKind.end(),
                              [&](const auto& kind) { return kind.first == absence.polDruh; });
    if (found != absenceByKind.end()) {
        found->second += minutes;
        return;
    }
    absenceByKind.append({absence.polDruh, minutes});
    const auto rank = [](const QString& kind) {
        const qsizetype at = Absence::kinds().indexOf(kind);
        return at < 0 ? Absence::kinds().size() : at;
    };
    std::stable_sort(absenceByKind.begin(), absenceByKind.end(),
                     [&](const auto& a, const auto& b) { return rank(a.first) < rank(b.first); });
}

void MonthFigures::finish(const MonthSelection& month, const MonthRules& rules)
{
    if (!month.year || !month.namesMonth()) {
        fundMinutes.reset();
        balanceMinutes.reset();
        return;
    }
    fundMinutes = fund(*month.year, month.month, rules.dayLength);
    qint64 absentToDate = 0;
    for (const auto& [day, minutes] : absenceDays)
        absentToDate += day <= rules.today ? minutes : 0;
    balanceMinutes = workedMinutes + absentToDate -
                     fundToDate(*month.year, month.month, rules.dayLength, rules.today);
}

MonthFigures MonthFigures::of(const QList<AttendanceRecord>& records,
                              const QList<Absence>& absences, const MonthSelection& month,
                              const MonthRules& rules)
{
    MonthFigures figures;
    for (const AttendanceRecord& record : records)
        figures.add(record);
    for (const Absence& absence : absences)
        figures.addAbsence(absence);
    figures.finish(month, rules);
    return figures;
}

std::optional<BalanceStart> BalanceStart::read(QStringView text)
{
    static const QRegularExpression form(QStringLiteral(R"(^\s*(\d{1,2})\.(\d{4})\s*$)"));
    const auto match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int month = match.capturedView(1).toInt();
    const int year = match.capturedView(2).toInt();
    if (month < 1 || month > 12 || year < 1900)
        return std::nullopt;
    return BalanceStart{month, year};
}

QString BalanceStart::stored() const
{
    return QStringLiteral("%1.%2").arg(month, 2, 10, QLatin1Char('0')).arg(year);
}

QString BalanceStart::caption() const
{
    return QStringLiteral("Saldo od %1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(year);
}

DatabaseResult<std::optional<RunningBalance>> readRunningBalance(AttendanceDatabase& database,
                                                                 const MonthSelection& month,
                                                                 const MonthRules& rules)
{
    DatabaseResult<std::optional<RunningBalance>> result;
    if (!rules.balanceStart)
        return result;
    RunningBalance running;
    running.start = *rules.balanceStart;
    running.toMonth = month.year && month.namesMonth() ? month.month : rules.today.month();
    running.toYear = month.year && month.namesMonth() ? *month.year : rules.today.year();
    const int last = running.toYear * 12 + running.toMonth - 1;
    for (int index = running.start.index(); index <= last; ++index) {
        const MonthSelection each(index % 12 + 1, index / 12);
        const DatabaseResult<MonthSums> sums = database.sumMonth(each);
        const DatabaseResult<QList<Absence>> absences = database.absencesInMonth(each);
        for (const DatabaseStatus* status : {static_cast<const DatabaseStatus*>(&sums),
                                             static_cast<const DatabaseStatus*>(&absences)})
            if (!status->ok()) {
                static_cast<DatabaseStatus&>(result) = *status;
                return result;
            }
        // The month's sums as its database adds them up, without reading every record.
        MonthFigures figures;
        static_cast<MonthSums&>(figures) = sums.value;
        for (const Absence& absence : absences.value)
            figures.addAbsence(absence);
        figures.finish(each, rules);
        running.minutes += figures.balanceMinutes.value_or(0);
    }
    if (running.start.index() <= last)
        result.value = running;
    return result;
}
