/*
 * Checks the texts typed for one attendance record, computes its length and overtime, and converts
 * between texts and record. refusal() belongs first: it gives the message for the first field that
 * fails, or none. compute() and record() read the texts again and put default values in place of
 * unreadable ones without reporting it. Nothing here stores a record.
 */
#include "overview/recordeditor.h"

#include "common/names.h"
#include "common/overtime.h"
#include "common/storedtext.h"
#include "overview/monthlisting.h"
#include "settings/ownsettings.h"

#include <QRegularExpression>

namespace RecordEditor {

// The pattern checks the shape, QDate the calendar: "5.3.2024" passes, while "31.2.2024" has the
// shape but is no date.
std::optional<QDate> typedDate(QStringView text)
{
    static const QRegularExpression re(QStringLiteral(R"(^(\d{1,2})\.(\d{1,2})\.(\d{4})$)"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// Four digits at most, so the largest value, 9999, fits a qint16. An empty text gives no number.
std::optional<qint16> recordNumber(QStringView text)
{
    // Digits only: a locale-aware number test let "1,5" through and rounded it to 2.
    static const QRegularExpression re(QStringLiteral(R"(^\d{1,4}$)"));
    if (!re.match(text).hasMatch())
        return std::nullopt;
    return qint16(text.toInt());
}

// Sunday gives 7 % 7 + 1 = 1 and Saturday 6 % 7 + 1 = 7.
QString weekdayOf(const QDate& day)
{
    // Qt counts from Monday = 1, the records from Sunday = 1.
    return weekdayAbbreviation(day.dayOfWeek() % 7 + 1);
}

namespace {

// "Út", "út" and "ut" are one weekday: typed without the accent on a keyboard that lacks it.
QString folded(QStringView text)
{
    // Form D splits "ú" into "u" and a combining accent, and the accent is then left out.
    QString plain;
    for (const QChar c : text.trimmed().toString().normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            plain += c.toLower();
    return plain;
}

} // namespace

std::optional<QString> refusal(QStringView date, QStringView weekday, QStringView arrival,
                               QStringView departure)
{
    const auto day = typedDate(date);
    if (!day)
        return QStringLiteral("Datum: zadejte den ve tvaru dd.mm.rrrr");
    const QString own = weekdayOf(*day);
    // The weekday is optional, but one that is typed has to match the date.
    if (!weekday.trimmed().isEmpty() && folded(weekday) != folded(own))
        return QStringLiteral("Den: %1 je %2; zadejte %2, nebo pole nechte prázdné")
            .arg(day->toString(u"dd.MM.yyyy"), own);
    // Times only in Př and Od: a date such as "5.3." would read as a moment at midnight.
    const auto from = StoredText::readTime(arrival);
    if (!from)
        return QStringLiteral("Př: zadejte příchod ve tvaru hh:mm");
    const auto to = StoredText::readTime(departure);
    if (!to)
        return QStringLiteral("Od: zadejte odchod ve tvaru hh:mm");
    // Only equal times are refused. A departure before the arrival passes, as compute() takes it
    // for the next day.
    if (from->wholeMinutes() == to->wholeMinutes())
        return QStringLiteral("Od: odchod je stejný jako příchod, záznam by trval 0:00; zadejte "
                              "odchod ve tvaru hh:mm");
    return std::nullopt;
}

// Gives the questions to confirm before saving; an empty list means none. Exactly 12 hours asks
// nothing, 12:01 does.
QStringList questions(Datum length, const QList<Absence>& dayAbsences)
{
    QStringList asked;
    if (length.wholeMinutes() > 12 * 60)
        asked << QStringLiteral("Záznam je delší než 12 hodin. Uložit?");
    for (const Absence& absence : dayAbsences) {
        if (absence.wholeDay) {
            asked << QStringLiteral("Na den %1 je zapsána nepřítomnost na celý den (%2). Uložit?")
                         .arg(absence.polDat.toDateText(), absence.polDruh);
            // One question is enough, however many whole-day absences the day has.
            break;
        }
    }
    return asked;
}

// From 22:00 to 6:00 a day is added to the departure: 6:00 + 24:00 - 22:00 = 8:00.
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

// Takes length and overtime from `computed`, which must come from the same two times. The ID is
// not set here.
AttendanceRecord record(QStringView date, QStringView arrival, QStringView departure,
                        const Computed& computed)
{
    AttendanceRecord r;
    const QDate day = typedDate(date).value_or(Datum::zeroDate());
    r.polMes = NazvyMesicu(day.month());
    r.polDat = Datum::fromDate(day);
    r.polDen = weekdayOf(day);
    r.polPCas = StoredText::readTime(arrival).value_or(Datum());
    r.polOCas = StoredText::readTime(departure).value_or(Datum());
    r.polDpd = computed.length;
    r.polPre = computed.overtime;
    return r;
}

QStringList boxTexts(const AttendanceRecord& r)
{
    // The number is padded with zeros to four places: 7 becomes "0007".
    return {QStringLiteral("%1").arg(r.ID, 4, 10, QLatin1Char('0')),
            r.polDat.toDateText(),
            r.polDen,
            r.polPCas.toHourMinuteText(),
            r.polOCas.toHourMinuteText(),
            MonthListing::signedClockText(r.polDpd),
            MonthListing::signedClockText(r.polPre)};
}

} // namespace RecordEditor
