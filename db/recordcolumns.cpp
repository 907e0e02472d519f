/*
 * Builds the SQL text for tabPd and moves values between a record and its columns, both by walking
 * the one column table. The text flag of an entry decides which of its two member pointers is
 * followed; the other is null there.
 */
#include "db/recordcolumns.h"

namespace RecordColumns {

QString joined(const QString& pattern, const QString& separator, int from)
{
    QStringList parts;
    // With from = 1 the first entry, polMes, is left out, as a rewrite and the month listing need;
    // a from at or past the end gives an empty text.
    for (std::size_t i = std::size_t(from); i < values.size(); ++i)
        parts.append(pattern.contains(u"%1") ? pattern.arg(name(values[i])) : pattern);
    return parts.join(separator);
}

QString nameOf(QString AttendanceRecord::*field)
{
    for (const Column& column : values)
        if (column.textField == field)
            return name(column);
    return {};
}

QString nameOf(Datum AttendanceRecord::*field)
{
    for (const Column& column : values)
        if (column.datumField == field)
            return name(column);
    return {};
}

QString allNames()
{
    return QStringLiteral("ID, ") + joined(QStringLiteral("%1"), QStringLiteral(", "));
}

QString createStatement()
{
    QStringList columns{QStringLiteral("ID INTEGER PRIMARY KEY AUTOINCREMENT")};
    for (const Column& column : values)
        columns.append(name(column) +
                       (column.text ? QStringLiteral(" TEXT") : QStringLiteral(" REAL")));
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)")
        .arg(QLatin1String(table), columns.join(QStringLiteral(", ")));
}

QVariant value(const AttendanceRecord& record, const Column& column)
{
    if (column.text)
        return record.*column.textField;
    return (record.*column.datumField).days();
}

void setValue(AttendanceRecord& record, const Column& column, const QVariant& value)
{
    if (column.text)
        record.*column.textField = value.toString();
    else
        record.*column.datumField = Datum(value.toDouble());
}

bool setStrictValue(AttendanceRecord& record, const Column& column, const QVariant& value)
{
    // The type must match exactly, without conversion: the text "5" is refused for a date column,
    // while a whole number 5 passes, since setValue() turns it into a double.
    const bool fits = column.text ? value.typeId() == QMetaType::QString
                                  : value.typeId() == QMetaType::Double ||
                                        value.typeId() == QMetaType::LongLong ||
                                        value.typeId() == QMetaType::Int;
    if (fits)
        setValue(record, column, value);
    return fits;
}

} // namespace RecordColumns
