#include "common/moment.h"

#include <cmath>

Moment Moment::of(const QDateTime& dateTime)
{
    return Moment(dateTime.toSecsSinceEpoch());
}

Moment Moment::ofLocal(Datum wall, std::optional<Moment> notAfter)
{
    const QDate date = wall.date();
    const QTime time = wall.time();
    const QDateTime local(date, time);
    if (!local.isValid()) {
        // Skipped by the change to summer time: the same wall clock an hour earlier, an hour on.
        const QDateTime before(date, time.addSecs(-3600));
        return Moment(before.toSecsSinceEpoch() + 3600);
    }
    const Moment given = of(local);
    // In the hour repeated by the change back, the other reading is an hour away.
    for (const qint64 shift : {-3600, 3600}) {
        const Moment other = given.addSeconds(shift);
        const QDateTime shown = other.toDateTime();
        if (shown.date() != date || shown.time() != time)
            continue;
        const Moment earlier = std::min(given, other);
        const Moment later = std::max(given, other);
        return notAfter && later <= *notAfter ? later : earlier;
    }
    return given;
}

QDateTime Moment::toDateTime() const
{
    return QDateTime::fromSecsSinceEpoch(m_seconds);
}

Datum Moment::toLocal() const
{
    return Datum::fromDateTime(toDateTime());
}

Moment Moment::addMinutes(double minutes) const
{
    return Moment(m_seconds + qint64(std::llround(minutes * 60.0)));
}

Moment Moment::toMinute() const
{
    return Moment(m_seconds - toDateTime().time().second());
}

Datum Moment::length(Moment from, Moment to)
{
    return Datum(double(from.secondsTo(to)) / 86400.0);
}
