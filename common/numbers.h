#pragma once

#include <QStringView>
#include <QtGlobal>
#include <optional>

// The number conversions the program's texts go through.
namespace Numbers {

// The number formed by the leading digits: blanks and a sign skipped, "." as the decimal
// point; anything else (or nothing) gives 0.
double leadingNumber(QStringView text);

// A number as a Czech user writes it: optional sign, decimal comma, surrounding blanks.
std::optional<double> readCzechNumber(QStringView text);
inline bool isCzechNumber(QStringView text)
{
    return readCzechNumber(text).has_value();
}

// Conversions to whole numbers send halves to the even neighbour (150.5 -> 150, 151.5 -> 152)
// and refuse values outside the target's range.
double roundHalfEven(double value);
std::optional<qint16> toInteger16(double value);
std::optional<qint32> toInteger32(double value);
std::optional<quint8> toByte(double value);

// Rounding to a number of decimals with halves away from zero (2.345 -> 2.35).
double roundHalfAway(double value, int decimals);

// A stored small number: digits read as 0 to 255.
std::optional<quint8> readSmallNumber(QStringView text);

} // namespace Numbers
