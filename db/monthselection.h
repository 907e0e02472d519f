#pragma once

#include "common/datum.h"

#include <QString>
#include <QVariantList>
#include <optional>

// The records of one month label ("03 Březen"), of one year or of every year: a label names a
// month of no year, the record's date gives the year.
struct MonthSelection
{
    QString label;
    std::optional<int> year; // nothing: the label's records of every year

    // Every year, as the label alone always selected.
    MonthSelection(QString label = {}, std::optional<int> year = std::nullopt)
        : label(std::move(label)), year(year)
    {
    }

    // The month 1-12 the label names, 0 for a label of none.
    int month() const;
    // "polMes = ?", with "AND polDat >= ? AND polDat < ?" for one year; values() go with it.
    QString condition() const;
    QVariantList values() const;
    // The first day of the year and of the next one, in days since 30.12.1899.
    static qint64 firstDayOf(int year);

    friend bool operator==(const MonthSelection&, const MonthSelection&) = default;
};
