/*
 * Turns a month and an optional year into an SQL condition and the values for its placeholders,
 * listed in the same order.
 */
#include "db/monthselection.h"

#include "common/names.h"
#include "db/recordcolumns.h"

QString MonthSelection::storedLabel() const
{
    return NazvyMesicu(month);
}

QString MonthSelection::condition() const
{
    // A month of none has no label that a record could carry.
    if (!namesMonth())
        return QStringLiteral("0 = 1");
    const QString labelColumn = RecordColumns::nameOf(&AttendanceRecord::polMes);
    if (!year)
        return labelColumn + QStringLiteral(" = ?");
    const QString dateColumn = RecordColumns::nameOf(&AttendanceRecord::polDat);
    return QStringLiteral("%1 = ? AND %2 >= ? AND %2 < ?").arg(labelColumn, dateColumn);
}

QVariantList MonthSelection::values() const
{
    if (!namesMonth())
        return {};
    if (!year)
        return {storedLabel()};
    // The range is half-open, from 1 January up to but not including the next 1 January, so 31
    // December counts even with a time of day.
    return {storedLabel(), firstDayOf(*year), firstDayOf(*year + 1)};
}

qint64 MonthSelection::firstDayOf(int year)
{
    return Datum::zeroDate().daysTo(QDate(year, 1, 1));
}
