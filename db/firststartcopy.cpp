#include "db/firststartcopy.h"

#include "db/durablefile.h"
#include "db/recordcolumns.h"
#include "db/sqliteconnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QVariant>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

// Closes the descriptor when it goes out of scope.
struct Descriptor
{
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

bool copyBytes(int from, int to)
{
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return ::fsync(to) == 0;
        if (!DurableFile::writeAll(to, buffer, n))
            return false;
    }
}

// The first hundred bytes of an SQLite file: its magic text, a page size that is a power of two
// from 512 to 65536 (1 standing for 65536) and the payload fractions every such file has.
// Anything else is refused before a byte more of it is read.
bool hasDatabaseHeader(int fd, off_t size)
{
    unsigned char header[100];
    if (size < off_t(sizeof header) ||
        ::pread(fd, header, sizeof header, 0) != ssize_t(sizeof header))
        return false;
    static constexpr char magic[] = "SQLite format 3";
    if (std::memcmp(header, magic, sizeof magic) != 0)
        return false;
    const unsigned pageSize = header[16] << 8 | header[17];
    const unsigned bytes = pageSize == 1 ? 65536 : pageSize;
    const bool powerOfTwo = bytes >= 512 && bytes <= 65536 && (bytes & (bytes - 1)) == 0;
    return powerOfTwo && header[21] == 64 && header[22] == 32 && header[23] == 32;
}

bool hasAttendanceTable(QSqlDatabase& database)
{
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = ? AND name = ?"));
    query.addBindValue(QStringLiteral("table"));
    query.addBindValue(QLatin1String(RecordColumns::table));
    return query.exec() && query.next() && query.value(0).toInt() > 0;
}

// Nothing in the file but tabPd and what SQLite keeps for it: a trigger or a view taken along
// would run against the records from then on.
bool holdsOnlyTheTable(QSqlDatabase& database)
{
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("SELECT type, name FROM sqlite_master")))
        return false;
    while (query.next()) {
        const QString type = query.value(0).toString();
        const QString name = query.value(1).toString();
        const bool ours = (type == u"table" && name == QLatin1String(RecordColumns::table)) ||
                          (type == u"table" && name == u"sqlite_sequence") ||
                          (type == u"index" && name.startsWith(u"sqlite_autoindex_"));
        if (!ours)
            return false;
    }
    return true;
}

// A whole SQLite file with only a tabPd of the expected columns, left in rollback-journal
// mode so that the program's folder keeps no side files.
bool isAttendanceDatabase(const QString& path)
{
    SqliteConnection connection(path);
    if (!connection.open())
        return false;
    QSqlQuery query(connection.database());
    if (!query.exec(QStringLiteral("PRAGMA quick_check")) || !query.next() ||
        query.value(0).toString() != u"ok")
        return false;
    if (!hasAttendanceTable(connection.database()) || !holdsOnlyTheTable(connection.database()))
        return false;
    if (!query.exec(QStringLiteral("SELECT %1 FROM %2 LIMIT 0")
                        .arg(RecordColumns::allNames(), QLatin1String(RecordColumns::table))))
        return false;
    return query.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
}

// Whether the file beside the program holds records; true also when that cannot be told, so
// that a file which may hold some is never replaced without a backup.
bool mayHoldRecords(const QString& path)
{
    struct stat st
    {
    };
    if (::lstat(encoded(path).constData(), &st) != 0)
        return errno != ENOENT;
    if (S_ISREG(st.st_mode) && st.st_size == 0)
        return false;
    // Opening it also rolls back a transaction that a crash left in its journal.
    SqliteConnection connection(path);
    if (!connection.open())
        return true;
    if (!hasAttendanceTable(connection.database())) {
        QSqlQuery check(connection.database());
        // No table: empty unless the file is not a database at all.
        return !check.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
    }
    QSqlQuery query(connection.database());
    return !query.exec(QStringLiteral("SELECT COUNT(*) FROM %1")
                           .arg(QLatin1String(RecordColumns::table))) ||
           !query.next() || query.value(0).toLongLong() != 0;
}

bool sideFilesPresent(const QString& target)
{
    return QFileInfo::exists(target + QStringLiteral("-journal")) ||
           QFileInfo::exists(target + QStringLiteral("-wal"));
}

} // namespace

QString NajdiTemp(const QString& temporaryFolder)
{
    QString folder = QDir::toNativeSeparators(temporaryFolder);
    if (!folder.isEmpty() && !folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    return folder;
}

void PrenesDTBzTEMPdoAPP(const QString& temporaryFolder, const QString& target)
{
    const QString TempCesta = NajdiTemp(temporaryFolder);
    if (TempCesta.isEmpty())
        return;
    const QString source = TempCesta + QStringLiteral("pd.mdb");
    const QString folder = QFileInfo(target).absolutePath();

    // The temporary folder is shared between users: take only a plain file of this user,
    // checked on the opened descriptor so that nothing can be swapped in after the check.
    // O_NONBLOCK keeps a pipe planted under the name from stalling the start-up.
    Descriptor in{
        ::open(encoded(source).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
    struct stat st
    {
    };
    if (in.fd < 0 || ::fstat(in.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
        st.st_nlink != 1 || !hasDatabaseHeader(in.fd, st.st_size))
        return;
    struct stat existing
    {
    };
    if (::stat(encoded(target).constData(), &existing) == 0 && existing.st_dev == st.st_dev &&
        existing.st_ino == st.st_ino)
        return; // the program runs from the temporary folder itself

    // The copy that is checked is the copy that is used.
    QByteArray copyName = encoded(folder + QStringLiteral("/pd.mdb.copy-XXXXXX"));
    Descriptor copy{::mkostemp(copyName.data(), O_CLOEXEC)};
    if (copy.fd < 0)
        return;
    const QString copyPath = QFile::decodeName(copyName);
    bool good = copyBytes(in.fd, copy.fd);
    // Closed whatever happened, so that a failed copy leaves no deleted file open.
    good = ::close(std::exchange(copy.fd, -1)) == 0 && good;
    good = good && isAttendanceDatabase(copyPath);
    // Only a file without records gives way: days recorded beside the program stay there.
    good = good && !mayHoldRecords(target) && !sideFilesPresent(target);
    good = good && ::rename(copyName.constData(), encoded(target).constData()) == 0;
    if (good) {
        DurableFile::syncFolderOf(target);
        return;
    }
    ::unlink(copyName.constData());
    QFile::remove(copyPath + QStringLiteral("-journal"));
}
