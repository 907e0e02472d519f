#pragma once

#include "db/databaseresult.h"

#include <QString>

// What the user reads when the attendance file fails: what could not be done, to which file,
// and the database's own reason at the end.
namespace DatabaseFailure {

enum class Action
{
    Read,
    Write,
    Remove
};

QString text(Action action, const QString& databasePath, const DatabaseStatus& status);

} // namespace DatabaseFailure
