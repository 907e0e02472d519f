#pragma once

#include "common/datum.h"

#include <QString>
#include <QStringView>
#include <optional>

// The window's hour and minute variables: a number of minutes split into hours and minutes,
// and an hours text such as 171:05 read back. A negative value keeps its sign on the hours.
class HoursConversion
{
public:
    // Sets ZbytekHodF1 and ZbytekMinF2 from a number of minutes (fractional or negative).
    void PrevedDblNaHodiny(double CelekDbl);

    // The hours text of what PrevedDblNaHodiny last split: "-" when negative, whole hours
    // without leading zeros, ":", two-digit minutes.
    QString hoursText() const;

    // The hours text of a number of minutes in one step.
    static QString hoursText(double minutes);
    // A total such as "171:05" or "-0:30" in minutes; nothing unless it is exactly an
    // optional "-", hour digits, ":" and two minute digits below 60.
    static std::optional<qint64> readHoursText(QStringView text);

    double ZbytekHodF1 = 0;
    double ZbytekMinF2 = 0;

private:
    bool m_negative = false;
};
