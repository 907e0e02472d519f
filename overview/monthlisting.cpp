#include "overview/monthlisting.h"

#include <algorithm>

namespace {

// Digits appended by hand: a month of many years has a hundred thousand lines, and
// QString::arg per field made listing it take half a second.
void appendNumber(QString& text, qint64 value, int width)
{
    if (value < 0) {
        text += u'-';
        value = -value;
    }
    char digits[24];
    int n = 0;
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0 && n < 24);
    for (int i = n; i < width; ++i)
        text += u'0';
    while (n > 0)
        text += QLatin1Char(digits[--n]);
}

void appendClock(QString& text, int secondsOfDay)
{
    appendNumber(text, secondsOfDay / 3600, 2);
    text += u':';
    appendNumber(text, secondsOfDay / 60 % 60, 2);
}

void appendSignedClock(QString& text, Datum duration)
{
    if (MonthListing::signedMinutesOfDay(duration) < 0)
        text += u'-';
    appendClock(text, duration.secondsOfDay());
}

void appendLine(QString& text, const AttendanceRecord& record, QStringView lineEnd = u"\r\n")
{
    static const QString bar = QStringLiteral("  |  ");
    appendNumber(text, std::max<qint64>(record.ID, 0), 4);
    text += bar;
    const QDate date = record.polDat.date();
    appendNumber(text, date.day(), 2);
    text += u'.';
    appendNumber(text, date.month(), 2);
    text += u'.';
    appendNumber(text, date.year(), 4);
    text += bar;
    text += record.polDen;
    text += QStringLiteral("  |  Př: ");
    appendClock(text, record.polPCas.secondsOfDay());
    text += QStringLiteral("  |  Od: ");
    appendClock(text, record.polOCas.secondsOfDay());
    text += QStringLiteral("  |  DPD: ");
    appendSignedClock(text, record.polDpd);
    text += QStringLiteral("  |  Přes: ");
    appendSignedClock(text, record.polPre);
    text += lineEnd;
}

} // namespace

MonthListing MonthListing::of(const QList<AttendanceRecord>& records)
{
    MonthListing listing = totalsOf(records);
    listing.text = lines(records, 0, records.size(), u"\r\n");
    return listing;
}

MonthListing MonthListing::totalsOf(const QList<AttendanceRecord>& records)
{
    MonthListing listing;
    for (const AttendanceRecord& record : records) {
        listing.workedMinutes += signedMinutesOfDay(record.polDpd);
        listing.overtimeMinutes += signedMinutesOfDay(record.polPre);
    }
    return listing;
}

QString MonthListing::lines(const QList<AttendanceRecord>& records, qsizetype from, qsizetype to,
                            QStringView lineEnd)
{
    QString text;
    text.reserve((to - from) * (90 + lineEnd.size()));
    for (qsizetype i = from; i < to; ++i)
        appendLine(text, records[i], lineEnd);
    return text;
}

QString MonthListing::line(const AttendanceRecord& record)
{
    QString text;
    appendLine(text, record);
    return text;
}

QString MonthListing::signedClockText(Datum duration)
{
    const QString text = duration.toHourMinuteText();
    return signedMinutesOfDay(duration) < 0 ? u'-' + text : text;
}

qint64 MonthListing::signedMinutesOfDay(Datum duration)
{
    const qint64 minutes = duration.hour() * 60 + duration.minute();
    return duration < Datum() ? -minutes : minutes;
}
