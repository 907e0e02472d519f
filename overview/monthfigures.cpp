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

bool MonthFigures::isRestDay(const QDate& date)
{
    return date.isValid() && isRestDayNumber(Datum::zeroDate().daysTo(date));
}

WorkRules MonthRules::work(int firstYear, int lastYear) const
{
    return {dayLength, plannedBreak, WorkRules::holidaysOf(firstYear, lastYear)};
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
        // Each month's work as its own figures count it, without the law's check.
        const DatabaseResult<MonthWork> work =
            MonthWork::read(database, each, rules, MonthWork::Reading::Totals);
        if (!work.ok()) {
            static_cast<DatabaseStatus&>(result) = work;
            return result;
        }
        running.minutes += work.value.month.balanceMinutes.value_or(0);
    }
    if (running.start.index() <= last)
        result.value = running;
    return result;
}
