#pragma once

#include "db/databaseresult.h"
#include "overview/monthlisting.h"

#include <QString>
#include <functional>

class AttendanceDatabase;

// One part of a month read for the listing. The first part has the outcome, the totals and
// the first lines; each later part has the next lines.
struct MonthReading
{
    DatabaseStatus status;
    MonthListing totals;
    QString lines;     // each line ending with "\n"
    bool more = false; // later parts follow

    // Lines in the first part: a screenful and far more, quickly.
    static constexpr qsizetype linesAtOnce = 2000;
    // Lines in each later part, some 20 ms of work for the text box.
    static constexpr qsizetype linesPerPart = 8000;

    // Reads the month label from the database and hands each part to deliver as soon as it
    // is made. Nothing but the arguments is touched, so it may run on any thread; it stops
    // after the part that canceled() first answers true to.
    static void read(AttendanceDatabase& database, const QString& month,
                     const std::function<void(MonthReading&&)>& deliver,
                     const std::function<bool()>& canceled = {}, qsizetype atOnce = linesAtOnce,
                     qsizetype perPart = linesPerPart);
};
