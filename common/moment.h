#pragma once

#include "common/datum.h"

#include <QDateTime>
#include <compare>
#include <optional>

// A moment of real time to the second. Lengths, the overtime and the countdown count these,
// so an hour that a change of summer time takes away or repeats is counted as it was lived;
// the wall clock (a Datum) is what is shown and stored.
class Moment
{
public:
    constexpr Moment() = default;

    static Moment of(const QDateTime& dateTime);
    static constexpr Moment fromSecondsSinceEpoch(qint64 seconds) { return Moment(seconds); }
    // A local wall-clock time. One that a change to summer time skips is an hour on; in the
    // hour that the change back repeats, the later of the two that is not after `notAfter`
    // (the earlier where there is no such bound or both are after it).
    static Moment ofLocal(Datum wall, std::optional<Moment> notAfter = std::nullopt);

    constexpr qint64 secondsSinceEpoch() const { return m_seconds; }
    QDateTime toDateTime() const; // in local time
    Datum toLocal() const;        // the wall clock, to the second

    constexpr Moment addSeconds(qint64 seconds) const { return Moment(m_seconds + seconds); }
    // Rounded to the second.
    Moment addMinutes(double minutes) const;
    constexpr qint64 secondsTo(Moment later) const { return later.m_seconds - m_seconds; }
    // Cuts the seconds of the wall clock, as the stored "dd.mm.yyyy hh:mm" texts do.
    Moment toMinute() const;
    // A length as the records hold it: a Datum of that many days.
    static Datum length(Moment from, Moment to);

    friend constexpr auto operator<=>(Moment, Moment) = default;

private:
    constexpr explicit Moment(qint64 seconds) : m_seconds(seconds) {}
    qint64 m_seconds = 0;
};
