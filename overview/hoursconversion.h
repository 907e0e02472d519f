#pragma once

#include "common/datum.h"

#include <QString>
#include <QStringView>
#include <optional>

// The window's hour and minute variables and the two conversions that fill them: a number of
// minutes split into hours and minutes, and an hours text such as 171:05 split back.
// Negative values keep their sign on both parts, so HodinyA * 60 + MinutyA is the signed
// number of minutes.
class HoursConversion
{
public:
    // Sets ZbytekHodF1 and ZbytekMinF2 from a number of minutes (fractional or negative).
    void PrevedDblNaHodiny(double CelekDbl);
    // Sets HodinyA and MinutyA from an hours text.
    void RoztrhniHodMin(QStringView CelekHodMin);

    // The hours text of what PrevedDblNaHodiny last split: "-" when negative, whole hours
    // without leading zeros, ":", two-digit minutes.
    QString hoursText() const;
    // What RoztrhniHodMin last split, in minutes.
    double minutes() const { return HodinyA * 60 + MinutyA; }

    // The hours text of a number of minutes in one step.
    static QString hoursText(double minutes);
    // A total such as "171:05" or "-0:30" in minutes; nothing unless it is exactly an
    // optional "-", hour digits, ":" and two minute digits below 60.
    static std::optional<qint64> readHoursText(QStringView text);

    double HodinyA = 0;
    double MinutyA = 0;
    double ZbytekHodF1 = 0;
    double ZbytekMinF2 = 0;

private:
    bool m_negative = false;
};
