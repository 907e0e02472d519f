/*
 * Measures a month's work days against fixed limits on rest, daily work, breaks, night work and
 * overtime, and turns each breach into a dated Czech sentence. A caller asks range() which days to
 * load, hands them to of(), and can pass the result to summary() for a one-line count. of() looks
 * at the single days, then at the weeks that touch the month, then at the year's overtime, and
 * sorts what it found. Limits are compared in whole minutes, and a value exactly at its limit is
 * no finding.
 */
#include "overview/lawcheck.h"

#include "overview/monthpicture.h"

#include <algorithm>

namespace {

// Seconds in a minute. Dividing a rest by it drops the started minute, so 10:59:59 counts as 659
// minutes and falls short of the 660 required.
constexpr qint64 minute = 60;
constexpr qint64 restBetweenShifts = 11 * 60; // minutes, § 90
constexpr qint64 restInWeek = 35 * 60;        // § 92
constexpr qint64 longestDay = 12 * 60;        // § 83
constexpr qint64 workBeforeBreak = 6 * 60;    // § 88
constexpr qint64 shortestBreak = 30;
constexpr qint64 nightWorker = 3 * 60; // § 94: night work that makes the day a night shift
constexpr qint64 longestNightShift = 8 * 60;
constexpr qint64 weekOvertime = 8 * 60; // § 93
constexpr qint64 yearOvertime = 150 * 60;

const QString informativeNote =
    QStringLiteral(" (jen pro informaci: přesčas zde není nařízená práce)");

QString dayAndMonth(const QDate& date)
{
    return date.toString(QStringLiteral("dd.MM."));
}

QString weekText(const QDate& monday)
{
    return QStringLiteral("v týdnu %1–%2").arg(dayAndMonth(monday), dayAndMonth(monday.addDays(6)));
}

// The order the findings of one day are listed in.
int rank(int paragraph)
{
    // The position in the list is the rank: 90 gives 0 and 93 gives 5. A paragraph missing here
    // would get -1 and sort ahead of the others on its date.
    static const QList<int> order{90, 92, 83, 88, 94, 93};
    return int(order.indexOf(paragraph));
}

// The longest stretch of the week without presence, its edges included.
qint64 longestRest(const QList<WorkDay>& days, const QDate& monday)
{
    // The week is cut at both Mondays, so a rest that runs across an edge counts only with the
    // part inside.
    const Moment start = Moment::ofLocal(Datum::fromDate(monday));
    const Moment end = Moment::ofLocal(Datum::fromDate(monday.addDays(7)));
    qint64 longest = 0;
    // The end of the presence seen so far. The spans must come in time order, which of() provides
    // between days by sorting them; a span out of order would make a gap look longer than it was.
    Moment free = start;
    for (const WorkDay& day : days) {
        for (const TimeSpan& span : day.presence) {
            if (span.to <= start || span.from >= end)
                continue;
            // A span that begins before `free`, because it overlaps the last one or runs in from
            // the week before, adds a gap of zero.
            longest = std::max(longest, free.secondsTo(std::max(span.from, free)));
            free = std::max(free, std::min(span.to, end));
        }
    }
    return std::max(longest, free.secondsTo(end)) / minute;
}

} // namespace

QString LawFinding::line() const
{
    // The text goes in last, so a percent sign followed by a digit in it is not taken for a place
    // to fill.
    return QStringLiteral("%1 § %2 %3")
        .arg(date.toString(QStringLiteral("dd.MM.yyyy")))
        .arg(paragraph)
        .arg(text);
}

namespace LawCheck {

std::pair<QDate, QDate> range(int year, int month)
{
    const QDate first(year, month, 1);
    const QDate last = first.addMonths(1).addDays(-1);
    // For March 2026, whose first day is a Sunday, this is 23 February, and the range runs from 31
    // December 2025 to 5 April. For January 2026 it is 29 December, earlier than 1 January, so the
    // range starts on 28 December.
    const QDate firstMonday = first.addDays(1 - first.dayOfWeek());
    return {std::min(QDate(year, 1, 1), firstMonday).addDays(-1),
            last.addDays(7 - last.dayOfWeek())};
}

QList<LawFinding> of(int year, int month, const QList<WorkDay>& unordered)
{
    // A sorted copy: both the rest between shifts and longestRest() depend on date order.
    QList<WorkDay> days = unordered;
    std::sort(days.begin(), days.end(),
              [](const WorkDay& a, const WorkDay& b) { return a.date < b.date; });
    const QDate first(year, month, 1);
    const QDate last = first.addMonths(1).addDays(-1);
    const auto inMonth = [&](const QDate& date) { return date >= first && date <= last; };
    QList<LawFinding> findings;
    const auto add = [&](const QDate& date, int paragraph, const QString& text,
                         bool informative = false) {
        findings.append(
            {date, paragraph, informative ? text + informativeNote : text, informative});
    };

    const WorkDay* previous = nullptr;
    for (const WorkDay& day : days) {
        if (!day.hasWork())
            continue;
        if (previous && inMonth(day.date)) {
            const qint64 rest = previous->departure().secondsTo(day.arrival()) / minute;
            if (rest < restBetweenShifts)
                add(day.date, 90,
                    QStringLiteral("odpočinek mezi směnami %1, méně než %2")
                        .arg(pictureHours(rest), pictureHours(restBetweenShifts)));
        }
        // Moved on before the month is tested, so that the last working day before the month is
        // there to measure the first arrival from.
        previous = &day;
        if (!inMonth(day.date))
            continue;
        if (day.workMinutes > longestDay)
            add(day.date, 83,
                QStringLiteral("práce za den %1, více než %2")
                    .arg(pictureHours(day.workMinutes), pictureHours(longestDay)));
        // Both break findings can stand for one day: 420 minutes of work, 390 of them before the
        // first break, with 15 minutes of break in all, give two.
        if (day.workMinutes > workBeforeBreak) {
            if (day.workBeforeFirstBreak && *day.workBeforeFirstBreak > workBeforeBreak)
                add(day.date, 88,
                    QStringLiteral("přestávka v práci až po %1 práce, nejpozději po %2")
                        .arg(pictureHours(*day.workBeforeFirstBreak),
                             pictureHours(workBeforeBreak)));
            if (day.breakMinutes < shortestBreak)
                add(day.date, 88,
                    QStringLiteral("přestávka v práci %1, méně než %2")
                        .arg(pictureHours(day.breakMinutes), pictureHours(shortestBreak)));
        }
        // Exactly 3:00 of night work is enough to count here, while exactly 8:00 of work is still
        // within the limit.
        if (day.nightMinutes >= nightWorker && day.workMinutes > longestNightShift)
            add(day.date, 94,
                QStringLiteral("noční práce %1 a práce za den %2, více než %3")
                    .arg(pictureHours(day.nightMinutes), pictureHours(day.workMinutes),
                         pictureHours(longestNightShift)));
    }

    // Starts at the Monday on or before the first, so a week shared by two months is checked in
    // both, and its findings may be dated before this month.
    for (QDate monday = first.addDays(1 - first.dayOfWeek()); monday <= last;
         monday = monday.addDays(7)) {
        const qint64 rest = longestRest(days, monday);
        if (rest < restInWeek)
            add(monday, 92,
                QStringLiteral("nepřetržitý odpočinek %1 nejvýše %2, méně než %3")
                    .arg(weekText(monday), pictureHours(rest), pictureHours(restInWeek)));
        qint64 overtime = 0;
        for (const WorkDay& day : days)
            if (day.date >= monday && day.date < monday.addDays(7))
                overtime += day.overtimeMinutes;
        if (overtime > weekOvertime)
            add(monday, 93,
                QStringLiteral("přesčas %1 %2, více než %3")
                    .arg(weekText(monday), pictureHours(overtime), pictureHours(weekOvertime)),
                true);
    }

    qint64 yearToDate = 0;
    // The days may also hold the end of last year and the days after this month; neither belongs
    // in the sum.
    for (const WorkDay& day : days)
        if (day.date.year() == year && day.date <= last)
            yearToDate += day.overtimeMinutes;
    if (yearToDate > yearOvertime)
        add(last, 93,
            QStringLiteral("přesčas v roce %1 do %2 %3, více než %4")
                .arg(year)
                .arg(dayAndMonth(last), pictureHours(yearToDate), pictureHours(yearOvertime)),
            true);

    // A stable sort keeps findings of equal date and paragraph as they were added: the late break
    // before the short one, the week's overtime before the year's.
    std::stable_sort(
        findings.begin(), findings.end(), [](const LawFinding& a, const LawFinding& b) {
            return a.date != b.date ? a.date < b.date : rank(a.paragraph) < rank(b.paragraph);
        });
    return findings;
}

QString summary(const QList<LawFinding>& findings)
{
    const qsizetype count = findings.size();
    if (count == 0)
        return QStringLiteral("Kontrola: bez nálezů");
    if (count == 1)
        return QStringLiteral("Kontrola: 1 nález");
    // Czech has one plural form for 2 to 4 and another from 5 up.
    if (count <= 4)
        return QStringLiteral("Kontrola: %1 nálezy").arg(count);
    return QStringLiteral("Kontrola: %1 nálezů").arg(count);
}

} // namespace LawCheck
