/*
 * Holds an exclusive, non-blocking flock on a file through one open descriptor, m_fd, which is -1
 * whenever nothing is held. TryLock and Adopt each drop any current lock first. KeepAcrossExec
 * clears close-on-exec so the descriptor survives an exec. In the new program, Adopt checks that
 * the descriptor still names the file and sets close-on-exec again.
 */
#include "platform/InstanceLock.h"

#include "platform/Processes.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

TInstanceLock::TResult TInstanceLock::TryLock(const QString& path)
{
    Unlock();
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return TResult::Failed;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is read before close, which may overwrite it; only EWOULDBLOCK means another
        // holder, and any other error is a failure.
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return busy ? TResult::HeldElsewhere : TResult::Failed;
    }
    m_fd = fd;
    return TResult::Locked;
}

int TInstanceLock::KeepAcrossExec()
{
    return m_fd >= 0 && KeepHandleAcrossExec(m_fd) ? m_fd : -1;
}

TInstanceLock::TResult TInstanceLock::Adopt(int handle, const QString& path)
{
    Unlock();
    struct stat held = {};
    struct stat named = {};
    if (handle < 0 || ::fstat(handle, &held) != 0 ||
        ::stat(QFile::encodeName(path).constData(), &named) != 0 || held.st_dev != named.st_dev ||
        held.st_ino != named.st_ino)
        return TResult::Failed;
    // The opening that holds the lock gets it again at once; any other would
    // find it held.
    if (::flock(handle, LOCK_EX | LOCK_NB) != 0) return TResult::Failed;
    KeepHandleAcrossExec(handle, false);
    m_fd = handle;
    return TResult::Locked;
}

void TInstanceLock::Unlock()
{
    if (m_fd < 0) return;
    ::close(m_fd); // closing drops the lock
    m_fd = -1;
}

} // namespace platform
