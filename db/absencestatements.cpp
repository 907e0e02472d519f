/*
 * Builds the SQL texts for the absences' table and converts between an Absence and its row. The
 * texts share one list of columns, and insertValues() and fromRow() follow its order by position,
 * so a change to that list must be made in both and in createStatement().
 */
#include "db/absencestatements.h"

#include <QSqlQuery>

namespace AbsenceStatements {

namespace {

const QString table = QLatin1String(Absence::table);
const QString columns = QStringLiteral("polMes, polDat, polDruh, polHod, polCely, polPoz");

// ID comes first, so the shared columns start at index 1 in fromRow().
QString selectColumns()
{
    return QStringLiteral("SELECT ID, %1 FROM %2 ").arg(columns, table);
}

} // namespace

QString createStatement(bool serverTypes)
{
    // Dates and durations are both stored as a fractional number of days, so polDat and polHod
    // share this type.
    const QString number = serverTypes ? QStringLiteral("FLOAT8") : QStringLiteral("REAL");
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (ID %2, polMes TEXT, polDat %3, "
                          "polDruh TEXT, polHod %3, polCely INTEGER, polPoz TEXT)")
        .arg(table,
             serverTypes ? QStringLiteral("BIGSERIAL PRIMARY KEY")
                         : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"),
             number);
}

QString monthStatement(const MonthSelection& month)
{
    // ID settles the order of absences on the same day.
    return selectColumns() + QStringLiteral("WHERE ") + month.condition() +
           QStringLiteral(" ORDER BY polDat, ID");
}

QString betweenStatement()
{
    return selectColumns() +
           QStringLiteral("WHERE polDat >= ? AND polDat <= ? ORDER BY polDat, ID");
}

QVariantList betweenValues(const QDate& first, const QDate& last)
{
    // Both bounds are midnights. The last day is included because polDat has no time of day; a row
    // at noon of that day would fall outside.
    return {Datum::fromDate(first).days(), Datum::fromDate(last).days()};
}

QString insertStatement()
{
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (?, ?, ?, ?, ?, ?)").arg(table, columns);
}

QVariantList insertValues(const Absence& absence)
{
    // One value for each placeholder of insertStatement(), in the order of columns; the ID is left
    // to the database.
    return {absence.polMes,        absence.polDat.days(),    absence.polDruh,
            absence.polHod.days(), absence.wholeDay ? 1 : 0, absence.polPoz};
}

QString deleteStatement()
{
    return QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(table);
}

Absence fromRow(const QSqlQuery& query)
{
    Absence absence;
    absence.ID = query.value(0).toLongLong();
    absence.polMes = query.value(1).toString();
    absence.polDat = Datum(query.value(2).toDouble());
    absence.polDruh = query.value(3).toString();
    absence.polHod = Datum(query.value(4).toDouble());
    absence.wholeDay = query.value(5).toInt() != 0;
    absence.polPoz = query.value(6).toString();
    return absence;
}

} // namespace AbsenceStatements
