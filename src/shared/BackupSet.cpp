#include "shared/BackupSet.h"

#include "platform/FileCopy.h"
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
    if (!QDir().mkdir(QDir::cleanPath(setDir), kPrivateFolder)) {
        result.ErrorFile = setDir;
        return result;
    }
    const auto fail = [&](const QString& file) {
        QDir(setDir).removeRecursively();
        result.ErrorFile = file;
        return result;
    };
    const QString persodat = setDir + QStringLiteral("Persodat");
    if (!QDir().mkdir(persodat, kPrivateFolder)) return fail(persodat);
    // Files only: a restore takes nothing else from a set.
    const platform::TCopyResult files = platform::CopyFiles(
        decl.PersodatDir + QStringLiteral("*.*"), persodat,
        platform::CopyNoConfirmation | platform::CopyNoConfirmMkdir | platform::CopyFilesOnly);
    if (!files.Ok) return fail(files.FailedPath.isEmpty() ? persodat : files.FailedPath);
    const QString ini = platform::ResolvePathNoCase(decl.IniFileName);
    const platform::TCopyResult settings = platform::CopyFiles(
        ini, setDir + QStringLiteral("Kestrova.ini"), platform::CopySilent | platform::CopyNoConfirmation);
    if (!settings.Ok) return fail(ini);

    // The pointer last: a pointer always leads to a whole set.
    // Unbuffered, so that nothing is left to write (and fail again) when a
    // pointer that could not be written whole is closed and removed.
    QFile pointer(result.Names.PointerFile);
    if (!pointer.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered, kPrivateFile))
        return fail(result.Names.PointerFile);
    const QByteArray line = PointerFileBytes(PointerLine(setDir, MountPointOf(result.Names.PointerFile)));
    if (pointer.write(line) != line.size() || !platform::FlushToDisk(pointer)) {
        pointer.close();
        QFile::remove(result.Names.PointerFile);
        return fail(result.Names.PointerFile);
    }
    pointer.close();
    result.Ok = true;
    return result;
}

// ---- Restore ----------------------------------------------------------------------

namespace {

using TOutcome = TRestoreResult::TOutcome;

TRestoreResult Outcome(TOutcome outcome, const QString& detail)
{
    TRestoreResult r;
    r.Outcome = outcome;
    r.Detail = detail;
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
    if (!IsPlainFolder(QFileInfo(persodat))) return Outcome(TOutcome::InvalidSet, persodat);
    const QFileInfoList entries = QDir(persodat).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    bool haveContacts = false;
    for (const QFileInfo& entry : entries) {
        if (!IsPlainFile(entry)) return Outcome(TOutcome::InvalidSet, entry.filePath());
        // A contact file whose last record is partial is read as every
        // reader does, without that record.
        if (IsContactFile(entry.fileName())) haveContacts = true;
    }
    if (!haveContacts) return Outcome(TOutcome::InvalidSet, persodat + QStringLiteral("/Filepers.fic"));
    const QString ini = platform::FindFileNoCase(set, QStringLiteral("Kestrova.ini"));
    if (!IsPlainFile(QFileInfo(ini))) return Outcome(TOutcome::InvalidSet, ini);
    const QString oldPassWord =
        platform::FindFileNoCase(platform::FindFileNoCase(set, QStringLiteral("Prgdat")) + QLatin1Char('/'),
                                 QStringLiteral("Kestrova.cfg"));

    // Copied beside the data, on its file system, so that each file then
    // takes its place in one rename.
    QTemporaryDir staging(decl.DataRoot + QStringLiteral(".Kestrova-restore-XXXXXX"));
    if (!staging.isValid()) return Outcome(TOutcome::Failed, decl.DataRoot);
    const QString stage = staging.path() + QLatin1Char('/');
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
        if (!copied.Ok || !QFile::setPermissions(file.Staged, kPrivateFile))
            return Outcome(TOutcome::Failed, file.Source);
    }

    if (beforeReplace) beforeReplace();
    // Each current file aside, the set's in its place; a failure puts
    // everything back.
    platform::TFileUpdate update;
    for (const TSetFile& file : files)
        update.StageFile(file.Target, file.Staged);
    const platform::TReplaceResult replaced = update.Commit();
    switch (replaced.Outcome) {
    case platform::TReplaceResult::TOutcome::Replaced:
        return Outcome(TOutcome::Restored, QString());
    case platform::TReplaceResult::TOutcome::Unchanged:
        return Outcome(TOutcome::Failed, replaced.FailedFile);
    case platform::TReplaceResult::TOutcome::Damaged:
        break;
    }
    staging.setAutoRemove(false); // what could not be put back stays there
    return Outcome(TOutcome::Damaged, replaced.FailedFile);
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
