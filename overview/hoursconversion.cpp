/*
 * Converts minutes to text such as 1:30 by way of hundredths of an hour, and reads such text back
 * into whole minutes.
 */
#include "overview/hoursconversion.h"

#include "common/numbers.h"

#include <QRegularExpression>
#include <cmath>

void HoursConversion::PrevedDblNaHodiny(double CelekDbl)
{
    // Whole hundredths of an hour from the decimal rounding: a binary fraction of 0.58 would
    // read as 57 hundredths and turn 35 minutes into 34.
    const double rounded = Numbers::roundHalfAway(CelekDbl / 60.0, 2);
    const qint64 hundredths = qint64(std::llround(std::fabs(rounded) * 100.0));
    m_negative = rounded < 0 && hundredths != 0;
    const double hours = double(hundredths / 100);
    ZbytekHodF1 = m_negative ? -hours : hours;
    // 35 minutes give 58 hundredths and 34.8 here, which hoursText rounds to 35. The most, 99
    // hundredths, gives 59.4, so 60 never appears.
    ZbytekMinF2 = 60.0 * double(hundredths % 100) / 100.0;
}

QString HoursConversion::hoursText() const
{
    const qint64 minutes = std::llround(ZbytekMinF2);
    // The sign comes from m_negative because -30 minutes have zero hours, which would lose it; the
    // text is -0:30.
    return QStringLiteral("%1%2:%3")
        .arg(m_negative ? QStringLiteral("-") : QString())
        .arg(qint64(std::fabs(ZbytekHodF1)))
        .arg(minutes, 2, 10, QLatin1Char('0'));
}

QString HoursConversion::hoursText(double minutes)
{
    HoursConversion conversion;
    conversion.PrevedDblNaHodiny(minutes);
    return conversion.hoursText();
}

std::optional<qint64> HoursConversion::readHoursText(QStringView text)
{
    // Nine digits of hours at most keep the product below within qint64.
    static const QRegularExpression re(QStringLiteral(R"(^(-?)(\d{1,9}):([0-5]\d)$)"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const qint64 minutes = m.captured(2).toLongLong() * 60 + m.captured(3).toLongLong();
    return m.capturedLength(1) ? -minutes : minutes;
}
