#pragma once

#include "db/databaseresult.h"
#include "db/monthselection.h"
#include "overview/listedline.h"
#include "overview/monthfigures.h"

#include <QString>
#include <functional>

class AttendanceDatabase;

// One part of a month read for the listing. The first part has the outcome, the totals and
// the first lines; each later part has the next lines.
struct MonthReading
{
    DatabaseStatus status; // a later part's failure: the lines before it stand, no more come
    MonthSums totals;
    // The totals are to be shown: always in the first part, and in the last when the month
    // changed while it was read, so that they stay what the lines add up to.
    bool hasTotals = false;
    // The lines start the listing anew: the first part, or a later one when the month changed
    // between the first lines and the rest.
    bool fresh = false;
    QString lines; // each line ending with lineEnd()
    // What each of the lines shows, in their order.
    QList<ListedLine> listed;
    bool more = false; // later parts follow
    // The month's figures, in the part that ends the reading (with the rules it was given).
    std::optional<MonthFigures> figures;
    // The running balance, in the last part: nothing without a start, or on failure.
    std::optional<RunningBalance> running;
    DatabaseStatus runningStatus;

    // Lines in the first part: a screenful and far more, quickly.
    static constexpr qsizetype linesAtOnce = 500;
    // Lines in each later part, some 10 ms of work for the text box.
    static constexpr qsizetype linesPerPart = 4000;
    // Lines in one paragraph of the listing's text. A text box stores each paragraph at some
    // 2 µs, longer than a record takes to read: the lines of a paragraph are parted by line
    // separators, which a copy of the text and a screen reader take as line breaks.
    static constexpr qsizetype linesPerParagraph = 16;
    // What ends the line of this index (from 0) in the listing: a line separator, or "\n"
    // after each paragraph's last line.
    static QChar lineEnd(qsizetype index)
    {
        return (index + 1) % linesPerParagraph == 0 ? QChar(u'\n') : QChar(QChar::LineSeparator);
    }

    // Reads the month from the database and hands each part to deliver as soon as it is
    // made; the month's breaks and absences are lines of their own after their day's records, in
    // this order. Nothing but the
    // arguments is touched, so it may run on any thread; it stops after the part that canceled()
    // first answers true to.
    //
    // Three readings go side by side: the totals from the values alone, the first lines by a
    // limited reading, and the whole month in order, whose lines follow the first ones and
    // which checks both, so the first part does not wait for the month's every line and no
    // record is kept once its line is made.
    static void read(AttendanceDatabase& database, const MonthSelection& month,
                     const std::function<void(MonthReading&&)>& deliver,
                     const std::function<bool()>& canceled = {}, qsizetype atOnce = linesAtOnce,
                     qsizetype perPart = linesPerPart, const MonthRules& rules = {});

    // An absence's line: "N0003  |  05.03.2026  |  Čt  |  Dovolená 8:00", its note after it.
    static QString absenceLine(const Absence& absence);
    // "N0003": an absence's number as its line shows it.
    static QString absenceNumber(qint64 id);
    // A break's line: "P0012  |  05.03.2026  |  Čt  |  Přestávka 12:05–12:50 (0:45) Pryč".
    static QString breakLine(const WorkBreak& workBreak);
    // "P0012": a break's number as its line shows it.
    static QString breakNumber(qint64 id);
};
