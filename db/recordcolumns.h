#pragma once

#include "db/attendancerecord.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

// The columns of tabPd, named once: the statements, the waiting records' fields and the check
// of a copied file are all built from this table.
namespace RecordColumns {

inline constexpr auto table = "tabPd";

struct Column
{
    const char* name;
    bool text; // TEXT, else REAL (days since 30.12.1899)
    QString AttendanceRecord::*textField;
    Datum AttendanceRecord::*datumField;
};

// The seven columns of a record's values, in the order they are written; ID comes before them.
inline const std::array<Column, 7> values{{
    {"polMes", true, &AttendanceRecord::polMes, nullptr},
    {"polDat", false, nullptr, &AttendanceRecord::polDat},
    {"polDen", true, &AttendanceRecord::polDen, nullptr},
    {"polPCas", false, nullptr, &AttendanceRecord::polPCas},
    {"polOCas", false, nullptr, &AttendanceRecord::polOCas},
    {"polDpd", false, nullptr, &AttendanceRecord::polDpd},
    {"polPre", false, nullptr, &AttendanceRecord::polPre},
}};

inline QString name(const Column& column)
{
    return QLatin1String(column.name);
}

// The column that holds a field of the record.
QString nameOf(QString AttendanceRecord::*field);
QString nameOf(Datum AttendanceRecord::*field);

// One `pattern` per column from `from` on, joined: "%1 = ?" gives "polMes = ?, ...", and a
// pattern without "%1" ("?") is repeated as it is.
QString joined(const QString& pattern, const QString& separator, int from = 0);

// ID and the seven columns, for a SELECT.
QString allNames();
QString createStatement();

QVariant value(const AttendanceRecord& record, const Column& column);
// Takes the value as the column's kind, as the database gives it back.
void setValue(AttendanceRecord& record, const Column& column, const QVariant& value);
// False, leaving the record as it was, when the value is not of the column's kind.
bool setStrictValue(AttendanceRecord& record, const Column& column, const QVariant& value);

} // namespace RecordColumns
