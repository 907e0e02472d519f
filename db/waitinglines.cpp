#include "db/waitinglines.h"

#include "db/durablefile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

// The moved-aside file of a waiting file whose lines are in: removed, or kept under another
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
// neither appended to nor removed, and would hold every line back for good.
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

QList<QByteArray> allLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.trimmed().isEmpty())
            lines.append(line);
    return lines;
}

} // namespace

WaitingLines::WaitingLines(QString filePath, QString fallbackPath, QStringList earlierPaths)
    : m_filePath(std::move(filePath)), m_fallbackPath(std::move(fallbackPath)),
      m_earlierPaths(std::move(earlierPaths))
{
}

bool WaitingLines::keep(QByteArray line, QString* where) const
{
    line.append('\n');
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

bool WaitingLines::drop(const QByteArray& line) const
{
    for (const QString& path : {m_filePath, m_fallbackPath}) {
        if (!isRegularFile(path))
            continue;
        QList<QByteArray> lines = allLines(path);
        const qsizetype at = lines.indexOf(line.trimmed());
        if (at < 0)
            continue;
        lines.removeAt(at);
        if (lines.isEmpty()) {
            const bool removed = QFile::remove(path);
            if (removed)
                DurableFile::syncFolderOf(path);
            return removed;
        }
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        for (const QByteArray& kept : std::as_const(lines))
            file.write(kept + '\n');
        if (!file.commit())
            return false;
        DurableFile::syncFolderOf(path);
        return true;
    }
    return false;
}

QList<QByteArray> WaitingLines::load(const QString& path, const Readable& readable, int* unreadable)
{
    QList<QByteArray> lines;
    int bad = 0;
    for (const QByteArray& line : allLines(path)) {
        if (readable(line))
            lines.append(line);
        else
            ++bad;
    }
    if (unreadable)
        *unreadable = bad;
    return lines;
}

int WaitingLines::appendWaiting(const Append& append, bool lateWrites,
                                const Readable& readable) const
{
    const QStringList waiting = QStringList{m_filePath, m_fallbackPath} + m_earlierPaths;
    int appended = 0;

    // Left by a start-up that died during its append: what matches a row went in then.
    for (const QString& path : waiting) {
        const QString leftover = appendingPath(path);
        if (!isRegularFile(leftover))
            continue;
        int unreadable = 0;
        const DatabaseResult<int> result = append(load(leftover, readable, &unreadable), true);
        if (!result.ok())
            return appended;
        appended += result.value;
        retire(path, unreadable);
    }

    // Moved aside before the append, so that a death after the commit is recognised above.
    QList<std::pair<QString, int>> moved; // each waiting file with its unreadable lines
    QList<QByteArray> lines;
    QList<QByteArray> unmovable; // of earlier files that have to stay where they are
    for (const QString& path : waiting) {
        if (!isRegularFile(path) || QFileInfo::exists(appendingPath(path)))
            continue;
        if (!moveDurably(path, appendingPath(path))) {
            if (m_earlierPaths.contains(path))
                unmovable += load(path, readable);
            continue;
        }
        int unreadable = 0;
        lines += load(appendingPath(path), readable, &unreadable);
        moved.append({path, unreadable});
    }
    if (!unmovable.isEmpty()) {
        const DatabaseResult<int> result = append(unmovable, true);
        if (result.ok())
            appended += result.value;
    }
    if (moved.isEmpty())
        return appended;
    // A write given up on may have reached the server after all: it goes in once.
    const DatabaseResult<int> result = append(lines, lateWrites);
    for (const auto& [path, unreadable] : moved) {
        if (result.ok())
            retire(path, unreadable);
        else if (!QFileInfo::exists(path))
            moveDurably(appendingPath(path), path); // nothing went in: it waits as it was
    }
    return appended + (result.ok() ? result.value : 0);
}
