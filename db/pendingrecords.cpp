/*
 * Stores each departure as a JSON line built from the columns in RecordColumns, so writing and
 * reading share one list of fields. A line is readable only when the value of every column is
 * accepted, and WaitingLines gets that test both for loading and for appending. The lines it hands
 * back are decoded again and go to the database as one list.
 */
#include "db/pendingrecords.h"

#include "db/attendancedatabase.h"
#include "db/recordcolumns.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

QByteArray encoded(const AttendanceRecord& r)
{
    QJsonObject line;
    for (const RecordColumns::Column& column : RecordColumns::values)
        line.insert(RecordColumns::name(column),
                    QJsonValue::fromVariant(RecordColumns::value(r, column)));
    return QJsonDocument(line).toJson(QJsonDocument::Compact);
}

std::optional<AttendanceRecord> decoded(const QByteArray& text)
{
    const QJsonObject line = QJsonDocument::fromJson(text).object();
    AttendanceRecord r;
    // Text that is not a JSON object has become an empty one by now, so its columns arrive as
    // invalid variants and setStrictValue() decides on them.
    for (const RecordColumns::Column& column : RecordColumns::values)
        if (!RecordColumns::setStrictValue(r, column,
                                           line.value(RecordColumns::name(column)).toVariant()))
            return std::nullopt;
    return r;
}

bool readable(const QByteArray& line)
{
    return decoded(line).has_value();
}

QList<AttendanceRecord> recordsOf(const QList<QByteArray>& lines)
{
    QList<AttendanceRecord> records;
    for (const QByteArray& line : lines)
        if (const auto record = decoded(line))
            records.append(*record);
    return records;
}

} // namespace

PendingRecords::PendingRecords(QString filePath, QString fallbackPath, QStringList earlierPaths)
    : m_lines(std::move(filePath), std::move(fallbackPath), std::move(earlierPaths))
{
}

bool PendingRecords::keep(const AttendanceRecord& record, QString* where) const
{
    return m_lines.keep(encoded(record), where);
}

QList<AttendanceRecord> PendingRecords::load(const QString& path, int* unreadable)
{
    return recordsOf(WaitingLines::load(path, readable, unreadable));
}

int PendingRecords::appendWaiting(AttendanceDatabase& database) const
{
    // skipPresent goes through untouched: WaitingLines decides for each call whether rows already
    // stored are to be left out.
    return m_lines.appendWaiting(
        [&database](const QList<QByteArray>& lines, bool skipPresent) {
            return database.appendAll(recordsOf(lines), skipPresent);
        },
        database.lateWrites(), readable);
}
