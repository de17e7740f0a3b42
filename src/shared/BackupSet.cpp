#include "shared/BackupSet.h"

#include "platform/FileCopy.h"
#include "platform/FileJournal.h"
#include "platform/FileNames.h"
#include "platform/FileWrite.h"
#include "shared/Cp1252.h"
#include "shared/PrivateFiles.h"
#include "shared/UDeclar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <cerrno>
#include <utility>
#include <vector>

namespace {

const QLatin1String kSetPrefix("Kesbk_");

bool Taken(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

int FirstFreeNumber(const QString& folder, const QString& suffix)
{
    int n = 1;
    while (Taken(folder + kSetPrefix + QString::number(n) + suffix))
        ++n;
    return n;
}

// A folder's path with one trailing "/".
QString AsFolder(const QString& path)
{
    return platform::WithTrailingSlash(QDir::cleanPath(path));
}

bool IsPlainFile(const QFileInfo& info)
{
    return !info.isSymLink() && info.isFile();
}

bool IsPlainFolder(const QFileInfo& info)
{
    return !info.isSymLink() && info.isDir();
}

} // namespace

TBackupNames NextBackupNames(const QString& folder)
{
    const QString f = AsFolder(folder);
    TBackupNames names;
    names.PointerFile =
        f + kSetPrefix + QString::number(FirstFreeNumber(f, QStringLiteral(".kbk"))) + QStringLiteral(".kbk");
    names.SetDir = f + kSetPrefix + QString::number(FirstFreeNumber(f, QString())) + QLatin1Char('/');
    return names;
}

QString MountPointOf(const QString& path)
{
    // The nearest existing folder: the pointer file may not exist yet.
    QString existing = QFileInfo(path).absoluteFilePath();
    while (!QFileInfo::exists(existing) && existing != QLatin1String("/"))
        existing = QFileInfo(existing).absolutePath();
    const QString root = QStorageInfo(existing).rootPath();
    return root.isEmpty() ? QStringLiteral("/") : root;
}

QString PointerLine(const QString& setDir, const QString& mountPoint)
{
    const QString set = AsFolder(setDir);
    const QString mount = QDir::cleanPath(mountPoint);
    if (mount == QLatin1String("/") || mount.isEmpty()) return set;
    if (set.startsWith(mount + QLatin1Char('/'))) return set.mid(mount.size());
    return set;
}

QByteArray PointerFileBytes(const QString& line)
{
    const QByteArray bytes = cp1252::IsRepresentable(line) ? cp1252::Encode(line) : line.toUtf8();
    return bytes + "\r\n";
}

QString PointerFileLine(const QByteArray& bytes)
{
    qsizetype end = 0;
    while (end < bytes.size() && bytes.at(end) != '\r' && bytes.at(end) != '\n')
        ++end;
    const QByteArray line = bytes.left(end);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(line);
    if (!utf8.hasError()) return text;
    return cp1252::Decode(line);
}

QStringList BackupSetCandidates(const QString& pointerFile, const QString& line)
{
    QString path = line;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString trimmed = path;
    while (trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    if (trimmed.isEmpty()) return {};

    QStringList candidates;
    const auto add = [&candidates](const QString& candidate) {
        const QString folder = AsFolder(candidate);
        if (!candidates.contains(folder)) candidates << folder;
    };
    if (path.startsWith(QLatin1Char('/'))) add(path);
    const QString mount = MountPointOf(pointerFile);
    add(mount + QLatin1Char('/') + path);
    const QString pointerFolder = QFileInfo(pointerFile).absolutePath();
    add(pointerFolder + QLatin1Char('/') + trimmed.mid(trimmed.lastIndexOf(QLatin1Char('/')) + 1));
    return candidates;
}

QString FindBackupSet(const QString& pointerFile, const QString& line)
{
    for (const QString& candidate : BackupSetCandidates(pointerFile, line)) {
        if (!QFileInfo(candidate).isDir()) continue;
        if (IsPlainFolder(QFileInfo(platform::FindFileNoCase(candidate, QStringLiteral("Persodat")))))
            return candidate;
    }
    return QString();
}

TBackupResult MakeBackup(const UDeclar& decl, const QString& folder)
{
    TBackupResult result;
    result.Names = NextBackupNames(folder);
    const QString setDir = result.Names.SetDir;
    // The set is the command's own until its pointer is in place: a backup
    // cut short leaves neither a set without a pointer nor a pointer cut
    // short, once the next start has read the journal.
    platform::TFileUpdate update(decl.PersodatDir, QStringLiteral("la sauvegarde"));
    update.Journal().Created(QDir::cleanPath(setDir));
    const auto failure = [&](const QString& file, const QString& cause = QString()) {
        static_cast<platform::TWriteResult&>(result) = platform::TWriteResult::Failure(file, cause);
        return result;
    };
    if (!update.Journal().Flush()) return failure(setDir);
    errno = 0;
    if (!QDir().mkdir(QDir::cleanPath(setDir), kPrivateFolder))
        return failure(setDir, platform::SystemCause(errno));
    // From here on the set folder is the backup's own, and goes with it.
    const auto fail = [&](const QString& file, const QString& cause = QString()) {
        QDir(setDir).removeRecursively();
        static_cast<void>(update.Abandon(file));
        return failure(file, cause);
    };
    const QString persodat = setDir + QStringLiteral("Persodat");
    errno = 0;
    if (!QDir().mkdir(persodat, kPrivateFolder)) return fail(persodat, platform::SystemCause(errno));
    // The data files only: neither a command's journal nor its work files.
    for (const QFileInfo& entry :
         QDir(decl.PersodatDir).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (platform::IsWorkFileName(entry.fileName()) || entry.fileName().startsWith(QLatin1Char('.')))
            continue;
        const platform::TCopyResult copied =
            platform::CopyFiles(entry.filePath(), persodat + QLatin1Char('/') + entry.fileName(),
                                platform::CopySilent | platform::CopyNoConfirmation);
        if (!copied.Ok) return fail(copied.FailedPath.isEmpty() ? entry.filePath() : copied.FailedPath);
    }
    const QString ini = platform::ResolvePathNoCase(decl.IniFileName);
    const platform::TCopyResult settings = platform::CopyFiles(
        ini, setDir + QStringLiteral("Kestrova.ini"), platform::CopySilent | platform::CopyNoConfirmation);
    if (!settings.Ok) return fail(ini);
    if (!platform::SyncFolder(persodat) || !platform::SyncFolder(setDir))
        return fail(setDir, platform::SystemCause(errno));

    // The pointer last, written whole beside its name and given it only while
    // it is free: a pointer always leads to a whole set.
    const QString pointerWork = result.Names.PointerFile + QStringLiteral(".tmp");
    if (!update.NoteWork({pointerWork})) return fail(result.Names.PointerFile);
    platform::TNewFile pointer(result.Names.PointerFile, pointerWork);
    const QByteArray line = PointerFileBytes(PointerLine(setDir, MountPointOf(result.Names.PointerFile)));
    if (!pointer.Open(kPrivateFile) || !pointer.Write(line) || !pointer.Finish())
        return fail(result.Names.PointerFile, pointer.ErrorString());
    pointer.Keep();
    update.Rename(pointer.FileName(), result.Names.PointerFile, false);
    const platform::TWriteResult placed = update.Commit();
    if (!placed.Ok()) {
        QDir(setDir).removeRecursively();
        return failure(result.Names.PointerFile, placed.Cause);
    }
    static_cast<platform::TWriteResult&>(result) = platform::TWriteResult::Success();
    return result;
}

// ---- Restore ----------------------------------------------------------------------

namespace {

// A set refused before anything was changed, for what it lacks at File.
TRestoreResult InvalidSet(const QString& file)
{
    TRestoreResult r;
    r.File = file;
    r.InvalidSet = true;
    return r;
}

// One file of the set: where it is, and where it goes (a file name of
// Persodat, or the settings file).
struct TSetFile
{
    QString Source;
    QString Staged;
    QString Target;
};

bool IsContactFile(const QString& name)
{
    return name.compare(QLatin1String("Filepers.fic"), Qt::CaseInsensitive) == 0;
}

} // namespace

TRestoreResult RestoreBackupSet(const UDeclar& decl, const QString& setDir,
                                const std::function<void()>& beforeReplace)
{
    // The set as a whole before anything is copied.
    const QString set = AsFolder(setDir);
    const QString persodat = platform::FindFileNoCase(set, QStringLiteral("Persodat"));
    if (!IsPlainFolder(QFileInfo(persodat))) return InvalidSet(persodat);
    QFileInfoList entries = QDir(persodat).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    // What a command cut short left in a set made before is no data.
    entries.removeIf([](const QFileInfo& entry) { return platform::IsWorkFileName(entry.fileName()); });
    bool haveContacts = false;
    for (const QFileInfo& entry : entries) {
        if (!IsPlainFile(entry)) return InvalidSet(entry.filePath());
        // A contact file whose last record is partial is read as every
        // reader does, without that record.
        if (IsContactFile(entry.fileName())) haveContacts = true;
    }
    if (!haveContacts) return InvalidSet(persodat + QStringLiteral("/Filepers.fic"));
    const QString ini = platform::FindFileNoCase(set, QStringLiteral("Kestrova.ini"));
    if (!IsPlainFile(QFileInfo(ini))) return InvalidSet(ini);
    const QString oldPassWord =
        platform::FindFileNoCase(platform::FindFileNoCase(set, QStringLiteral("Prgdat")) + QLatin1Char('/'),
                                 QStringLiteral("Kestrova.cfg"));

    // Copied beside the data, on its file system, so that each file then
    // takes its place in one rename; the staging folder is the command's,
    // known to its journal before it is made.
    platform::TFileUpdate update(decl.PersodatDir, QStringLiteral("la restauration d'une sauvegarde"));
    const QString staging = update.Journal().WorkName();
    if (!update.NoteWork({staging})) return {platform::TWriteResult::Failure(decl.DataRoot)};
    errno = 0;
    if (!QDir().mkdir(staging, kPrivateFolder))
        return {platform::TWriteResult::Failure(decl.DataRoot, platform::SystemCause(errno))};
    const QString stage = staging + QLatin1Char('/');
    std::vector<TSetFile> files;
    int n = 0;
    const auto add = [&](const QString& source, const QString& target) {
        files.push_back({source, stage + QString::number(++n), target});
    };
    for (const QFileInfo& entry : entries)
        add(entry.filePath(), platform::FindFileNoCase(decl.PersodatDir, entry.fileName()));
    add(ini, platform::ResolvePathNoCase(decl.IniFileName));
    if (IsPlainFile(QFileInfo(oldPassWord)))
        add(oldPassWord, platform::ResolvePathNoCase(decl.SecurityFileName));
    for (const TSetFile& file : files) {
        const platform::TCopyResult copied = platform::CopyFiles(
            file.Source, file.Staged, platform::CopySilent | platform::CopyNoConfirmation);
        // Whatever the medium gave the set's files, the data files are the
        // user's only.
        if (!copied.Ok || !QFile::setPermissions(file.Staged, kPrivateFile)) {
            static_cast<void>(update.Abandon(file.Source));
            return {platform::TWriteResult::Failure(file.Source)};
        }
    }

    if (beforeReplace) beforeReplace();
    // Each set's file in its namesake's place, the old one kept until all
    // are; a failure puts everything back.
    for (const TSetFile& file : files)
        update.StageFile(file.Target, file.Staged);
    // What could not be put back is put back by the next start.
    return {update.Commit()};
}

bool RestoreMissingTipsFile(UDeclar& decl)
{
    if (QFileInfo::exists(platform::ResolvePathNoCase(decl.AstucesFileName))) return true;
    decl.AstucesFile.Close();
    const QString shipped = platform::FindFileNoCase(decl.PrgdatDir, QStringLiteral("Astuces.sav"));
    if (!platform::CopyFiles(shipped, decl.AstucesFileName,
                             platform::CopySilent | platform::CopyNoConfirmation)
             .Ok)
        return false;
    QFile::setPermissions(decl.AstucesFileName, kPrivateFile);
    return true;
}
