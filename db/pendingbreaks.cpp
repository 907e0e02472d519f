/*
 * Encodes each break as one compact JSON object and hands that line to WaitingLines, which does
 * the file work. Reading runs the other way: decoded() checks a line and rebuilds the break, and
 * the same check, as readable(), tells WaitingLines which lines can be used. On appending, the
 * lines pass through decoded() again on their way to the database, and the IDs it returns become a
 * count.
 */
#include "db/pendingbreaks.h"

#include "db/attendancedatabase.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace {

constexpr QLatin1StringView dayName("polDat");
constexpr QLatin1StringView fromName("polOd");
constexpr QLatin1StringView toName("polDo");
constexpr QLatin1StringView kindName("polDruh");

// The ID is left out, so a break that has gained one since still encodes to the same bytes, which
// is what drop() passes on.
QByteArray encoded(const WorkBreak& b)
{
    const QJsonObject line{{dayName, b.polDat.days()},
                           {fromName, b.polOd.days()},
                           {toName, b.polDo.days()},
                           {kindName, b.polDruh}};
    return QJsonDocument(line).toJson(QJsonDocument::Compact);
}

std::optional<WorkBreak> decoded(const QByteArray& text)
{
    const QJsonObject line = QJsonDocument::fromJson(text).object();
    for (const QLatin1StringView name : {dayName, fromName, toName})
        if (!line.value(name).isDouble() || !std::isfinite(line.value(name).toDouble()))
            return std::nullopt;
    const QString kind = line.value(kindName).toString();
    if (!WorkBreak::kindOf(kind))
        return std::nullopt;
    WorkBreak b;
    b.polDat = Datum(line.value(dayName).toDouble());
    b.polOd = Datum(line.value(fromName).toDouble());
    b.polDo = Datum(line.value(toName).toDouble());
    b.polDruh = kind;
    return b;
}

bool readable(const QByteArray& line)
{
    return decoded(line).has_value();
}

QList<WorkBreak> breaksOf(const QList<QByteArray>& lines)
{
    QList<WorkBreak> breaks;
    for (const QByteArray& line : lines)
        if (const auto b = decoded(line))
            breaks.append(*b);
    return breaks;
}

} // namespace

PendingBreaks::PendingBreaks(QString filePath, QString fallbackPath, QStringList earlierPaths)
    : m_lines(std::move(filePath), std::move(fallbackPath), std::move(earlierPaths))
{
}

bool PendingBreaks::keep(const WorkBreak& workBreak, QString* where) const
{
    return m_lines.keep(encoded(workBreak), where);
}

bool PendingBreaks::drop(const WorkBreak& workBreak) const
{
    return m_lines.drop(encoded(workBreak));
}

QList<WorkBreak> PendingBreaks::load(const QString& path, int* unreadable)
{
    return breaksOf(WaitingLines::load(path, readable, unreadable));
}

int PendingBreaks::appendWaiting(AttendanceDatabase& database) const
{
    return m_lines.appendWaiting(
        [&database](const QList<QByteArray>& lines, bool skipPresent) {
            const DatabaseResult<QList<qint64>> stored =
                database.appendBreaks(breaksOf(lines), skipPresent);
            DatabaseResult<int> result;
            // Copies only the status part across; the list of IDs is then reduced to its length.
            static_cast<DatabaseStatus&>(result) = stored;
            result.value = int(stored.value.size());
            return result;
        },
        database.lateWrites(), readable);
}
