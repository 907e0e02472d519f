#pragma once

#include "db/attendancedatabase.h"
#include "db/databaseresult.h"

#include <QString>

// What the user reads when the attendance records fail: what could not be done, in which file
// or on which server, and the database's own reason at the end.
namespace DatabaseFailure {

enum class Action
{
    Read,
    Write,
    Remove
};

QString text(Action action, const AttendanceDatabase& database, const DatabaseStatus& status);

} // namespace DatabaseFailure
