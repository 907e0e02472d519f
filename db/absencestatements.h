#pragma once

#include "db/absence.h"
#include "db/monthselection.h"

#include <QString>
#include <QVariantList>

class QSqlQuery;

// The statements of the absences' table, shared by both engines. The table is made with the
// first absence stored; a reading finds none while it is missing.
namespace AbsenceStatements {

// serverTypes: PostgreSQL's column types, else SQLite's.
QString createStatement(bool serverTypes);
QString monthStatement(const MonthSelection& month);
// The absences from one day to another, both included, as values betweenValues() gives.
QString betweenStatement();
QVariantList betweenValues(const QDate& first, const QDate& last);
QString insertStatement();
QVariantList insertValues(const Absence& absence);
QString deleteStatement();
Absence fromRow(const QSqlQuery& query);

} // namespace AbsenceStatements
