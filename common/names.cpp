/*
 * Turns month and weekday numbers into Czech labels, and month labels back into numbers by
 * comparing with the same table.
 */
#include "common/names.h"

#include <array>

QString NazvyMesicu(int month)
{
    // The empty entry at 0 lets the month number serve as the index.
    static const std::array<const char*, 13> labels = {
        "",          "01 Leden",    "02 Únor",     "03 Březen", "04 Duben",
        "05 Květen", "06 Červen",   "07 Červenec", "08 Srpen",  "09 Září",
        "10 Říjen",  "11 Listopad", "12 Prosinec"};
    return month >= 1 && month <= 12 ? QString::fromUtf8(labels[month]) : QString();
}

int monthOfLabel(QStringView text)
{
    // Starts at 1, so an empty text matches no label and gives 0.
    for (int month = 1; month <= 12; ++month)
        if (text == NazvyMesicu(month))
            return month;
    return 0;
}

QString weekdayAbbreviation(int weekday)
{
    static const std::array<const char*, 7> texts = {"Ne", "Po", "Út", "St", "Čt", "Pá", "So"};
    return weekday >= 1 && weekday <= 7 ? QString::fromUtf8(texts[weekday - 1]) : QString();
}
