#include "common/storedtext.h"

#include "common/textscanner.h"

namespace {

// "h:m" or "h:m:s", each part one or two digits, the minutes and seconds as many as the form
// asks: the digits as they were written.
struct ClockParts
{
    QStringView hour, minute, second;
};

std::optional<ClockParts> clockParts(TextScanner& scanner, qsizetype partLeast)
{
    TextScanner s(scanner);
    ClockParts parts;
    parts.hour = s.digits(1, 2);
    if (parts.hour.isEmpty() || !s.take(u':'))
        return std::nullopt;
    parts.minute = s.digits(partLeast, 2);
    if (parts.minute.isEmpty())
        return std::nullopt;
    TextScanner seconds(s);
    if (seconds.take(u':')) {
        parts.second = seconds.digits(partLeast, 2);
        if (!parts.second.isEmpty())
            s = seconds;
    }
    scanner = s;
    return parts;
}

std::optional<Datum> timeFrom(const ClockParts& parts)
{
    const int h = parts.hour.toInt();
    const int min = parts.minute.toInt();
    const int s = parts.second.isEmpty() ? 0 : parts.second.toInt();
    if (h > 23 || min > 59 || s > 59)
        return std::nullopt;
    return Datum::fromTime(h, min, s);
}

int fullYear(QStringView digits, int defaultYear)
{
    if (digits.isEmpty())
        return defaultYear;
    const int y = digits.toInt();
    if (digits.size() > 2)
        return y;
    return y < 30 ? 2000 + y : 1900 + y; // the usual two-digit window
}

// The end of a date: blanks and a time, or blanks alone. Nothing when the text goes on.
struct Tail
{
    bool matched = false;
    std::optional<ClockParts> time;
};

Tail dateTail(const TextScanner& scanner, qsizetype partLeast)
{
    TextScanner s(scanner);
    if (s.skipBlanks()) {
        if (const auto time = clockParts(s, partLeast); time && s.onlyBlanksLeft())
            return {true, time};
    }
    return {scanner.onlyBlanksLeft(), std::nullopt};
}

// A year of four digits or of two, not followed by another digit, after at most one blank.
std::optional<QStringView> year(TextScanner& scanner)
{
    for (const qsizetype length : {4, 2}) {
        TextScanner s(scanner);
        s.takeBlank();
        const QStringView digits = s.digits(length, length);
        if (!digits.isEmpty() && !s.atDigit()) {
            scanner = s;
            return digits;
        }
    }
    return std::nullopt;
}

} // namespace

namespace StoredText {

std::optional<Datum> readTime(QStringView text)
{
    TextScanner s(text);
    s.skipBlanks();
    const auto parts = clockParts(s, 1);
    if (!parts || !s.onlyBlanksLeft())
        return std::nullopt;
    return timeFrom(*parts);
}

std::optional<Datum> readDateTime(QStringView text, int defaultYear)
{
    if (auto t = readTime(text))
        return t;
    TextScanner start(text);
    start.skipBlanks();
    const QStringView day = start.digits(1, 2);
    if (day.isEmpty() || !start.take(u'.'))
        return std::nullopt;
    start.takeBlank();

    // The first reading that fits decides, in this order: the longer month first, a year
    // where one can be read, then the time or the end.
    QStringView month, yearDigits;
    Tail tail;
    for (const qsizetype length : {2, 1}) {
        TextScanner s(start);
        month = s.digits(length, length);
        if (month.isEmpty())
            continue;
        s.take(u'.');
        TextScanner withYear(s);
        if (const auto digits = year(withYear)) {
            tail = dateTail(withYear, 1);
            if (tail.matched) {
                yearDigits = *digits;
                break;
            }
        }
        tail = dateTail(s, 1);
        if (tail.matched)
            break;
    }
    if (!tail.matched)
        return std::nullopt;

    const int y = fullYear(yearDigits, defaultYear);
    const QDate date(y, month.toInt(), day.toInt());
    if (!date.isValid() || y < 100)
        return std::nullopt;
    Datum result = Datum::fromDate(date);
    if (tail.time) {
        const auto t = timeFrom(*tail.time);
        if (!t)
            return std::nullopt;
        result = result + *t;
    }
    return result;
}

std::optional<Datum> readStoredDateTime(QStringView text)
{
    // "dd.mm.yyyy", then at most a time with two-digit minutes and seconds.
    TextScanner s(text);
    s.skipBlanks();
    const bool shaped = !s.digits(1, 2).isEmpty() && s.take(u'.') && !s.digits(1, 2).isEmpty() &&
                        s.take(u'.') && !s.digits(4, 4).isEmpty() && !s.atDigit() &&
                        dateTail(s, 2).matched;
    if (!shaped)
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
