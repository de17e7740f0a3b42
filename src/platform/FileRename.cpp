/*
 * Renames files and flushes them to the disk, each through a static hook, so a test can replace
 * the step while callers keep the same entry points.
 */
#include "platform/FileRename.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

namespace platform {

bool RenameFile(const QString& from, const QString& to, bool replace)
{
    if (from.isEmpty() || to.isEmpty()) return false;
    const QFileInfo target(to);
    // isSymLink is checked too, because exists() follows a link and misses one whose target is
    // gone.
    if (!replace && (target.exists() || target.isSymLink())) return false;
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

THook<bool(const QString&, const QString&, bool)>& FileRenamer()
{
    static THook<bool(const QString&, const QString&, bool)> hook(&RenameFile);
    return hook;
}

bool FlushToDisk(QFileDevice& file)
{
    return DiskFlusher()(file);
}

THook<bool(QFileDevice&)>& DiskFlusher()
{
    static THook<bool(QFileDevice&)> hook(&SystemFlushToDisk);
    return hook;
}

bool SystemFlushToDisk(QFileDevice& file)
{
    // Qt's buffer goes to the system first, then fsync puts the system's copy on the disk.
    if (!file.isOpen() || !file.flush()) return false;
    const int fd = file.handle();
    return fd >= 0 && ::fsync(fd) == 0;
}

} // namespace platform
