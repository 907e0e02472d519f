/*
 * Composes the SQL shared by the engines and the value lists that go with it. Placeholders are
 * bound by position, so a statement and its list of values must keep the same column order, which
 * both take from RecordColumns::values.
 */
#include "db/recordstatements.h"

#include "db/recordcolumns.h"

#include <QSqlQuery>
#include <QStringList>

namespace RecordStatements {

QString missingText()
{
    return QStringLiteral("Žádný záznam v databázi !");
}

QVariantList fieldValues(const AttendanceRecord& record)
{
    QVariantList values;
    for (const RecordColumns::Column& column : RecordColumns::values)
        values.append(RecordColumns::value(record, column));
    return values;
}

QString fieldsKey(const QVariantList& values)
{
    QStringList parts;
    // Seventeen significant digits tell two different doubles apart, so times that differ in the
    // last bit get different keys.
    for (const QVariant& v : values)
        parts.append(v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17)
                                                     : v.toString());
    // The separator keeps neighbouring fields apart: without it "ab", "c" and "a", "bc" would give
    // the same key.
    return parts.join(QChar(0x1f));
}

QString monthCondition(const MonthSelection& month, bool limited)
{
    return QStringLiteral("WHERE %1 ORDER BY %2, %3, %4, ID%5")
        .arg(month.condition(), RecordColumns::nameOf(&AttendanceRecord::polDat),
             RecordColumns::nameOf(&AttendanceRecord::polPCas),
             RecordColumns::nameOf(&AttendanceRecord::polOCas),
             limited ? QStringLiteral(" LIMIT ?") : QString());
}

QString monthValuesStatement(const MonthSelection& month)
{
    QStringList columns;
    for (const RecordColumns::Column& column : RecordColumns::values)
        if (!column.text)
            columns.append(RecordColumns::name(column));
    return QStringLiteral("SELECT ID, %1 FROM %2 WHERE %3")
        .arg(columns.join(QStringLiteral(", ")), QLatin1String(RecordColumns::table),
             month.condition());
}

void setMonthValues(AttendanceRecord& record, const QSqlQuery& query)
{
    record.ID = query.value(0).toLongLong();
    // Column 0 is the ID; i moves on just for the columns that monthValuesStatement() selected, so
    // both loops must skip the same ones.
    int i = 1;
    for (const RecordColumns::Column& column : RecordColumns::values)
        if (!column.text)
            RecordColumns::setValue(record, column, query.value(i++));
}

QString rewriteStatement()
{
    return QStringLiteral("UPDATE %1 SET %2 WHERE ID = ?")
        .arg(QLatin1String(RecordColumns::table),
             RecordColumns::joined(QStringLiteral("%1 = ?"), QStringLiteral(", "), 1));
}

QVariantList rewriteValues(const AttendanceRecord& record)
{
    // Drops polMes, which rewriteStatement() leaves out as well, and puts the ID last for the
    // WHERE.
    QVariantList values = fieldValues(record).mid(1);
    values.append(record.ID);
    return values;
}

QString deleteStatement()
{
    return QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(QLatin1String(RecordColumns::table));
}

void markMissing(DatabaseStatus& status)
{
    status.code = DatabaseStatus::Missing;
    status.error = missingText();
}

} // namespace RecordStatements
