/*
 * Turns attendance records into fixed-order text lines and pairs them with the totals that
 * MonthSums gathers through add(). Single lines, ranges and whole months all end in
 * appendRecordLine(), so they share one format. The helpers append to the caller's string instead
 * of returning pieces, which lets lines() reserve space once and fill it in place.
 */
#include "overview/monthlisting.h"

#include <algorithm>
#include <cmath>

namespace {

// Digits appended by hand: a month of many years has a hundred thousand lines, and
// QString::arg per field made listing it take half a second.
void appendNumber(QString& text, qint64 value, int width)
{
    // The sign is not counted in the width: -5 at width 2 gives "-05".
    if (value < 0) {
        text += u'-';
        value = -value;
    }
    char digits[24];
    int n = 0;
    // Digits are collected lowest first and read back from the end. The loop body runs at least
    // once so that 0 still gives a digit, and a number longer than the width is written whole.
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0 && n < 24);
    for (int i = n; i < width; ++i)
        text += u'0';
    while (n > 0)
        text += QLatin1Char(digits[--n]);
}

const QString noClock = QStringLiteral("--:--");

// Seconds are cut off, not rounded: 29100 and 29159 both give "08:05".
void appendClock(QString& text, int secondsOfDay)
{
    appendNumber(text, secondsOfDay / 3600, 2);
    text += u':';
    appendNumber(text, secondsOfDay / 60 % 60, 2);
}

// An unreadable value gets a placeholder as wide as "hh:mm", so the columns after it stay aligned.
void appendClock(QString& text, Datum value)
{
    if (!MonthListing::readable(value)) {
        text += noClock;
        return;
    }
    appendClock(text, value.secondsOfDay());
}

void appendSignedClock(QString& text, Datum duration)
{
    if (!MonthListing::readable(duration)) {
        text += noClock;
        return;
    }
    if (MonthListing::signedMinutesOfDay(duration) < 0)
        text += u'-';
    appendClock(text, duration.secondsOfDay());
}

void appendRecordLine(QString& text, const AttendanceRecord& record, QStringView lineEnd)
{
    static const QString bar = QStringLiteral("  |  ");
    // A negative number is listed as 0000. The explicit qint64 gives std::max one type for both
    // arguments.
    appendNumber(text, std::max<qint64>(record.ID, 0), 4);
    text += bar;
    if (MonthListing::readable(record.polDat)) {
        const QDate date = record.polDat.date();
        appendNumber(text, date.day(), 2);
        text += u'.';
        appendNumber(text, date.month(), 2);
        text += u'.';
        appendNumber(text, date.year(), 4);
    } else {
        text += QStringLiteral("--.--.----");
    }
    text += bar;
    text += record.polDen;
    text += QStringLiteral("  |  Př: ");
    appendClock(text, record.polPCas);
    text += QStringLiteral("  |  Od: ");
    appendClock(text, record.polOCas);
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
    for (const AttendanceRecord& record : records)
        listing.add(record);
    return listing;
}

void MonthListing::appendLine(QString& text, const AttendanceRecord& record, QStringView lineEnd)
{
    appendRecordLine(text, record, lineEnd);
}

QString MonthListing::lines(const QList<AttendanceRecord>& records, qsizetype from, qsizetype to,
                            QStringView lineEnd)
{
    QString text;
    // About 90 characters a line is an estimate, not a limit; a longer text only makes the string
    // grow. The range must lie within the records, since the loop does not check it.
    text.reserve((to - from) * (90 + lineEnd.size()));
    for (qsizetype i = from; i < to; ++i)
        appendRecordLine(text, records[i], lineEnd);
    return text;
}

QString MonthListing::line(const AttendanceRecord& record)
{
    QString text;
    appendRecordLine(text, record, u"\r\n");
    return text;
}

QString MonthListing::signedClockText(Datum duration)
{
    const QString text = duration.toHourMinuteText();
    return signedMinutesOfDay(duration) < 0 ? u'-' + text : text;
}
