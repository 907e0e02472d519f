#include "overview/monthlisting.h"

MonthListing MonthListing::of(const QList<AttendanceRecord>& records)
{
    MonthListing listing;
    qsizetype size = 0;
    for (const AttendanceRecord& record : records)
        size += 100 + record.polDen.size();
    listing.text.reserve(size);
    for (const AttendanceRecord& record : records) {
        listing.text += line(record);
        listing.workedMinutes += signedMinutesOfDay(record.polDpd);
        listing.overtimeMinutes += signedMinutesOfDay(record.polPre);
    }
    return listing;
}

QString MonthListing::line(const AttendanceRecord& record)
{
    return QStringLiteral("%1  |  %2  |  %3  |  Př: %4  |  Od: %5  |  DPD: %6  |  Přes: %7\r\n")
        .arg(record.ID, 4, 10, QLatin1Char('0'))
        .arg(record.polDat.toDateText(), record.polDen, record.polPCas.toHourMinuteText(),
             record.polOCas.toHourMinuteText(), signedClockText(record.polDpd),
             signedClockText(record.polPre));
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
