#pragma once

#include <QString>

// "01 Leden" ... "12 Prosinec" for 1 to 12; the empty text otherwise.
QString NazvyMesicu(int month);
// "Ne", "Po", ... "So" for the weekday number 1 (Sunday) to 7 (Saturday).
QString weekdayAbbreviation(int weekday);
