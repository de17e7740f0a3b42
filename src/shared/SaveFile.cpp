#include "shared/SaveFile.h"

#include "platform/FileRename.h"
#include "shared/PrivateFiles.h"

#include <QFileInfo>
#include <QTemporaryFile>

bool SaveWholeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    // A link is followed: the file it leads to is replaced, the link stays.
    const QFileInfo info(path);
    const QString target = info.isSymLink() ? info.symLinkTarget() : path;
    const bool isNew = !QFileInfo::exists(target);
    QTemporaryFile file(target + QStringLiteral(".XXXXXX"));
    const auto fail = [&](const QString& cause) {
        if (error) *error = path + QStringLiteral(" : ") + cause;
        return false;
    };
    // Created readable by the user only; a replaced file's permissions are
    // given to its successor before it takes its place. The flush is
    // checked: a buffered write that meets a full disk fails only there.
    if (!file.open() || (!isNew && !file.setPermissions(QFileInfo(target).permissions())) ||
        file.write(bytes) != bytes.size() || !platform::FlushToDisk(file))
        return fail(file.errorString());
    file.close();
    if (!platform::FileRenamer()(file.fileName(), target, true))
        return fail(QStringLiteral("impossible de remplacer le fichier"));
    file.setAutoRemove(false);
    return true;
}
