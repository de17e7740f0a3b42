/*
 * Copies files and folder trees the way the shell does. SystemCopyFiles trims trailing slashes. It
 * then either expands a wildcard in the last path component into the matching entries of its
 * folder, or resolves a single source, and passes each entry to a TCopier. TCopier walks folders
 * recursively, asks the replace callback before overwriting an existing file, and writes each file
 * through a new file that replaces the target only once complete. One TCopyResult gathers the
 * whole walk and keeps the first failed path; only a Cancel answer stops it. CopyFiles goes
 * through the FileCopier hook, whose default is SystemCopyFiles.
 */
#include "platform/FileCopy.h"

#include "platform/FileNames.h"
#include "platform/FileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {

namespace {

// Holds a reference to the caller's callback, so that callback must outlive the copier; in
// SystemCopyFiles it is the function's own parameter.
class TCopier
{
public:
    TCopier(quint16 flags, const TAskReplace& ask) : m_flags(flags), m_ask(ask) {}

    // False when the whole operation must stop (cancelled).
    bool CopyEntry(const QFileInfo& source, const QString& target)
    {
        // A symbolic link to a folder goes to CopyFile instead of being descended, so a link cycle
        // cannot recurse.
        if (source.isDir() && !source.isSymLink()) return CopyFolder(source.absoluteFilePath(), target);
        return CopyFile(source.absoluteFilePath(), target);
    }

    bool CopyFolder(const QString& source, const QString& target)
    {
        // A folder copied into itself would never end.
        const QString from = QDir::cleanPath(QFileInfo(source).absoluteFilePath()) + QLatin1Char('/');
        const QString to = QDir::cleanPath(QFileInfo(target).absoluteFilePath()) + QLatin1Char('/');
        // The appended "/" stops "/a/bc" from counting as inside "/a/b", since "/a/bc/" does not
        // start with "/a/b/"; copying a folder onto itself also fails here. A failed folder
        // returns true, so its siblings are still copied.
        if (to.startsWith(from) || !QDir().mkpath(target)) {
            Fail(target);
            return true;
        }
        // Hidden and System take dot files and special entries too; NoDotAndDotDot keeps "." and
        // "..", which would recurse forever.
        const QFileInfoList entries =
            QDir(source).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        for (const QFileInfo& entry : entries) {
            // False comes only from a Cancel somewhere below; it is passed up to stop every level.
            if (!CopyEntry(entry, target + QLatin1Char('/') + entry.fileName())) return false;
        }
        return true;
    }

    bool CopyFile(const QString& source, const QString& target)
    {
        const QFileInfo targetInfo(target);
        // A file cannot take the place of a folder: this is recorded as a failure, and the walk
        // goes on.
        if (targetInfo.isDir()) {
            Fail(target);
            return true;
        }
        // The callback is asked only when the target exists, CopyNoConfirmation is clear and a
        // callback was given; otherwise the file is replaced silently.
        if (targetInfo.exists() && !(m_flags & CopyNoConfirmation) && m_ask) {
            switch (m_ask(target)) {
            case TReplaceAnswer::Replace:
                break;
            case TReplaceAnswer::Skip:
                return true;
            case TReplaceAnswer::Cancel:
                // A Cancel clears Ok but leaves FailedPath as it was.
                m_result.Ok = false;
                m_result.Cancelled = true;
                return false;
            }
        }
        if (!WriteCopy(source, target)) Fail(target);
        return true;
    }

    void Fail(const QString& path)
    {
        // Ok is true until the first failure, so only that failure's path is kept.
        if (m_result.Ok) m_result.FailedPath = path;
        m_result.Ok = false;
    }

    TCopyResult Result() const { return m_result; }

private:
    // The copy goes to a new file beside the target, then takes its place
    // only when it holds every byte of the source; otherwise the target
    // stays as it was.
    static bool WriteCopy(const QString& source, const QString& target)
    {
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly)) return false;
        // The size is taken before reading: if the source grows or shrinks meanwhile, written
        // differs from size and the copy is rejected.
        const qint64 size = in.size();
        // The result is ignored; a parent folder that could not be made shows up as Open failing.
        QDir().mkpath(QFileInfo(target).absolutePath());
        TNewFile out(target);
        if (!out.Open(in.permissions())) return false;
        char buffer[65536];
        qint64 written = 0;
        for (;;) {
            const qint64 n = in.read(buffer, sizeof buffer);
            if (n < 0) return false;
            if (n == 0) break;
            if (!out.Write(buffer, n)) return false;
            written += n;
        }
        // Finish runs before ReplaceTarget, and short-circuiting means the target is replaced only
        // after the new file was finished.
        return written == size && out.Finish() && out.ReplaceTarget();
    }

    quint16 m_flags;
    const TAskReplace& m_ask;
    TCopyResult m_result;
};

bool HasWildcard(const QString& name)
{
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

} // namespace

TCopyResult CopyFiles(const QString& source, const QString& dest, quint16 flags,
                      const TAskReplace& askReplace)
{
    // Going through the hook lets a replaced copier take every CopyFiles call.
    return FileCopier()(source, dest, flags, askReplace);
}

TCopyResult SystemCopyFiles(const QString& sourcePath, const QString& dest, quint16 flags,
                            const TAskReplace& askReplace)
{
    TCopier copier(flags, askReplace);
    QString source = sourcePath;
    QString target = dest;
    // Trailing slashes are chopped but a lone "/" is kept: "a/b///" becomes "a/b", so lastIndexOf
    // below finds "a/" as the parent.
    for (QString* path : {&source, &target}) {
        while (path->size() > 1 && path->endsWith(QLatin1Char('/')))
            path->chop(1);
    }
    if (source.isEmpty() || target.isEmpty()) {
        copier.Fail(source);
        return copier.Result();
    }

    const qsizetype slash = source.lastIndexOf(QLatin1Char('/'));
    const QString name = source.mid(slash + 1);
    if (HasWildcard(name)) {
        const QString folder = slash < 0 ? QStringLiteral(".") : source.left(slash + 1);
        const QDir dir(folder);
        // Dest is created even when the pattern later matches nothing. The failure names the
        // source folder when it is missing, otherwise the target.
        if (!dir.exists() || !QDir().mkpath(target)) {
            copier.Fail(dir.exists() ? target : folder);
            return copier.Result();
        }
        // "*.*" is every entry, with or without a dot, as on the shell.
        const QString pattern = name == QLatin1String("*.*") ? QStringLiteral("*") : name;
        QDir::Filters filters = QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
        if (!(flags & CopyFilesOnly)) filters |= QDir::Dirs;
        // Without QDir::CaseSensitive, the pattern matches regardless of case; QDir::Name gives
        // the entries a stable order.
        const QFileInfoList entries = dir.entryInfoList({pattern}, filters, QDir::Name);
        for (const QFileInfo& entry : entries) {
            if (!copier.CopyEntry(entry, target + QLatin1Char('/') + entry.fileName())) break;
        }
        return copier.Result();
    }

    const QFileInfo from(ResolvePathNoCase(source));
    if (!from.exists()) {
        copier.Fail(source);
        return copier.Result();
    }
    const QFileInfo to(target);
    // Copying "a/x.txt" to an existing folder "out" writes "out/x.txt"; otherwise Dest is the new
    // path. A Cancel here is already in the result.
    if (to.isDir())
        copier.CopyEntry(from, target + QLatin1Char('/') + from.fileName());
    else
        copier.CopyEntry(from, target);
    return copier.Result();
}

THook<TCopyResult(const QString&, const QString&, quint16, const TAskReplace&)>& FileCopier()
{
    // Built on the first call and shared by every later one, so a replacement stays until it is
    // put back.
    static THook<TCopyResult(const QString&, const QString&, quint16, const TAskReplace&)> hook(
        &SystemCopyFiles);
    return hook;
}

} // namespace platform
