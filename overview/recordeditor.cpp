#include "overview/recordeditor.h"

#include "common/names.h"
#include "common/overtime.h"
#include "common/storedtext.h"
#include "overview/monthlisting.h"
#include "settings/ownsettings.h"

#include <QRegularExpression>

namespace RecordEditor {

std::optional<QDate> typedDate(QStringView text)
{
    static const QRegularExpression re(QStringLiteral(R"(^(\d{2})\.(\d{2})\.(\d{4})$)"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<qint16> recordNumber(QStringView text)
{
    // Digits only: a locale-aware number test let "1,5" through and rounded it to 2.
    static const QRegularExpression re(QStringLiteral(R"(^\d{1,4}$)"));
    if (!re.match(text).hasMatch())
        return std::nullopt;
    return qint16(text.toInt());
}

bool finishingTestPasses(QStringView date, QStringView arrival, QStringView departure)
{
    // Times only in Př and Od: a date such as "5.3." would read as a moment at midnight.
    return typedDate(date) && StoredText::readTime(arrival) && StoredText::readTime(departure);
}

Computed compute(QStringView arrival, QStringView departure, const SettingsStore& store)
{
    const Datum from = StoredText::readTime(arrival).value_or(Datum());
    const Datum to = StoredText::readTime(departure).value_or(Datum());
    Computed c;
    // A night shift: the departure before the arrival is on the next day, as at departure.
    c.length = to < from ? to + Datum(1.0) - from : to - from;
    c.overtime = overtime(c.length, readTimeSetting(store, Keys::DPD),
                          readTimeSetting(store, Keys::POH), readTimeSetting(store, Keys::POH1));
    c.lengthText = MonthListing::signedClockText(c.length);
    c.overtimeText = MonthListing::signedClockText(c.overtime);
    return c;
}

AttendanceRecord record(QStringView date, const QString& weekday, QStringView arrival,
                        QStringView departure, const Computed& computed)
{
    AttendanceRecord r;
    const QDate day = typedDate(date).value_or(Datum::zeroDate());
    r.polMes = NazvyMesicu(day.month());
    r.polDat = Datum::fromDate(day);
    r.polDen = weekday;
    r.polPCas = StoredText::readTime(arrival).value_or(Datum());
    r.polOCas = StoredText::readTime(departure).value_or(Datum());
    r.polDpd = computed.length;
    r.polPre = computed.overtime;
    return r;
}

QStringList boxTexts(const AttendanceRecord& r)
{
    return {QStringLiteral("%1").arg(r.ID, 4, 10, QLatin1Char('0')),
            r.polDat.toDateText(),
            r.polDen,
            r.polPCas.toHourMinuteText(),
            r.polOCas.toHourMinuteText(),
            MonthListing::signedClockText(r.polDpd),
            MonthListing::signedClockText(r.polPre)};
}

} // namespace RecordEditor
