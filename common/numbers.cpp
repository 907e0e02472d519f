#include "common/numbers.h"

#include "common/textscanner.h"

#include <QString>
#include <cmath>
#include <limits>
#include <string>

namespace Numbers {

namespace {
// No digit run in a number the program reads is longer than a text can be.
constexpr qsizetype max = std::numeric_limits<qsizetype>::max();
} // namespace

double leadingNumber(QStringView text)
{
    // Blanks, a sign, then digits with a decimal point: "12", "1.5", "3.", ".5".
    TextScanner s(text);
    s.skipBlanks();
    const qsizetype start = s.position();
    if (!s.take(u'+'))
        s.take(u'-');
    const bool whole = !s.digits(1, max).isEmpty();
    TextScanner fraction(s);
    if (fraction.take(u'.') && (!fraction.digits(1, max).isEmpty() || whole))
        s = fraction;
    else if (!whole)
        return 0.0;
    return text.sliced(start, s.position() - start).toDouble();
}

std::optional<double> readCzechNumber(QStringView text)
{
    // Blanks, a sign, blanks, then digits with a decimal comma: "12", "1,5", "3,", ",5".
    TextScanner s(text);
    s.skipBlanks();
    const bool negative = s.take(u'-');
    if (!negative)
        s.take(u'+');
    s.skipBlanks();
    const qsizetype start = s.position();
    const bool whole = !s.digits(1, max).isEmpty();
    TextScanner fraction(s);
    if (fraction.take(u',') && (!fraction.digits(1, max).isEmpty() || whole))
        s = fraction;
    else if (!whole)
        return std::nullopt;
    if (!s.onlyBlanksLeft())
        return std::nullopt;
    QString digits = text.sliced(start, s.position() - start).toString().replace(u',', u'.');
    if (digits.startsWith(u'.'))
        digits.prepend(u'0');
    const double value = digits.toDouble();
    return negative ? -value : value;
}

double roundHalfEven(double value)
{
    return std::nearbyint(value); // the default rounding mode is to nearest, ties to even
}

template <typename T> static std::optional<T> toWhole(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double r = roundHalfEven(value);
    if (r < double(std::numeric_limits<T>::min()) || r > double(std::numeric_limits<T>::max()))
        return std::nullopt;
    return T(r);
}

std::optional<qint16> toInteger16(double value)
{
    return toWhole<qint16>(value);
}
std::optional<qint32> toInteger32(double value)
{
    return toWhole<qint32>(value);
}
std::optional<quint8> toByte(double value)
{
    return toWhole<quint8>(value);
}

double roundHalfAway(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    // The decimal text of the value decides the tie, not its binary neighbour.
    const double scaled = std::stod(QString::number(value * scale, 'g', 15).toStdString());
    return std::round(scaled) / scale;
}

std::optional<quint8> readSmallNumber(QStringView text)
{
    const auto number = readCzechNumber(text);
    if (!number)
        return std::nullopt;
    return toByte(*number);
}

} // namespace Numbers
