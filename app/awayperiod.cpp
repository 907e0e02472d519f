/*
 * Turns absences into separate periods in time order and measures how much of a working day they
 * take. Both sums rest on mergedPeriods, which keeps a second reported by two sources from
 * counting twice.
 */
#include "app/awayperiod.h"

#include <algorithm>

namespace {

// Which kind a merged period keeps: the person's own word first, then the computer's sleep.
int weight(WorkBreak::Kind kind)
{
    switch (kind) {
    case WorkBreak::Kind::ByHand:
        return 2;
    case WorkBreak::Kind::Sleep:
        return 1;
    case WorkBreak::Kind::Away:
        break;
    }
    return 0;
}

} // namespace

AwayPeriod AwayPeriod::toMinutes() const
{
    return {from.toMinute(), to.toMinute(), kind};
}

WorkBreak AwayPeriod::toBreak(Datum day) const
{
    WorkBreak b;
    // The date is the caller's day, not that of `from`, so a period begun after midnight can still
    // belong to the day before.
    b.polDat = day.datePart();
    b.polOd = from.toLocal().toMinute();
    b.polDo = to.toLocal().toMinute();
    b.polDruh = WorkBreak::kindText(kind);
    return b;
}

AwayPeriod AwayPeriod::of(const WorkBreak& b, Moment notAfter)
{
    const auto [from, to] = b.span(notAfter);
    // A stored kind that cannot be read counts as away.
    return {from, to, WorkBreak::kindOf(b.polDruh).value_or(WorkBreak::Kind::Away)};
}

QList<AwayPeriod> mergedPeriods(QList<AwayPeriod> periods)
{
    std::stable_sort(periods.begin(), periods.end(),
                     [](const AwayPeriod& a, const AwayPeriod& b) { return a.from < b.from; });
    QList<AwayPeriod> merged;
    for (const AwayPeriod& period : std::as_const(periods)) {
        if (!merged.isEmpty() && period.from <= merged.last().to) {
            AwayPeriod& last = merged.last();
            // A nested period must not shorten the one around it: 10:00–10:20 followed by
            // 10:05–10:10 still ends at 10:20.
            last.to = std::max(last.to, period.to);
            if (weight(period.kind) > weight(last.kind))
                last.kind = period.kind;
            continue;
        }
        merged.append(period);
    }
    return merged;
}

qint64 secondsCovered(const QList<AwayPeriod>& periods, Moment from, Moment to)
{
    qint64 seconds = 0;
    for (const AwayPeriod& period : mergedPeriods(periods)) {
        const Moment start = std::max(period.from, from);
        const Moment end = std::min(period.to, to);
        // A period wholly outside the window has its start at or past its end here and adds
        // nothing.
        if (start < end)
            seconds += start.secondsTo(end);
    }
    return seconds;
}

qint64 secondsBeyondPlanned(const QList<AwayPeriod>& breaks, Moment from, Moment to, Datum planned)
{
    if (breaks.isEmpty())
        return 0;
    // A planned 0:30 is 1800 seconds: 45 minutes away leave 900 beyond it, 20 minutes leave 0 and
    // not a negative number.
    const qint64 plannedSeconds = 60 * (60 * qint64(planned.hour()) + planned.minute());
    return std::max<qint64>(0, secondsCovered(breaks, from, to) - plannedSeconds);
}
