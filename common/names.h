#pragma once

#include <QString>
#include <QStringView>

// "01 Leden" ... "12 Prosinec" for 1 to 12; the empty text otherwise.
QString NazvyMesicu(int month);
// The month 1 to 12 whose label the text is, exactly as NazvyMesicu writes it; 0 for none.
int monthOfLabel(QStringView text);
// "Ne", "Po", ... "So" for the weekday number 1 (Sunday) to 7 (Saturday).
QString weekdayAbbreviation(int weekday);
