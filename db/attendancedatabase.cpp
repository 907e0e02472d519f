/*
 * Supplies the month readings that a storage class need not write itself, and the arithmetic of
 * the totals. By default sumMonth() runs eachValueInMonth(), which runs eachInMonth(), which reads
 * the month whole through selectMonth(); overriding a lower one therefore changes those above it.
 * Each record then goes to MonthSums::add(), where readable() decides which of its values count.
 */
#include "db/attendancedatabase.h"

#include <cmath>

DatabaseResult<QList<WorkBreak>> AttendanceDatabase::breaksInMonth(const MonthSelection& month)
{
    if (!month.namesMonth())
        return {};
    if (month.year) {
        const QDate first(*month.year, month.month, 1);
        // The day before the next month's first, so the length of the month needs no table:
        // February 2024 ends on the 29th.
        return breaksBetween(first, first.addMonths(1).addDays(-1));
    }
    // A break carries no month label: the month of every year is picked from all of them, a
    // few a day.
    DatabaseResult<QList<WorkBreak>> all = breaksBetween(QDate(1, 1, 1), QDate(9999, 12, 31));
    all.value.removeIf(
        [&month](const WorkBreak& b) { return b.polDat.date().month() != month.month; });
    return all;
}

DatabaseStatus
AttendanceDatabase::eachInMonth(const MonthSelection& month, qsizetype limit,
                                const std::function<bool(const AttendanceRecord&)>& take)
{
    // The limit shortens only what is handed over, not what is read here. Rows that came with a
    // failed reading are handed over as well, so the caller has to look at the returned status.
    const DatabaseResult<QList<AttendanceRecord>> records = selectMonth(month);
    const qsizetype count =
        limit < 0 ? records.value.size() : std::min(limit, records.value.size());
    for (qsizetype i = 0; i < count; ++i)
        if (!take(records.value.at(i)))
            break;
    return records;
}

DatabaseStatus
AttendanceDatabase::eachValueInMonth(const MonthSelection& month,
                                     const std::function<void(const AttendanceRecord&)>& take)
{
    return eachInMonth(month, -1, [&take](const AttendanceRecord& record) {
        take(record);
        return true;
    });
}

DatabaseResult<MonthSums> AttendanceDatabase::sumMonth(const MonthSelection& month)
{
    DatabaseResult<MonthSums> sums;
    // Assigns only the status part of the result; the sums gathered by the lambda stay as they
    // are.
    static_cast<DatabaseStatus&>(sums) = eachValueInMonth(
        month, [&sums](const AttendanceRecord& record) { sums.value.add(record); });
    // A reading that failed midway must not pass for a month's total.
    if (!sums.ok())
        sums.value = {};
    return sums;
}

void MonthSums::add(const AttendanceRecord& record)
{
    // The values are judged one by one: a record with a damaged polPre still adds its polDpd, and
    // is counted once as unreadable.
    workedMinutes += countedMinutes(record.polDpd);
    overtimeMinutes += countedMinutes(record.polPre);
    if (!readable(record))
        ++unreadableRecords;
}

void MonthSums::add(const MonthSums& other)
{
    workedMinutes += other.workedMinutes;
    overtimeMinutes += other.overtimeMinutes;
    unreadableRecords += other.unreadableRecords;
}

bool MonthSums::readable(Datum value)
{
    // 1 January of the year 1 and of the year 10000, in days since 30 December 1899.
    constexpr double first = -693593.0;
    constexpr double pastLast = 2958466.0;
    return std::isfinite(value.days()) && value.days() >= first && value.days() < pastLast;
}

bool MonthSums::readable(const AttendanceRecord& record)
{
    return readable(record.polDat) && readable(record.polPCas) && readable(record.polOCas) &&
           readable(record.polDpd) && readable(record.polPre);
}

qint64 MonthSums::countedMinutes(Datum duration)
{
    return readable(duration) ? signedMinutesOfDay(duration) : 0;
}

qint64 MonthSums::signedMinutesOfDay(Datum duration)
{
    // 25 h 10 min gives 1 * 60 + 10 = 70, as whole days are left out.
    const qint64 minutes = duration.hour() * 60 + duration.minute();
    return duration < Datum() ? -minutes : minutes;
}
