/*
 * Finishes partial writes on a raw descriptor and syncs a file's folder, as syncing the file alone
 * need not store its name.
 */
#include "db/durablefile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace DurableFile {

bool writeAll(int fd, const char* data, qsizetype size)
{
    qsizetype done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        // Zero counts as failure too, or the loop could spin without progress.
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

void syncFolderOf(const QString& filePath)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(filePath).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened stays unsynced, and the caller is not told.
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace DurableFile
