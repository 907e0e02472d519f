#pragma once

#include "common/datum.h"

#include <QString>
#include <QStringList>

// One day of absence (a vacation day, a sick day, hours at the doctor's): kept in a table of
// its own beside tabPd, so that tabPd stays as older copies of the program read it.
struct Absence
{
    qint64 ID = 0;         // assigned by the database
    QString polMes;        // the label of the day's month, as a record's
    Datum polDat;          // the day, time of day 00:00
    QString polDruh;       // one of kinds()
    Datum polHod;          // the hours it counts, as a duration
    bool wholeDay = false; // the day's working time rather than hours typed
    QString polPoz;        // the note, may be empty

    // "Dovolená", "Nemoc", "Lékař", "Náhradní volno", "Jiná", in the order the window lists them.
    static const QStringList& kinds();
    static constexpr auto table = "tabNep";
};
