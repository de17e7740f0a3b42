/*
 * Tells whether a folder can take new files by asking the file system about its mount first and
 * the permissions second; FolderAccess holds this as a hook created on first use.
 */
#include "platform/FolderAccess.h"

#include <QFile>

#include <cerrno>
#include <sys/statvfs.h>
#include <unistd.h>

namespace platform {

TFolderAccess SystemFolderAccess(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    struct statvfs fs = {};
    if (::statvfs(path.constData(), &fs) != 0)
        return errno == EROFS ? TFolderAccess::ReadOnlyMedium : TFolderAccess::Missing;
    if ((fs.f_flag & ST_RDONLY) != 0) return TFolderAccess::ReadOnlyMedium;
    // X_OK is asked too, because creating an entry in a directory needs search permission as well
    // as write.
    if (::access(path.constData(), W_OK | X_OK) != 0)
        return errno == EROFS ? TFolderAccess::ReadOnlyMedium : TFolderAccess::NotAllowed;
    return TFolderAccess::Writable;
}

THook<TFolderAccess(const QString&)>& FolderAccess()
{
    static THook<TFolderAccess(const QString&)> hook(&SystemFolderAccess);
    return hook;
}

} // namespace platform
