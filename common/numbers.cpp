#include "common/numbers.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>
#include <string>

namespace Numbers {

double leadingNumber(QStringView text)
{
    static const QRegularExpression re(QStringLiteral(R"(^\s*([+-]?(?:\d+(?:\.\d*)?|\.\d+)))"));
    const auto m = re.match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

std::optional<double> readCzechNumber(QStringView text)
{
    static const QRegularExpression re(QStringLiteral(R"(^\s*([+-]?)\s*(\d+(?:,\d*)?|,\d+)\s*$)"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    QString digits = m.captured(2).replace(u',', u'.');
    if (digits.startsWith(u'.'))
        digits.prepend(u'0');
    const double value = digits.toDouble();
    return m.captured(1) == u"-" ? -value : value;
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
