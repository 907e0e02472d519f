#include "db/attendancedatabase.h"

DatabaseStatus
AttendanceDatabase::eachInMonth(const QString& polMes, qsizetype limit,
                                const std::function<bool(const AttendanceRecord&)>& take)
{
    const DatabaseResult<QList<AttendanceRecord>> month = selectMonth(polMes);
    const qsizetype count = limit < 0 ? month.value.size() : std::min(limit, month.value.size());
    for (qsizetype i = 0; i < count; ++i)
        if (!take(month.value.at(i)))
            break;
    return month;
}

DatabaseStatus
AttendanceDatabase::eachValueInMonth(const QString& polMes,
                                     const std::function<void(const AttendanceRecord&)>& take)
{
    return eachInMonth(polMes, -1, [&take](const AttendanceRecord& record) {
        take(record);
        return true;
    });
}
