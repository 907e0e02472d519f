#include "overview/workfigures.h"

#include "calendar/calendartables.h"
#include "db/absence.h"
#include "db/attendancedatabase.h"
#include "overview/monthfigures.h"
#include "overview/monthpicture.h"

#include <QHash>
#include <QMap>
#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr qint64 minute = 60;
constexpr qint64 daySeconds = 86400;
constexpr qint64 hour = 60 * minute;
// The § 88 break is due after at most this much work.
constexpr qint64 workBeforeBreak = 6 * hour;

// The offset from UTC at the start of each day of a year: the system is asked at the first of
// each month and, where two months differ, for the days between. A month of many years has a
// hundred thousand records, far too many to ask the system of each.
class YearOffsets
{
public:
    explicit YearOffsets(int year)
    {
        const QDate first(year, 1, 1);
        m_firstDay = Datum::zeroDate().daysTo(first);
        m_days = first.daysInYear();
        qint64 offset = offsetAt(first);
        m_changes.append({0, offset});
        for (int month = 1; month <= 12; ++month) {
            const QDate start(year, month, 1);
            const QDate next = start.addMonths(1);
            if (offsetAt(next) == offset)
                continue;
            // The first day of the month whose next midnight has the new offset.
            QDate low = start;
            QDate high = next.addDays(-1);
            while (low < high) {
                const QDate middle = low.addDays(low.daysTo(high) / 2);
                if (offsetAt(middle.addDays(1)) != offset)
                    high = middle;
                else
                    low = middle.addDays(1);
            }
            offset = offsetAt(next);
            m_changes.append({first.daysTo(low) + 1, offset});
        }
    }
    bool holds(qint64 day) const { return day >= m_firstDay && day < m_firstDay + m_days; }
    // The offset at the start of the day, a count of days since the zero date in the year.
    qint64 atStartOf(qint64 day) const
    {
        qint64 offset = m_changes.first().second;
        for (const auto& [from, changed] : m_changes)
            if (day - m_firstDay >= from)
                offset = changed;
        return offset;
    }

private:
    static qint64 offsetAt(const QDate& date)
    {
        return QDateTime(date, QTime(0, 0)).offsetFromUtc();
    }
    qint64 m_firstDay = 0;
    qint64 m_days = 0;
    QList<std::pair<qint64, qint64>> m_changes; // from the day of the year (from 0), the offset
};

qint64 offsetAtStartOf(qint64 day)
{
    // The year asked last is at hand: a day's records ask of the same year again and again.
    thread_local QHash<int, YearOffsets> years;
    thread_local const YearOffsets* last = nullptr;
    if (!last || !last->holds(day)) {
        const int year = Datum::zeroDate().addDays(day).year();
        auto found = years.constFind(year);
        if (found == years.constEnd())
            found = years.insert(year, YearOffsets(year));
        last = &*found;
    }
    return last->atStartOf(day);
}

// The wall clock as real time; a day on which summer time begins or ends goes the long way.
Moment localMoment(Datum wall, std::optional<Moment> notAfter = std::nullopt)
{
    if (!std::isfinite(wall.days()))
        return Moment::ofLocal(wall, notAfter);
    const qint64 day = qint64(std::floor(wall.days()));
    const qint64 offset = offsetAtStartOf(day);
    if (offset != offsetAtStartOf(day + 1))
        return Moment::ofLocal(wall, notAfter);
    // Days from the zero date to 1 January 1970.
    constexpr qint64 epochDay = 25569;
    const qint64 seconds = qint64(std::llround(wall.days() * double(daySeconds)));
    return Moment::fromSecondsSinceEpoch(seconds - epochDay * daySeconds - offset);
}

Moment localMidnight(const QDate& date)
{
    return localMoment(Datum::fromDate(date));
}

// The local date of a moment: its day's midnight is not after it.
QDate localDateOf(Moment moment)
{
    QDate date = QDate(1970, 1, 1).addDays(moment.secondsSinceEpoch() / daySeconds);
    while (localMidnight(date) > moment)
        date = date.addDays(-1);
    while (localMidnight(date.addDays(1)) <= moment)
        date = date.addDays(1);
    return date;
}

// The days whose midnight begins before the end of the work, from `first` on.
QList<QDate> daysOf(const QList<TimeSpan>& work, const QDate& first)
{
    QList<QDate> days;
    for (QDate date = first; !work.isEmpty() && localMidnight(date) < work.last().to;
         date = date.addDays(1))
        days.append(date);
    return days;
}

qint64 overlap(const TimeSpan& a, const TimeSpan& b)
{
    return std::max<qint64>(0, std::min(a.to, b.to).secondsSinceEpoch() -
                                   std::max(a.from, b.from).secondsSinceEpoch());
}

qint64 overlap(const QList<TimeSpan>& spans, const TimeSpan& window)
{
    qint64 seconds = 0;
    for (const TimeSpan& span : spans)
        seconds += overlap(span, window);
    return seconds;
}

qint64 secondsOf(const QList<TimeSpan>& spans)
{
    qint64 seconds = 0;
    for (const TimeSpan& span : spans)
        seconds += span.seconds();
    return seconds;
}

// Spans in order, those that overlap or touch joined.
QList<TimeSpan> joined(QList<TimeSpan> spans)
{
    std::sort(spans.begin(), spans.end(),
              [](const TimeSpan& a, const TimeSpan& b) { return a.from < b.from; });
    QList<TimeSpan> result;
    for (const TimeSpan& span : spans) {
        if (span.to <= span.from)
            continue;
        if (!result.isEmpty() && span.from <= result.last().to)
            result.last().to = std::max(result.last().to, span.to);
        else
            result.append(span);
    }
    return result;
}

// The spans less the joined spans `cut`.
QList<TimeSpan> without(const QList<TimeSpan>& spans, const QList<TimeSpan>& cut)
{
    QList<TimeSpan> result;
    for (TimeSpan rest : spans) {
        for (const TimeSpan& hole : cut) {
            if (hole.to <= rest.from || hole.from >= rest.to)
                continue;
            if (hole.from > rest.from)
                result.append({rest.from, hole.from});
            rest.from = std::max(rest.from, hole.to);
            if (rest.to <= rest.from)
                break;
        }
        if (rest.to > rest.from)
            result.append(rest);
    }
    return result;
}

// Takes `length` seconds out of the work from `after` seconds of it on: where the break is
// assumed to have been taken.
QList<TimeSpan> withBreakAt(const QList<TimeSpan>& work, qint64 after, qint64 length)
{
    QList<TimeSpan> result;
    qint64 done = 0;
    for (const TimeSpan& span : work) {
        const qint64 from = std::clamp(after - done, qint64(0), span.seconds());
        const qint64 to = std::clamp(after + length - done, qint64(0), span.seconds());
        if (from > 0)
            result.append({span.from, span.from.addSeconds(from)});
        if (to < span.seconds())
            result.append({span.from.addSeconds(to), span.to});
        done += span.seconds();
    }
    return result;
}

// The minutes of the day's work that fall on days for which `counts` holds. The work of a day
// begins on it or, for a record typed with a date before its day, earlier.
template <typename Counts>
qint64 onDays(const QList<TimeSpan>& work, const QList<QDate>& days, const Counts& counts)
{
    qint64 seconds = 0;
    for (const QDate& date : days)
        if (counts(date))
            seconds += overlap(work, {localMidnight(date), localMidnight(date.addDays(1))});
    return seconds / minute;
}

qint64 nightMinutes(const QList<TimeSpan>& work, const QList<QDate>& days)
{
    if (days.isEmpty())
        return 0;
    qint64 seconds = 0;
    // The night that began on the eve of the first day, and each one after it.
    for (QDate eve = days.first().addDays(-1); eve <= days.last(); eve = eve.addDays(1)) {
        const Datum evening = Datum::fromDate(eve).addMinutes(22 * 60);
        const Datum morning = Datum::fromDate(eve.addDays(1)).addMinutes(6 * 60);
        seconds += overlap(work, {localMoment(evening), localMoment(morning)});
    }
    return seconds / minute;
}

WorkDay dayOf(const QDate& date, const WorkRules& rules)
{
    WorkDay day;
    day.date = date;
    day.weekend = rules.isWeekend(date);
    day.holiday = rules.isHoliday(date);
    day.workingDay = rules.isWorkingDay(date);
    return day;
}

// The day's work from its presence and the joined breaks. The time between two of the day's
// records is a break taken as well, as is a recorded one.
void countWork(WorkDay& day, const QList<TimeSpan>& breaks, const WorkRules& rules)
{
    const qint64 presence = secondsOf(day.presence);
    QList<TimeSpan> work = without(day.presence, breaks);
    day.stretches = work;
    const qint64 between = day.arrival().secondsTo(day.departure()) - presence;
    const qint64 recorded = presence - secondsOf(work) + between;
    std::optional<Moment> firstBreak;
    if (day.presence.size() > 1)
        firstBreak = day.presence.first().to;
    for (const TimeSpan& hole : breaks)
        for (const TimeSpan& span : day.presence)
            if (overlap(span, hole) > 0 &&
                (!firstBreak || std::max(span.from, hole.from) < *firstBreak))
                firstBreak = std::max(span.from, hole.from);
    if (firstBreak)
        day.workBeforeFirstBreak = overlap(work, {day.arrival(), *firstBreak}) / minute;

    qint64 counted = recorded;
    const qint64 planned = rules.plannedBreak * minute;
    if (presence > workBeforeBreak && recorded < planned) {
        const qint64 assumed = std::min(planned - recorded, secondsOf(work));
        const qint64 at = std::max<qint64>(0, std::min(workBeforeBreak, secondsOf(work) - assumed));
        work = withBreakAt(work, at, assumed);
        counted += assumed;
        day.breakAssumed = assumed > 0;
    }
    day.presenceMinutes = presence / minute;
    day.recordedBreakMinutes = recorded / minute;
    day.breakMinutes = counted / minute;
    day.work = work;
    day.workMinutes = secondsOf(work) / minute;
    const QDate first = std::min(day.date, localDateOf(day.arrival()));
    const QList<QDate> days = daysOf(work, first);
    day.nightMinutes = nightMinutes(work, days);
    day.weekendMinutes = onDays(work, days, [&](const QDate& d) { return rules.isWeekend(d); });
    day.holidayMinutes = onDays(work, days, [&](const QDate& d) { return rules.isHoliday(d); });
}

} // namespace

qint64 WorkRules::shift() const
{
    return std::max<qint64>(0, dayLength - plannedBreak);
}

bool WorkRules::isWeekend(const QDate& date) const
{
    return date.dayOfWeek() >= 6;
}

bool WorkRules::isWorkingDay(const QDate& date) const
{
    return date.isValid() && !isWeekend(date) && !isHoliday(date);
}

int WorkRules::workingDays(const QDate& first, const QDate& last) const
{
    int days = 0;
    for (QDate date = first; date <= last; date = date.addDays(1))
        days += isWorkingDay(date) ? 1 : 0;
    return days;
}

qint64 WorkRules::absenceMinutes(const QDate& day, qint64 minutes, bool wholeDay) const
{
    // A whole day counts the shift; a day off has none.
    if (!wholeDay)
        return minutes;
    return isWorkingDay(day) ? shift() : 0;
}

QSet<QDate> WorkRules::holidaysOf(int firstYear, int lastYear)
{
    QSet<QDate> days;
    for (int year = firstYear; year <= lastYear; ++year)
        for (int month = 1; month <= 12; ++month)
            for (const QString& text : CalendarTables::TabulkaMesicu(year, month).holidays)
                days.insert(QDate::fromString(text, QStringLiteral("d.M.yyyy")));
    return days;
}

std::optional<WorkInput::Presence> WorkInput::presenceOf(const AttendanceRecord& record)
{
    const auto span = MonthFigures::spanOf(record);
    if (!span)
        return std::nullopt;
    const auto wall = [](qint64 seconds) { return Datum(double(seconds) / 86400.0); };
    // Cut to the minute, as the sheet shows them.
    const auto toMinute = [](qint64 seconds) {
        return seconds - (seconds % minute + minute) % minute;
    };
    const Moment from = localMoment(wall(toMinute(span->from)));
    std::optional<Moment> notAfter;
    if (MonthSums::readable(record.polDpd) && record.polDpd.days() > 0)
        notAfter = from.addSeconds(record.polDpd.wholeMinutes() * minute + minute);
    const Moment to = localMoment(wall(toMinute(span->to)), notAfter);
    if (to <= from)
        return std::nullopt;
    return Presence{record.polDat.date(), {from, to}};
}

std::optional<WorkInput::Absent> WorkInput::absentOf(const Absence& absence)
{
    if (!MonthSums::readable(absence.polDat) || !MonthSums::readable(absence.polHod))
        return std::nullopt;
    return Absent{absence.polDat.date(), absence.polDruh, absence.polHod.wholeMinutes(),
                  absence.wholeDay};
}

void WorkInput::add(const AttendanceRecord& record)
{
    if (const auto span = presenceOf(record))
        presence.append(*span);
}

void WorkInput::add(const Absence& absence)
{
    if (const auto absent = absentOf(absence))
        absences.append(*absent);
}

qint64 WorkDay::workMinutesIn(const TimeSpan& stretch) const
{
    return overlap(work, stretch) / minute;
}

namespace {

// The breaks that touch the stretch from `from` to `to`, of breaks joined and in order.
QList<TimeSpan> breaksWithin(const QList<TimeSpan>& breaks, Moment from, Moment to)
{
    QList<TimeSpan> within;
    auto it = std::upper_bound(breaks.begin(), breaks.end(), from,
                               [](Moment at, const TimeSpan& hole) { return at < hole.to; });
    for (; it != breaks.end() && it->from < to; ++it)
        within.append(*it);
    return within;
}

// Hands each day that has a record or an absence to `take`, counted, in date order. A month of
// many years has tens of thousands of days: none of them is kept here.
template <typename Take> void eachDay(WorkInput input, const WorkRules& rules, const Take& take)
{
    // The records of all days joined: a stretch covered by records of two days (a restart over
    // midnight) belongs to the day of the record that began it.
    QList<WorkInput::Presence>& stretches = input.presence;
    std::stable_sort(stretches.begin(), stretches.end(),
                     [](const auto& a, const auto& b) { return a.span.from < b.span.from; });
    qsizetype joinedUpTo = 0;
    for (qsizetype i = 0; i < stretches.size(); ++i) {
        if (joinedUpTo > 0 && stretches[i].span.from <= stretches[joinedUpTo - 1].span.to)
            stretches[joinedUpTo - 1].span.to =
                std::max(stretches[joinedUpTo - 1].span.to, stretches[i].span.to);
        else
            stretches[joinedUpTo++] = stretches[i];
    }
    stretches.resize(joinedUpTo);
    std::stable_sort(stretches.begin(), stretches.end(),
                     [](const auto& a, const auto& b) { return a.day < b.day; });
    QList<WorkInput::Absent>& absences = input.absences;
    std::stable_sort(absences.begin(), absences.end(),
                     [](const auto& a, const auto& b) { return a.day < b.day; });
    const QList<TimeSpan> breaks = joined(input.breaks);

    qsizetype stretch = 0;
    qsizetype absent = 0;
    while (stretch < stretches.size() || absent < absences.size()) {
        const QDate date = absent == absences.size() ? stretches[stretch].day
                           : stretch == stretches.size()
                               ? absences[absent].day
                               : std::min(stretches[stretch].day, absences[absent].day);
        WorkDay day = dayOf(date, rules);
        for (; stretch < stretches.size() && stretches[stretch].day == date; ++stretch)
            day.presence.append(stretches[stretch].span);
        if (day.hasWork())
            countWork(day, breaksWithin(breaks, day.arrival(), day.departure()), rules);
        for (; absent < absences.size() && absences[absent].day == date; ++absent) {
            const WorkInput::Absent& away = absences[absent];
            const qint64 minutes = rules.absenceMinutes(away.day, away.minutes, away.wholeDay);
            day.wholeDayAbsence = day.wholeDayAbsence || away.wholeDay;
            day.absenceMinutes += minutes;
            day.absences.append({away.kind, minutes});
        }
        // The absence covers its part of the shift; the work beyond the rest is overtime.
        day.dueMinutes = day.workingDay ? rules.shift() : 0;
        const qint64 left = std::max<qint64>(0, day.dueMinutes - day.absenceMinutes);
        day.overtimeMinutes = std::max<qint64>(0, day.workMinutes - left);
        take(std::move(day));
    }
}

// A month's figures added up a day at a time.
class MonthTotals
{
public:
    MonthTotals(std::optional<int> year, int month, const QDate& today, bool keepDays)
        : m_keepDays(keepDays)
    {
        m_figures.year = year;
        m_figures.month = month;
        m_figures.today = today;
        if (m_figures.month >= 1 && m_figures.month <= 12) {
            m_first = QDate(year.value_or(2000), month, 1);
            m_last = m_first.addMonths(1).addDays(-1);
        }
    }

    void add(WorkDay&& day)
    {
        if (!m_first.isValid() || !(m_figures.year ? day.date >= m_first && day.date <= m_last
                                                   : day.date.month() == m_figures.month))
            return;
        m_figures.workMinutes += day.workMinutes;
        m_figures.overtimeMinutes += day.overtimeMinutes;
        m_figures.nightMinutes += day.nightMinutes;
        m_figures.weekendMinutes += day.weekendMinutes;
        m_figures.holidayMinutes += day.holidayMinutes;
        m_figures.absenceMinutes += day.absenceMinutes;
        m_absentToDate += day.date <= m_figures.today ? day.absenceMinutes : 0;
        QStringList counted;
        for (const auto& [kind, minutes] : day.absences) {
            WorkMonth::AbsenceKind& each = m_kinds[kind];
            each.kind = kind;
            each.minutes += minutes;
            if (!counted.contains(kind)) {
                counted.append(kind);
                ++each.days;
            }
        }
        if (m_keepDays)
            m_figures.days.append(std::move(day));
    }

    WorkMonth finish(const WorkRules& rules)
    {
        for (const QString& kind : Absence::kinds())
            if (m_kinds.contains(kind))
                m_figures.absenceByKind.append(m_kinds.take(kind));
        // Kinds of a foreign file after the program's own.
        m_figures.absenceByKind.append(m_kinds.values());
        if (!m_figures.year || !m_first.isValid())
            return m_figures;
        m_figures.fundMinutes = rules.shift() * rules.workingDays(m_first, m_last);
        if (m_figures.isRunning())
            m_figures.fundToDateMinutes =
                rules.shift() * rules.workingDays(m_first, m_figures.today);
        const qint64 fund = m_first > m_figures.today
                                ? 0
                                : m_figures.fundToDateMinutes.value_or(*m_figures.fundMinutes);
        m_figures.balanceMinutes = m_figures.workMinutes + m_absentToDate - fund;
        return m_figures;
    }

private:
    WorkMonth m_figures;
    bool m_keepDays;
    QDate m_first;
    QDate m_last;
    qint64 m_absentToDate = 0;
    QMap<QString, WorkMonth::AbsenceKind> m_kinds;
};

} // namespace

QList<WorkDay> WorkDay::count(const WorkInput& input, const WorkRules& rules)
{
    QList<WorkDay> days;
    eachDay(input, rules, [&days](WorkDay&& day) { days.append(std::move(day)); });
    return days;
}

WorkMonth WorkMonth::of(std::optional<int> year, int month, QList<WorkDay> days,
                        const WorkRules& rules, const QDate& today)
{
    MonthTotals totals(year, month, today, true);
    for (WorkDay& day : days)
        totals.add(std::move(day));
    return totals.finish(rules);
}

WorkMonth WorkMonth::totalsOf(std::optional<int> year, int month, WorkInput input,
                              const WorkRules& rules, const QDate& today)
{
    MonthTotals totals(year, month, today, false);
    eachDay(std::move(input), rules, [&totals](WorkDay&& day) { totals.add(std::move(day)); });
    return totals.finish(rules);
}

bool WorkMonth::isRunning() const
{
    return year && today.isValid() && today.year() == *year && today.month() == month;
}

const WorkDay* WorkMonth::day(const QDate& date) const
{
    for (const WorkDay& each : days)
        if (each.date == date)
            return &each;
    return nullptr;
}

QString daysText(int days)
{
    if (days == 1)
        return QStringLiteral("1 den");
    if (days >= 2 && days <= 4)
        return QStringLiteral("%1 dny").arg(days);
    return QStringLiteral("%1 dní").arg(days);
}

QString absenceKindText(const WorkMonth::AbsenceKind& kind)
{
    return QStringLiteral("%1 %2 / %3")
        .arg(kind.kind, daysText(kind.days), pictureHours(kind.minutes));
}
