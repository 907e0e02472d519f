/*
 * Converts between calendar values and a count of days held as a double, and writes that count as
 * text. Date and time of day are both taken from one total rounded to whole seconds, so a value a
 * hair below midnight moves to the next day in both.
 */
#include "common/datum.h"

#include <cmath>

namespace {
constexpr qint64 secondsPerDay = 86400;
}

Datum Datum::fromDate(const QDate& date)
{
    return Datum(double(zeroDate().daysTo(date)));
}

Datum Datum::fromTime(int hours, int minutes, int seconds)
{
    return Datum((hours * 3600.0 + minutes * 60.0 + seconds) / double(secondsPerDay));
}

Datum Datum::fromDateTime(const QDateTime& dateTime)
{
    const QTime t = dateTime.time();
    // Whole days plus a fraction: 1 January 1900 at 06:00 becomes 2 + 0.25 = 2.25. Milliseconds
    // are dropped.
    return Datum(fromDate(dateTime.date()).m_days +
                 fromTime(t.hour(), t.minute(), t.second()).m_days);
}

qint64 Datum::totalSeconds() const
{
    return qint64(std::llround(std::fabs(m_days) * double(secondsPerDay)));
}

qint64 Datum::signedSeconds() const
{
    // Keeps the sign, which the comparison operators need to order negative values.
    return qint64(std::llround(m_days * double(secondsPerDay)));
}

int Datum::secondsOfDay() const
{
    return int(totalSeconds() % secondsPerDay);
}

QDate Datum::date() const
{
    const qint64 wholeDays = totalSeconds() / secondsPerDay;
    // The sign applies to the days only: -1.25 is 108000 seconds, giving one day back, 29 December
    // 1899, with 06:00 as its time.
    return zeroDate().addDays(m_days < 0 ? -wholeDays : wholeDays);
}

int Datum::weekday() const
{
    // Qt numbers Monday 1 to Sunday 7; the remainder turns Sunday into 0, so it becomes 1 and
    // Saturday 7.
    return date().dayOfWeek() % 7 + 1;
}

qint64 Datum::wholeMinutes() const
{
    // A sum of days and minutes may fall a hair short of its minute.
    return qint64(std::floor(m_days * 1440.0 + 1e-6));
}

QString Datum::toText(QStringView pattern) const
{
    const QDate d = date();
    const int s = secondsOfDay();
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    const QString hm = two(s / 3600) + u':' + two(s / 60 % 60);
    int year = 0, month = 0, day = 0;
    d.getDate(&year, &month, &day);
    const QString dmy = two(day) + u'.' + two(month) + u'.' +
                        QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
    if (pattern == u"hh:mm:ss")
        return hm + u':' + two(s % 60);
    if (pattern == u"hh:mm")
        return hm;
    if (pattern == u"dd.mm.yyyy")
        return dmy;
    if (pattern == u"dd.mm.yyyy hh:mm")
        return dmy + u' ' + hm;
    Q_ASSERT_X(false, "Datum::toText", "unknown clock pattern");
    return QString();
}
