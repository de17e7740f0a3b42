/*
 * Resolves file and folder names without regard to case within one folder and opens data files
 * through one shared hook. Each lookup tries the exact spelling first, then lists the folder and
 * takes an entry that matches without regard to case, and falls back to the spelling it was given.
 * The three-argument FindFolderNoCase builds on the other two, and ResolvePathNoCase splits a path
 * so that FindFileNoCase matches only its last component.
 */
#include "platform/FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {

QString WithTrailingSlash(const QString& folder)
{
    // An empty folder stays empty, so a bare name stays relative to the working folder: "" with
    // "a.fic" gives "a.fic".
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/'))) return folder;
    return folder + QLatin1Char('/');
}

QString FindFileNoCase(const QString& folder, const QString& fileName)
{
    const QString dirPath = WithTrailingSlash(folder);
    if (QFileInfo::exists(dirPath + fileName)) return dirPath + fileName;
    // An empty folder is listed as ".", the working folder, to match the empty prefix the result
    // keeps.
    const QDir dir(dirPath.isEmpty() ? QStringLiteral(".") : dirPath);
    // Hidden is needed for names that start with a dot to be matched at all.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& entry : entries) {
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0) return dirPath + entry;
    }
    return dirPath + fileName;
}

QString FindFolderNoCase(const QString& parent, const QString& folderName)
{
    const QString dirPath = WithTrailingSlash(parent);
    if (QFileInfo(dirPath + folderName).isDir()) return dirPath + folderName + QLatin1Char('/');
    const QDir dir(dirPath.isEmpty() ? QStringLiteral(".") : dirPath);
    const QStringList entries = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(folderName, Qt::CaseInsensitive) == 0) return dirPath + entry + QLatin1Char('/');
    }
    return dirPath + folderName + QLatin1Char('/');
}

QString FindFolderNoCase(const QString& parent, const QString& folderName, const QString& holding)
{
    const QString dirPath = WithTrailingSlash(parent);
    const QString plain = FindFolderNoCase(parent, folderName);
    const auto holds = [&](const QString& folder) {
        // A missing file has size 0, so a spelling counts only when Holding exists in it and is
        // not empty.
        return QFileInfo(FindFileNoCase(folder, holding)).size() > 0;
    };
    if (holds(plain)) return plain;
    const QDir dir(dirPath.isEmpty() ? QStringLiteral(".") : dirPath);
    const QStringList entries = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(folderName, Qt::CaseInsensitive) != 0) continue;
        const QString folder = dirPath + entry + QLatin1Char('/');
        if (holds(folder)) return folder;
    }
    return plain;
}

QString ResolvePathNoCase(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // With no slash the name is looked up in the working folder; "a/B.fic" gives folder "a/" and
    // name "B.fic".
    if (slash < 0) return FindFileNoCase(QString(), path);
    return FindFileNoCase(path.left(slash + 1), path.mid(slash + 1));
}

THook<bool(QFileDevice&, QIODevice::OpenMode)>& FileOpener()
{
    // A function-local static, made on the first call and shared by every later caller, so a
    // test's replacement reaches them all.
    static THook<bool(QFileDevice&, QIODevice::OpenMode)> hook(
        [](QFileDevice& file, QIODevice::OpenMode mode) {
            // The data files hold private contacts: one created here is the
            // user's only (an existing one keeps its permissions).
            if (auto* plain = qobject_cast<QFile*>(&file))
                return plain->open(mode, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            return file.open(mode);
        });
    return hook;
}

} // namespace platform
