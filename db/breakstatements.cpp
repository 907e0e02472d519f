/*
 * Supplies the SQL texts of the breaks' table and the values for their placeholders. Nothing here
 * runs a query: a caller prepares a text and binds the matching list in its order, since the
 * placeholders are positional. Rows are read back by position too, so the column list, the value
 * lists and the row reader must change together.
 */
#include "db/breakstatements.h"

#include <QSqlQuery>

namespace BreakStatements {

namespace {

const QLatin1StringView table(WorkBreak::table);
constexpr QLatin1StringView columns("polDat, polOd, polDo, polDruh");

} // namespace

QString createStatement(bool serverTypes)
{
    // PostgreSQL's REAL has only four bytes: near day 45000 its steps are 1/256 of a day, over
    // five minutes, so times would shift. SQLite's REAL already has eight.
    const QString number = serverTypes ? QStringLiteral("FLOAT8") : QStringLiteral("REAL");
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (ID %2, polDat %3, polOd %3, polDo %3, "
                          "polDruh TEXT)")
        .arg(table,
             serverTypes ? QStringLiteral("BIGSERIAL PRIMARY KEY")
                         : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"),
             number);
}

QString betweenStatement()
{
    return QStringLiteral("SELECT ID, %1 FROM %2 WHERE polDat >= ? AND polDat <= ? "
                          "ORDER BY polDat, polOd, ID")
        .arg(columns, table);
}

QVariantList betweenValues(const QDate& first, const QDate& last)
{
    return {Datum::fromDate(first).days(), Datum::fromDate(last).days()};
}

QString insertStatement()
{
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (?, ?, ?, ?)").arg(table, columns);
}

QVariantList insertValues(const WorkBreak& b)
{
    return {b.polDat.days(), b.polOd.days(), b.polDo.days(), b.polDruh};
}

QString presentStatement()
{
    return QStringLiteral("SELECT COUNT(*) FROM %1 WHERE polDat = ? AND polOd = ? AND polDo = ? "
                          "AND polDruh = ?")
        .arg(table);
}

QString rewriteStatement()
{
    return QStringLiteral(
               "UPDATE %1 SET polDat = ?, polOd = ?, polDo = ?, polDruh = ? WHERE ID = ?")
        .arg(table);
}

QVariantList rewriteValues(const WorkBreak& b)
{
    // The ID fills the fifth placeholder, the one in WHERE.
    return insertValues(b) << b.ID;
}

QString deleteStatement()
{
    return QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(table);
}

WorkBreak fromRow(const QSqlQuery& query)
{
    WorkBreak b;
    // Column 0 is the ID, which the SELECT puts before the shared column list.
    b.ID = query.value(0).toLongLong();
    b.polDat = Datum(query.value(1).toDouble());
    b.polOd = Datum(query.value(2).toDouble());
    b.polDo = Datum(query.value(3).toDouble());
    b.polDruh = query.value(4).toString();
    return b;
}

} // namespace BreakStatements
