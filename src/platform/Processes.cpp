/*
 * Reads process facts from /proc and controls close-on-exec. ReadProcessList turns each numeric
 * entry's exe link into a path, ProcessLister wraps it in a hook built on first use, and
 * OwnExecutableDir resolves /proc/self/exe.
 */
#include "platform/Processes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

QStringList ReadProcessList(const QString& procRoot)
{
    QStringList result;
    const QDir proc(procRoot);
    const QStringList entries = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool isPid = false;
        entry.toLongLong(&isPid);
        if (!isPid) continue;
        const QByteArray link = QFile::encodeName(proc.filePath(entry) + QStringLiteral("/exe"));
        char target[4096];
        // readlink writes no terminating null, so the length n bounds the QByteArray; a longer
        // target is cut at 4095 bytes.
        const ssize_t n = ::readlink(link.constData(), target, sizeof target - 1);
        if (n <= 0) continue; // a kernel thread, another user's process, or gone meanwhile
        QString path = QFile::decodeName(QByteArray(target, static_cast<qsizetype>(n)));
        // A program replaced on disk while it runs (a new build) is still that program.
        const QLatin1String deleted(" (deleted)");
        if (path.endsWith(deleted)) path.chop(deleted.size());
        result << path;
    }
    return result;
}

QString OwnExecutableDir()
{
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    const QString path = self.canonicalFilePath();
    // canonicalFilePath is empty when the link cannot be resolved, giving an empty result rather
    // than "/".
    return path.isEmpty() ? QString() : QFileInfo(path).absolutePath() + QLatin1Char('/');
}

THook<QStringList()>& ProcessLister()
{
    static THook<QStringList()> hook([] { return ReadProcessList(); });
    return hook;
}

bool KeepHandleAcrossExec(int handle, bool keep)
{
    const int flags = handle < 0 ? -1 : ::fcntl(handle, F_GETFD);
    if (flags < 0) return false;
    // Only FD_CLOEXEC changes; the other descriptor flags read by F_GETFD are written back as they
    // were.
    return ::fcntl(handle, F_SETFD, keep ? flags & ~FD_CLOEXEC : flags | FD_CLOEXEC) == 0;
}

} // namespace platform
