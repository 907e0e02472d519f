#include "db/pendingrecords.h"

#include "db/attendancedatabase.h"
#include "db/durablefile.h"
#include "db/recordcolumns.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A start-up moves the waiting file to this name before its append and removes it after the
// commit. Finding it means a start-up died on the way, perhaps after its commit.
QString appendingPath(const QString& path)
{
    return path + QStringLiteral(".appending");
}

QByteArray encoded(const AttendanceRecord& r)
{
    QJsonObject line;
    for (const RecordColumns::Column& column : RecordColumns::values)
        line.insert(RecordColumns::name(column),
                    QJsonValue::fromVariant(RecordColumns::value(r, column)));
    return QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<AttendanceRecord> decoded(const QByteArray& text)
{
    const QJsonObject line = QJsonDocument::fromJson(text).object();
    AttendanceRecord r;
    for (const RecordColumns::Column& column : RecordColumns::values)
        if (!RecordColumns::setStrictValue(r, column,
                                           line.value(RecordColumns::name(column)).toVariant()))
            return std::nullopt;
    return r;
}

// Appends the line and waits until it is on the disk.
bool appendDurably(const QString& path, QByteArray line)
{
    // Opened for reading too, to look at the last byte already there.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    struct stat st
    {
    };
    bool good = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (good && st.st_size > 0) {
        // A line cut short by an earlier crash must not swallow this one.
        char last = '\n';
        if (::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n')
            line.prepend('\n');
    }
    good = good && DurableFile::writeAll(fd, line.constData(), line.size()) && ::fsync(fd) == 0;
    good = ::close(fd) == 0 && good;
    if (good && st.st_size == 0)
        DurableFile::syncFolderOf(path);
    return good;
}

bool moveDurably(const QString& from, const QString& to)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return false;
    DurableFile::syncFolderOf(to);
    return true;
}

// The moved-aside file of a waiting file whose records are in: removed, or kept under another
// name for a person to look at when some of its lines could not be read.
void retire(const QString& path, int unreadable)
{
    const QString moved = appendingPath(path);
    // Named by its last write, when the damage was done; no clock is read for it.
    if (unreadable > 0)
        moveDurably(moved, path + QStringLiteral(".damaged-") +
                               QFileInfo(moved).lastModified().toString(u"yyyyMMdd-hhmmss"));
    else if (QFile::remove(moved))
        DurableFile::syncFolderOf(moved);
}

// Only a regular file is ever a waiting file: a folder or a pipe under the name can be
// neither appended to nor removed, and would hold every record back for good.
bool isRegularFile(const QString& path)
{
    struct stat st
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool usableForKeeping(const QString& path)
{
    struct stat st
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &st) != 0 ? errno == ENOENT
                                                                  : S_ISREG(st.st_mode);
}

} // namespace

PendingRecords::PendingRecords(QString filePath, QString fallbackPath, QStringList earlierPaths)
    : m_filePath(std::move(filePath)), m_fallbackPath(std::move(fallbackPath)),
      m_earlierPaths(std::move(earlierPaths))
{
}

bool PendingRecords::keep(const AttendanceRecord& record, QString* where) const
{
    const QByteArray line = encoded(record);
    for (const QString& path : {m_filePath, m_fallbackPath}) {
        if (path == m_fallbackPath)
            QDir().mkpath(QFileInfo(path).absolutePath());
        if (usableForKeeping(path) && appendDurably(path, line)) {
            if (where)
                *where = path;
            return true;
        }
    }
    return false;
}

QList<AttendanceRecord> PendingRecords::load(const QString& path, int* unreadable)
{
    QList<AttendanceRecord> records;
    int bad = 0;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (line.trimmed().isEmpty())
                continue;
            if (const auto record = decoded(line))
                records.append(*record);
            else
                ++bad;
        }
    }
    if (unreadable)
        *unreadable = bad;
    return records;
}

int PendingRecords::appendWaiting(AttendanceDatabase& database) const
{
    const QStringList waiting = QStringList{m_filePath, m_fallbackPath} + m_earlierPaths;
    int appended = 0;

    // Left by a start-up that died during its append: what matches a row went in then.
    for (const QString& path : waiting) {
        const QString leftover = appendingPath(path);
        if (!isRegularFile(leftover))
            continue;
        int unreadable = 0;
        const DatabaseResult<int> result = database.appendAll(load(leftover, &unreadable), true);
        if (!result.ok())
            return appended;
        appended += result.value;
        retire(path, unreadable);
    }

    // Moved aside before the append, so that a death after the commit is recognised above.
    QList<std::pair<QString, int>> moved; // each waiting file with its unreadable lines
    QList<AttendanceRecord> records;
    QList<AttendanceRecord> unmovable; // of earlier files that have to stay where they are
    for (const QString& path : waiting) {
        if (!isRegularFile(path) || QFileInfo::exists(appendingPath(path)))
            continue;
        if (!moveDurably(path, appendingPath(path))) {
            if (m_earlierPaths.contains(path))
                unmovable += load(path);
            continue;
        }
        int unreadable = 0;
        records += load(appendingPath(path), &unreadable);
        moved.append({path, unreadable});
    }
    if (!unmovable.isEmpty()) {
        const DatabaseResult<int> result = database.appendAll(unmovable, true);
        if (result.ok())
            appended += result.value;
    }
    if (moved.isEmpty())
        return appended;
    // A departure given up on may have reached the server after all: it goes in once.
    const DatabaseResult<int> result = database.appendAll(records, database.lateWrites());
    for (const auto& [path, unreadable] : moved) {
        if (result.ok())
            retire(path, unreadable);
        else if (!QFileInfo::exists(path))
            moveDurably(appendingPath(path), path); // nothing went in: it waits as it was
    }
    return appended + (result.ok() ? result.value : 0);
}
