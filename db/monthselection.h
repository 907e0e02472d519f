#pragma once

#include "common/datum.h"

#include <QString>
#include <QVariantList>
#include <optional>

// A month of one year, or of every year. The records carry their month as a label
// ("03 Březen", the field polMes), which is made here for the query alone; the record's date
// gives the year.
struct MonthSelection
{
    int month = 0;           // 1-12; 0 names no month and selects nothing
    std::optional<int> year; // nothing: the month of every year

    MonthSelection() = default;
    explicit MonthSelection(int month, std::optional<int> year = std::nullopt)
        : month(month), year(year)
    {
    }

    // Whether it names a month of 1 to 12.
    bool namesMonth() const { return month >= 1 && month <= 12; }
    // The label its records carry, for the query; empty for no month.
    QString storedLabel() const;
    // "polMes = ?", with "AND polDat >= ? AND polDat < ?" for one year; values() go with it.
    QString condition() const;
    QVariantList values() const;
    // The first day of the year and of the next one, in days since 30.12.1899.
    static qint64 firstDayOf(int year);

    friend bool operator==(const MonthSelection&, const MonthSelection&) = default;
};
