#include "app/singleinstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

#include <csignal>
#include <sys/types.h>

SingleInstance::SingleInstance(QString lockPath) : m_lockPath(std::move(lockPath)) {}

SingleInstance::~SingleInstance() = default;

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
    m_lock = std::make_unique<QLockFile>(path);
    m_lock->setStaleLockTime(0); // held for the whole run: only a dead owner makes it stale
    if (m_lock->tryLock(0))
        return true;
    if (m_lock->error() != QLockFile::LockFailedError)
        return true;
    qint64 pid = 0;
    QString host;
    QString application;
    if (m_lock->getLockInfo(&pid, &host, &application) && pid > 0)
        ::kill(pid_t(pid), SIGUSR1);
    m_lock.reset();
    return false;
}
