#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// A local date-time held as days since 30 December 1899; the fraction is the time of day.
// Durations are Datum values too, so stored records keep the engine's arithmetic.
class Datum
{
public:
    constexpr Datum() = default;
    constexpr explicit Datum(double days) : m_days(days) {}

    static Datum fromDateTime(const QDateTime& dateTime);
    static Datum fromDate(const QDate& date);
    static Datum fromTime(int hours, int minutes, int seconds = 0);
    static Datum fromMinutes(double minutes) { return Datum(minutes / 1440.0); }
    static QDate zeroDate() { return QDate(1899, 12, 30); }

    constexpr double days() const { return m_days; }

    // Whole seconds of the time of day; a negative value shows its absolute distance.
    int secondsOfDay() const;
    int hour() const { return secondsOfDay() / 3600; }
    int minute() const { return secondsOfDay() / 60 % 60; }
    int second() const { return secondsOfDay() % 60; }
    QDate date() const;
    QTime time() const { return QTime(0, 0).addSecs(secondsOfDay()); }
    QDateTime toDateTime() const { return QDateTime(date(), time()); }
    int weekday() const; // 1 = Sunday ... 7 = Saturday

    // The date alone, and the time of day alone on the zero date.
    Datum datePart() const { return fromDate(date()); }
    Datum timePart() const { return Datum(secondsOfDay() / 86400.0); }
    // Whole minutes since the zero date (of a duration: its length), the seconds dropped.
    qint64 wholeMinutes() const;
    // Cuts the seconds, as the stored "dd.mm.yyyy hh:mm" texts do.
    Datum toMinute() const { return Datum(double(wholeMinutes()) / 1440.0); }

    Datum addMinutes(double minutes) const { return Datum(m_days + minutes / 1440.0); }
    Datum addDays(double days) const { return Datum(m_days + days); }
    double minutesTo(const Datum& later) const { return (later.m_days - m_days) * 1440.0; }

    QString
    toText(QStringView pattern) const; // "hh:mm:ss", "hh:mm", "dd.mm.yyyy", "dd.mm.yyyy hh:mm"
    QString toTimeText() const { return toText(u"hh:mm:ss"); }
    QString toHourMinuteText() const { return toText(u"hh:mm"); }
    QString toDateText() const { return toText(u"dd.mm.yyyy"); }
    QString toDateTimeText() const { return toText(u"dd.mm.yyyy hh:mm"); }

    friend constexpr Datum operator+(Datum a, Datum b) { return Datum(a.m_days + b.m_days); }
    friend constexpr Datum operator-(Datum a, Datum b) { return Datum(a.m_days - b.m_days); }
    // Compared to the second, so sums of days and minutes that differ in the last bit
    // still meet exactly.
    friend bool operator==(Datum a, Datum b) { return a.signedSeconds() == b.signedSeconds(); }
    friend auto operator<=>(Datum a, Datum b) { return a.signedSeconds() <=> b.signedSeconds(); }

private:
    qint64 totalSeconds() const; // |days| in whole seconds, rounded
    qint64 signedSeconds() const;
    double m_days = 0.0;
};
