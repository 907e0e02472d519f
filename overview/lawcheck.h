#pragma once

#include "overview/workfigures.h"

#include <QDate>
#include <QList>
#include <QString>
#include <utility>

// One place where a month breaks a limit of the labour code, found in its work figures.
struct LawFinding
{
    QDate date;
    int paragraph = 0; // of the labour code: 90, 92, 83, 88, 94 or 93
    QString text;      // "odpočinek mezi směnami 9:30, méně než 11:00"
    bool informative = false;

    // "05.03.2026 § 90 odpočinek mezi směnami 9:30, méně než 11:00"
    QString line() const;
    friend bool operator==(const LawFinding&, const LawFinding&) = default;
};

// The limits of the labour code that a month's work is checked against: the rest between
// shifts (§ 90) and in a week (§ 92), the day's work (§ 83), the break (§ 88), night work
// (§ 94), and for information the overtime (§ 93).
namespace LawCheck {

// The days whose work the check of a month reads: the year up to the month for the overtime,
// the month's whole first and last weeks, and the day before it for the rest before its
// first arrival.
std::pair<QDate, QDate> range(int year, int month);
// The findings of the month in date order; `days` may reach beyond it as range() asks.
QList<LawFinding> of(int year, int month, const QList<WorkDay>& days);
// "Kontrola: bez nálezů", "Kontrola: 1 nález", "Kontrola: 3 nálezy", "Kontrola: 5 nálezů".
QString summary(const QList<LawFinding>& findings);

} // namespace LawCheck
