#include "db/pendingrecords.h"

#include "common/platform.h"

QString PendingRecords::filePath()
{
    return Platform::instance().programFolder() + QStringLiteral("/pd.mdb.pending");
}

bool PendingRecords::keep(const AttendanceRecord&)
{
    return false;
}

int PendingRecords::appendWaiting()
{
    return 0;
}
