#include "overview/monthreading.h"

#include "db/attendancedatabase.h"

#include <algorithm>
#include <utility>

void MonthReading::read(AttendanceDatabase& database, const QString& month,
                        const std::function<void(MonthReading&&)>& deliver,
                        const std::function<bool()>& canceled, qsizetype atOnce, qsizetype perPart)
{
    DatabaseResult<QList<AttendanceRecord>> selected = database.selectMonth(month);
    const QList<AttendanceRecord> records = std::move(selected.value);
    const qsizetype count = selected.ok() ? records.size() : 0;
    MonthReading first;
    first.status = selected;
    if (selected.ok()) {
        first.totals = MonthListing::totalsOf(records);
        first.lines = MonthListing::lines(records, 0, std::min(count, atOnce), u"\n");
        first.more = count > atOnce;
    }
    deliver(std::move(first));
    for (qsizetype from = atOnce; from < count; from += perPart) {
        if (canceled && canceled())
            return;
        MonthReading part;
        part.lines = MonthListing::lines(records, from, std::min(count, from + perPart), u"\n");
        part.more = from + perPart < count;
        deliver(std::move(part));
    }
}
