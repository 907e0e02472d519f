#include "db/monthselection.h"

#include "common/names.h"
#include "db/recordcolumns.h"

int MonthSelection::month() const
{
    for (int month = 1; month <= 12; ++month)
        if (label == NazvyMesicu(month))
            return month;
    return 0;
}

QString MonthSelection::condition() const
{
    const QString labelColumn = RecordColumns::nameOf(&AttendanceRecord::polMes);
    if (!year)
        return labelColumn + QStringLiteral(" = ?");
    const QString dateColumn = RecordColumns::nameOf(&AttendanceRecord::polDat);
    return QStringLiteral("%1 = ? AND %2 >= ? AND %2 < ?").arg(labelColumn, dateColumn);
}

QVariantList MonthSelection::values() const
{
    if (!year)
        return {label};
    return {label, firstDayOf(*year), firstDayOf(*year + 1)};
}

qint64 MonthSelection::firstDayOf(int year)
{
    return Datum::zeroDate().daysTo(QDate(year, 1, 1));
}
