#include "platform/InstanceLock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

TInstanceLock::TResult TInstanceLock::TryLock(const QString& path)
{
    Unlock();
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return TResult::Failed;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return busy ? TResult::HeldElsewhere : TResult::Failed;
    }
    m_fd = fd;
    return TResult::Locked;
}

void TInstanceLock::Unlock()
{
    if (m_fd < 0) return;
    ::close(m_fd); // closing drops the lock
    m_fd = -1;
}

} // namespace platform
