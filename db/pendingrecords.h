#pragma once

#include "db/attendancerecord.h"

#include <QString>

// Departures that could not be appended wait in a file beside the database until a start-up
// can write them.
class PendingRecords
{
public:
    static QString filePath();
    // False when even the pending file cannot be written.
    static bool keep(const AttendanceRecord& record);
    // Appends every waiting record once, in order; the number appended.
    static int appendWaiting();
};
