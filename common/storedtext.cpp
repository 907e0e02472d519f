#include "common/storedtext.h"

#include <QRegularExpression>

namespace {

std::optional<Datum> timeFrom(const QRegularExpressionMatch& m, int first)
{
    const int h = m.captured(first).toInt();
    const int min = m.captured(first + 1).toInt();
    const int s = m.capturedLength(first + 2) ? m.captured(first + 2).toInt() : 0;
    if (h > 23 || min > 59 || s > 59)
        return std::nullopt;
    return Datum::fromTime(h, min, s);
}

int fullYear(const QString& digits, int defaultYear)
{
    if (digits.isEmpty())
        return defaultYear;
    const int y = digits.toInt();
    if (digits.size() > 2)
        return y;
    return y < 30 ? 2000 + y : 1900 + y; // the usual two-digit window
}

} // namespace

namespace StoredText {

std::optional<Datum> readTime(QStringView text)
{
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?\s*$)"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return timeFrom(m, 1);
}

std::optional<Datum> readDateTime(QStringView text, int defaultYear)
{
    if (auto t = readTime(text))
        return t;
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*(\d{1,2})\.\s?(\d{1,2})\.?(?:\s?(\d{4}|\d{2})(?!\d))?(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$)"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int year = fullYear(m.captured(3), defaultYear);
    const QDate date(year, m.captured(2).toInt(), m.captured(1).toInt());
    if (!date.isValid() || year < 100)
        return std::nullopt;
    Datum result = Datum::fromDate(date);
    if (m.capturedLength(4)) {
        const auto t = timeFrom(m, 4);
        if (!t)
            return std::nullopt;
        result = result + *t;
    }
    return result;
}

std::optional<Datum> readStoredDateTime(QStringView text)
{
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*\d{1,2}\.\d{1,2}\.\d{4}(?:\s+\d{1,2}:\d{2}(?::\d{2})?)?\s*$)"));
    if (!re.match(text).hasMatch())
        return std::nullopt;
    return readDateTime(text);
}

std::optional<Datum> readArrival(QStringView text, Datum day)
{
    auto arrival = readStoredDateTime(text);
    if (!arrival)
        arrival = readTime(text);
    if (arrival && arrival->date() == Datum::zeroDate())
        return day.datePart() + *arrival;
    return arrival;
}

} // namespace StoredText
