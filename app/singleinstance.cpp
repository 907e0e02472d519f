#include "app/singleinstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// The owner's process id, then the same lines as earlier versions wrote, so that an earlier
// copy started beside this one reads a live owner.
QByteArray ownerText()
{
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
           QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
           QSysInfo::bootUniqueId() + '\n';
}

pid_t ownerOf(int descriptor)
{
    char text[32] = {};
    const ssize_t got = ::pread(descriptor, text, sizeof text - 1, 0);
    if (got <= 0)
        return 0;
    bool ok = false;
    const qint64 pid = QByteArray(text, got).split('\n').constFirst().toLongLong(&ok);
    return ok && pid > 0 ? pid_t(pid) : 0;
}

} // namespace

SingleInstance::SingleInstance(QString lockPath) : m_lockPath(std::move(lockPath)) {}

SingleInstance::~SingleInstance()
{
    // Closing lets the lock go; the file stays, so that no later start ever locks a name
    // that another start is about to remove.
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

bool SingleInstance::acquire()
{
    const QString& path = m_lockPath;
    const QFileInfo info(path);
    // Only an absent name or a plain file of our own: a folder, a pipe, a device or a link
    // under the name is not ours to open or remove.
    const bool absent = !info.exists() && !info.isSymLink();
    const bool plainFile = info.isFile() && !info.isSymLink();
    if (!absent && !plainFile)
        return true;
    if (!QDir().mkpath(info.absolutePath()))
        return true;
    const int descriptor = ::open(QFile::encodeName(path).constData(),
                                  O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (descriptor < 0)
        return true;
    // The kernel's lock on the open file ends with the process, however it ends: a killed
    // run leaves nothing stale. Nothing in the file needs to outlive a crash, so it is
    // written without waiting for the disk, which would hold up every start. It is written over
    // the last owner's text and then cut to its length: a file cut to nothing and written again
    // goes to the disk as it is closed (ext4 does so for a file replaced that way), and the
    // next start's cut would wait for that write.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
        const QByteArray text = ownerText();
        if (::pwrite(descriptor, text.constData(), size_t(text.size()), 0) == text.size())
            (void)!::ftruncate(descriptor, text.size());
        m_descriptor = descriptor;
        return true;
    }
    const bool taken = errno == EWOULDBLOCK;
    const pid_t owner = taken ? ownerOf(descriptor) : 0;
    ::close(descriptor);
    if (!taken)
        return true; // a folder without locks: the run goes on
    if (owner > 0)
        ::kill(owner, SIGUSR1);
    return false;
}
