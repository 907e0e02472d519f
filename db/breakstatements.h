#pragma once

#include "db/workbreak.h"

#include <QDate>
#include <QString>
#include <QVariantList>

class QSqlQuery;

// The statements of the breaks' table, shared by both engines. The table is made with the
// first break stored; a reading finds none while it is missing.
namespace BreakStatements {

// serverTypes: PostgreSQL's column types, else SQLite's.
QString createStatement(bool serverTypes);
// The breaks of the days from one to another, both included, by start, as values
// betweenValues() gives.
QString betweenStatement();
QVariantList betweenValues(const QDate& first, const QDate& last);
// The four values in the order they are written: polDat, polOd, polDo, polDruh.
QString insertStatement();
QVariantList insertValues(const WorkBreak& workBreak);
// How many rows hold the four values of insertValues().
QString presentStatement();
// The four values of the break with its ID, the ID last.
QString rewriteStatement();
QVariantList rewriteValues(const WorkBreak& workBreak);
QString deleteStatement();
WorkBreak fromRow(const QSqlQuery& query);

} // namespace BreakStatements
