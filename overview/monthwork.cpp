/*
 * Gathers records, absences and breaks into a WorkInput and counts a month's work from it.
 * MonthWork::read() calls counted() and then drops the days unless the whole reading was asked
 * for. counted() takes one of two ways: a month of one year goes through readWorkInput() and may
 * get the law's check, while the month of every year is read in one selection and gets its breaks
 * afterwards. Each step stops at the first failed status and hands it up.
 */
#include "overview/monthwork.h"

#include "db/attendancedatabase.h"
#include "overview/monthfigures.h"

#include <algorithm>

namespace {

// Copies a failed status into the result and returns true, so a caller can return at once; a good
// status leaves the result untouched.
template <typename Value> bool passOn(DatabaseResult<Value>& result, const DatabaseStatus& status)
{
    if (status.ok())
        return false;
    static_cast<DatabaseStatus&>(result) = status;
    return true;
}

// The records and absences of one selection that fall within the days, into the input.
DatabaseStatus readInto(WorkInput& input, AttendanceDatabase& database, const MonthSelection& month,
                        const QDate& first, const QDate& last)
{
    // An invalid date leaves its side open: the month of every year passes two of them and so
    // takes each readable day.
    const auto within = [&](Datum day) {
        const QDate date = day.date();
        return (!first.isValid() || date >= first) && (!last.isValid() || date <= last);
    };
    const DatabaseStatus records =
        database.eachValueInMonth(month, [&](const AttendanceRecord& record) {
            // Readability is tested first, so that within() never has to turn an unreadable value
            // into a date.
            if (MonthSums::readable(record.polDat) && within(record.polDat))
                input.add(record);
        });
    if (!records.ok())
        return records;
    const DatabaseResult<QList<Absence>> absences = database.absencesInMonth(month);
    if (!absences.ok())
        return absences;
    for (const Absence& absence : absences.value)
        if (MonthSums::readable(absence.polDat) && within(absence.polDat))
            input.add(absence);
    return {};
}

} // namespace

DatabaseResult<QList<TimeSpan>> readBreaks(AttendanceDatabase& database, const QDate& first,
                                           const QDate& last)
{
    DatabaseResult<QList<TimeSpan>> result;
    const DatabaseResult<QList<WorkBreak>> stored = database.breaksBetween(first, last);
    static_cast<DatabaseStatus&>(result) = stored;
    for (const WorkBreak& b : stored.value) {
        if (!MonthSums::readable(b.polOd) || !MonthSums::readable(b.polDo))
            continue;
        // Real time, as the day counted it.
        const auto [from, to] = b.span();
        // An empty or reversed span is dropped: a break from 12:00 to 12:00 adds nothing.
        if (from < to)
            result.value.append({from, to});
    }
    return result;
}

DatabaseResult<WorkInput> readWorkInput(AttendanceDatabase& database, const QDate& first,
                                        const QDate& last)
{
    DatabaseResult<WorkInput> result;
    // Starting from the first of the month makes every step land on a first. Days from 27 April to
    // 3 June read April, May and June, and readInto() then drops what lies before 27 April or
    // after 3 June.
    for (QDate month(first.year(), first.month(), 1); month <= last; month = month.addMonths(1))
        if (passOn(result, readInto(result.value, database,
                                    MonthSelection(month.month(), month.year()), first, last)))
            return result;
    const auto breaks = readBreaks(database, first, last);
    if (passOn(result, breaks))
        return result;
    result.value.breaks = breaks.value;
    return result;
}

DatabaseResult<MonthWork> MonthWork::read(AttendanceDatabase& database, const MonthSelection& month,
                                          const MonthRules& rules, Reading reading)
{
    DatabaseResult<MonthWork> result = counted(database, month, rules, reading);
    // The totals and the findings stay. clear() alone may keep the list's capacity, so squeeze()
    // gives the memory back.
    if (reading != Reading::Whole) {
        result.value.month.days.clear();
        result.value.month.days.squeeze();
    }
    return result;
}

DatabaseResult<MonthWork> MonthWork::counted(AttendanceDatabase& database,
                                             const MonthSelection& month, const MonthRules& rules,
                                             Reading reading)
{
    const bool checked = reading != Reading::Totals;
    DatabaseResult<MonthWork> result;
    // A selection that names no month returns a default result with a good status, without
    // touching the database.
    if (!month.namesMonth())
        return result;
    if (month.year) {
        const QDate start(*month.year, month.month, 1);
        // The check needs the wider range that LawCheck gives. Without it the month's own days do:
        // for February 2026, 1 March less one day ends the range on 28 February.
        const auto [first, last] = checked ? LawCheck::range(*month.year, month.month)
                                           : std::pair(start, start.addMonths(1).addDays(-1));
        const auto input = readWorkInput(database, first, last);
        if (passOn(result, input))
            return result;
        const WorkRules work = rules.work(first.year(), last.year());
        const QList<WorkDay> days = WorkDay::count(input.value, work);
        result.value.month = WorkMonth::of(month.year, month.month, days, work, rules.today);
        // For totals the findings stay unset, which tells "not checked" from a check that found
        // nothing, an empty list.
        if (checked)
            result.value.findings = LawCheck::of(*month.year, month.month, days);
        return result;
    }
    // The month of every year: its records' own years.
    WorkInput input;
    if (passOn(result, readInto(input, database, month, {}, {})))
        return result;
    QDate first, last;
    // Finds the earliest and the latest day with a presence; both dates stay invalid when there is
    // none.
    for (const auto& presence : input.presence) {
        first = first.isValid() ? std::min(first, presence.day) : presence.day;
        last = last.isValid() ? std::max(last, presence.day) : presence.day;
    }
    if (first.isValid()) {
        // The breaks reach one day past the last presence: for presences from 3 March 2019 to 30
        // March 2026 they are read up to 31 March 2026.
        const auto breaks = readBreaks(database, first, last.addDays(1));
        if (passOn(result, breaks))
            return result;
        input.breaks = breaks.value;
    }
    // With no presence there are no years to take, so both ends fall back on today's year.
    const WorkRules work = rules.work(first.isValid() ? first.year() : rules.today.year(),
                                      last.isValid() ? last.year() + 1 : rules.today.year());
    // Tens of thousands of days: counted one at a time unless they are asked for.
    result.value.month =
        reading == Reading::Whole
            ? WorkMonth::of(std::nullopt, month.month, WorkDay::count(input, work), work,
                            rules.today)
            : WorkMonth::totalsOf(std::nullopt, month.month, std::move(input), work, rules.today);
    // The findings are unset here even for a checked reading, since the check is made for a month
    // of one year.
    return result;
}
