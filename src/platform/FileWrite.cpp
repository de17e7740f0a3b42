#include "platform/FileWrite.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

// ---- The system's steps --------------------------------------------------------

QString SystemCause(int error)
{
    // In the words Qt gives a file's errors, so that both kinds read alike.
    return error == 0 ? QString() : qt_error_string(error);
}

QString SystemCause(const QFileDevice& file)
{
    return file.error() == QFileDevice::NoError ? QString() : file.errorString();
}

qint64 WriteAt(int handle, const char* data, qint64 size, qint64 offset)
{
    errno = 0;
    return FileWriter()(handle, data, size, offset);
}

qint64 SystemWriteAt(int handle, const char* data, qint64 size, qint64 offset)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(handle, data + done, std::size_t(size - done), off_t(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return done > 0 ? done : -1;
        if (n == 0) break;
        done += n;
    }
    return done;
}

THook<qint64(int, const char*, qint64, qint64)>& FileWriter()
{
    static THook<qint64(int, const char*, qint64, qint64)> hook(&SystemWriteAt);
    return hook;
}

bool SyncData(int handle)
{
    errno = 0;
    return handle >= 0 && DataSyncer()(handle);
}

bool SystemSyncData(int handle)
{
    return ::fdatasync(handle) == 0;
}

THook<bool(int)>& DataSyncer()
{
    static THook<bool(int)> hook(&SystemSyncData);
    return hook;
}

bool RenameFile(const QString& from, const QString& to, bool replace)
{
    if (from.isEmpty() || to.isEmpty()) return false;
    const QByteArray f = QFile::encodeName(from);
    const QByteArray t = QFile::encodeName(to);
    if (replace) return std::rename(f.constData(), t.constData()) == 0;
    // Never over a file that appeared between a look and the rename.
    if (::renameat2(AT_FDCWD, f.constData(), AT_FDCWD, t.constData(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without that rename: a file gets its new name as a link
    // (which fails on a taken name), then loses the old one.
    struct stat st = {};
    if (::lstat(f.constData(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode)) {
        if (::link(f.constData(), t.constData()) != 0) return false;
        return ::unlink(f.constData()) == 0;
    }
    if (::lstat(t.constData(), &st) == 0) return false;
    return std::rename(f.constData(), t.constData()) == 0;
}

THook<bool(const QString&, const QString&, bool)>& FileRenamer()
{
    static THook<bool(const QString&, const QString&, bool)> hook(&RenameFile);
    return hook;
}

bool KeepFile(const QString& path, const QString& kept)
{
    errno = 0;
    return FileKeeper()(path, kept);
}

bool SystemKeepFile(const QString& path, const QString& kept)
{
    const QByteArray p = QFile::encodeName(path);
    const QByteArray k = QFile::encodeName(kept);
    if (::link(p.constData(), k.constData()) == 0) return true;
    if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK && errno != EXDEV) return false;
    // No links here (a FAT medium): a copy, flushed before it is relied on.
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly)) return false;
    QFile copy(kept);
    if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly, source.permissions())) return false;
    const bool ok = copy.write(source.readAll()) == source.size() && source.error() == QFileDevice::NoError &&
                    FlushToDisk(copy);
    copy.close();
    if (!ok) QFile::remove(kept);
    return ok;
}

THook<bool(const QString&, const QString&)>& FileKeeper()
{
    static THook<bool(const QString&, const QString&)> hook(&SystemKeepFile);
    return hook;
}

bool SyncFolder(const QString& folder)
{
    errno = 0;
    return FolderSyncer()(folder);
}

bool SystemSyncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // Some file systems cannot sync a folder: their renames are on the disk
    // as soon as made, or never promised to be.
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    ::close(fd);
    return ok;
}

THook<bool(const QString&)>& FolderSyncer()
{
    static THook<bool(const QString&)> hook(&SystemSyncFolder);
    return hook;
}

bool PutBackFile(const QString& kept, const QString& path)
{
    struct stat a = {};
    struct stat b = {};
    if (::lstat(QFile::encodeName(kept).constData(), &a) == 0 &&
        ::lstat(QFile::encodeName(path).constData(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino)
        return QFile::remove(kept);
    return FileRenamer()(kept, path, true);
}

QString ReplacedPath(const QString& path)
{
    const QFileInfo info(path);
    return info.isSymLink() ? info.symLinkTarget() : path;
}

bool FlushToDisk(QFileDevice& file)
{
    errno = 0;
    return DiskFlusher()(file);
}

THook<bool(QFileDevice&)>& DiskFlusher()
{
    static THook<bool(QFileDevice&)> hook(&SystemFlushToDisk);
    return hook;
}

bool SystemFlushToDisk(QFileDevice& file)
{
    if (!file.isOpen() || !file.flush()) return false;
    const int fd = file.handle();
    return fd >= 0 && ::fsync(fd) == 0;
}

// ---- TNewFile ------------------------------------------------------------------

namespace {

constexpr QFileDevice::Permissions kUserOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The words of File's own error, else of Error: a write that came short
// leaves the file without one, and only errno says why.
QString CauseOf(const QFileDevice& file, int error)
{
    const QString own = SystemCause(file);
    return own.isEmpty() ? SystemCause(error) : own;
}

bool Taken(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QString FolderOf(const QString& path)
{
    return QFileInfo(path).absolutePath() + QLatin1Char('/');
}

} // namespace

TNewFile::TNewFile(const QString& target, const QString& workName) : m_target(target), m_workName(workName) {}

TNewFile::~TNewFile()
{
    if (m_file.isOpen()) m_file.close();
    if (!m_keep && !m_file.fileName().isEmpty()) QFile::remove(m_file.fileName());
}

bool TNewFile::Open(std::optional<QFileDevice::Permissions> permissions)
{
    const QFileInfo target(m_target);
    if (!permissions) permissions = target.exists() ? target.permissions() : kUserOnly;
    // Created new, never over a file that is there: a work file left by an
    // earlier run that failed is replaced first.
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString name;
        if (!m_workName.isEmpty()) {
            name = m_workName.contains(QLatin1Char('/')) ? m_workName : FolderOf(m_target) + m_workName;
            if (attempt > 0) return m_ok = false;
            if (Taken(name)) QFile::remove(name);
        } else {
            name = m_target + QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16,
                                                            QLatin1Char('0'));
            if (Taken(name)) continue;
        }
        m_file.setFileName(name);
        if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered, *permissions)) {
            // Held while it is being written and until it is in place: a
            // start that finds it unheld knows its writer is gone.
            static_cast<void>(::flock(m_file.handle(), LOCK_EX | LOCK_NB));
            // The permissions of a replaced file are given whatever the umask took of them.
            if (!m_file.setPermissions(*permissions)) break;
            return true;
        }
        if (!Taken(name)) break;
    }
    m_error = SystemCause(m_file);
    m_file.setFileName(QString()); // nothing of ours to remove
    return m_ok = false;
}

bool TNewFile::Write(const char* data, qint64 size)
{
    if (!m_ok || !m_file.isOpen()) return m_ok = false;
    errno = 0;
    if (m_file.write(data, size) == size) return true;
    m_error = CauseOf(m_file, errno);
    return m_ok = false;
}

bool TNewFile::Finish()
{
    if (!m_ok || !m_file.isOpen()) return m_ok = false;
    if (!FlushToDisk(m_file)) {
        m_error = CauseOf(m_file, errno);
        return m_ok = false;
    }
    return true;
}

bool TNewFile::ReplaceTarget()
{
    if (!m_ok || m_file.fileName().isEmpty()) return false;
    errno = 0;
    if (!FileRenamer()(m_file.fileName(), m_target, true)) {
        m_error = SystemCause(errno);
        return false;
    }
    Keep();
    // Said done only once the new name is on the disk.
    if (!SyncFolder(FolderOf(m_target))) {
        m_error = SystemCause(errno);
        return false;
    }
    return true;
}

void TNewFile::Keep()
{
    m_keep = true;
    if (m_file.isOpen()) m_file.close();
}

// ---- TFileUpdate ---------------------------------------------------------------

TFileUpdate::TFileUpdate(const QString& journalFolder, const QString& title) : m_journal(journalFolder, title)
{
}

TFileUpdate::~TFileUpdate()
{
    if (!m_ended) static_cast<void>(Abandon(QString()));
}

bool TFileUpdate::Stage(const QString& target, const QByteArray& bytes, const QString& workName)
{
    const QString staged = workName.isEmpty() ? m_journal.WorkName() : FolderOf(target) + workName;
    if (!NoteWork({staged})) {
        static_cast<void>(Abandon(staged));
        return false;
    }
    TNewFile file(target, staged);
    if (file.Open() && file.Write(bytes) && file.Finish()) {
        file.Keep();
        m_staged.push_back({target, file.FileName()});
        return true;
    }
    static_cast<void>(Abandon(file.FileName().isEmpty() ? target : file.FileName(), file.ErrorString()));
    return false;
}

bool TFileUpdate::NoteWork(const QStringList& paths)
{
    for (const QString& path : paths) {
        m_journal.Work(path);
        m_work << path;
    }
    return m_journal.Flush();
}

void TFileUpdate::StageFile(const QString& target, const QString& staged)
{
    m_staged.push_back({target, staged});
}

void TFileUpdate::Rename(const QString& from, const QString& to, bool replace)
{
    m_extraRenames.push_back({from, to, QString(), replace});
}

void TFileUpdate::Remove(const QString& path)
{
    m_removals << path;
}

void TFileUpdate::RemoveWork()
{
    for (const QString& path : m_work) {
        const QFileInfo info(path);
        if (info.isDir() && !info.isSymLink())
            QDir(path).removeRecursively();
        else if (info.exists() || info.isSymLink())
            QFile::remove(path);
    }
    m_work.clear();
}

TWriteResult TFileUpdate::Commit()
{
    if (m_ended) return m_failure; // abandoned already
    // Every rename, each old file to be kept under a name of the journal's.
    std::vector<TJournalRename> renames;
    for (const TStaged& file : m_staged)
        renames.push_back({file.Staged, ReplacedPath(file.Target), QString(), true});
    renames.insert(renames.end(), m_extraRenames.begin(), m_extraRenames.end());
    for (TJournalRename& r : renames)
        if (r.Replace && Taken(r.To)) r.Kept = m_journal.WorkName();
    // From here on a start finishes the update: every new file is whole.
    if (!m_journal.Commit(renames, m_removals))
        return Abandon(renames.empty() ? QString() : renames.front().To);
    m_committed = true;
    QStringList folders;
    for (const TJournalRename& r : renames) {
        if (!r.Kept.isEmpty()) {
            if (!KeepFile(r.To, r.Kept)) return Abandon(r.To, SystemCause(errno));
            m_kept << r.Kept;
        }
        // A file the update renames of its own is named by its old name.
        errno = 0;
        if (!FileRenamer()(r.From, r.To, r.Replace))
            return Abandon(r.Replace ? r.To : r.From, SystemCause(errno));
        m_made.push_back(r);
        if (!folders.contains(FolderOf(r.To))) folders << FolderOf(r.To);
    }
    for (const QString& folder : folders)
        if (!SyncFolder(folder)) return Abandon(folder, SystemCause(errno));
    // Everything is in place: what goes goes, then the kept files.
    for (const QString& removal : m_removals) {
        QFile::remove(removal);
        if (!folders.contains(FolderOf(removal))) folders << FolderOf(removal);
    }
    if (!m_removals.isEmpty())
        for (const QString& folder : folders)
            static_cast<void>(SyncFolder(folder));
    for (const QString& kept : m_kept)
        QFile::remove(kept);
    RemoveWork();
    static_cast<void>(m_journal.Finish());
    m_ended = true;
    m_staged.clear();
    m_made.clear();
    m_failure = TWriteResult::Success();
    return m_failure;
}

TWriteResult TFileUpdate::Abandon(const QString& file, const QString& cause)
{
    if (m_ended) return m_failure; // the first failure is the one told
    m_ended = true;
    bool undone = true;
    // A commit given up is written first: a start then undoes it too. Should
    // that fail, the renames stay for the next start to finish.
    if (m_committed && !m_journal.Uncommit()) undone = false;
    if (undone) {
        QStringList folders;
        for (auto r = m_made.rbegin(); r != m_made.rend(); ++r) {
            undone =
                (!r->Kept.isEmpty() ? PutBackFile(r->Kept, r->To) : FileRenamer()(r->To, r->From, false)) &&
                undone;
            if (!folders.contains(FolderOf(r->To))) folders << FolderOf(r->To);
        }
        for (const QString& folder : folders)
            undone = SyncFolder(folder) && undone;
    }
    m_made.clear();
    // A new file that could not be taken back out of its target's place may
    // be the only copy of that target's content: everything stays then, for
    // the next start, which the journal tells what to do.
    if (undone) {
        for (const TStaged& staged : m_staged)
            QFile::remove(staged.Staged);
        for (const QString& kept : m_kept)
            QFile::remove(kept);
        RemoveWork();
        static_cast<void>(m_journal.Finish());
    }
    m_staged.clear();
    m_kept.clear();
    m_failure = TWriteResult::Failure(file, cause);
    m_failure.Restored = undone;
    return m_failure;
}

// ---- One file ------------------------------------------------------------------

TWriteResult SaveWholeFile(const QString& path, const QByteArray& bytes, const QString& workName)
{
    // A link is followed: the file it leads to is replaced, the link stays.
    TNewFile file(ReplacedPath(path), workName);
    if (file.Open() && file.Write(bytes) && file.Finish() && file.ReplaceTarget())
        return TWriteResult::Success();
    return TWriteResult::Failure(path, file.ErrorString());
}

} // namespace platform
