#include "platform/FileWrite.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace platform {

// ---- The system's steps --------------------------------------------------------

qint64 WriteAt(int handle, const char* data, qint64 size, qint64 offset)
{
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
    const QFileInfo target(to);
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
    if (!file.isOpen() || !file.flush()) return false;
    const int fd = file.handle();
    return fd >= 0 && ::fsync(fd) == 0;
}

// ---- TNewFile ------------------------------------------------------------------

namespace {

constexpr QFileDevice::Permissions kUserOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

bool Taken(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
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
    const QString folder = target.absolutePath() + QLatin1Char('/');
    if (!permissions) permissions = target.exists() ? target.permissions() : kUserOnly;
    // Created new, never over a file that is there: a work file left by an
    // earlier run that failed is replaced first.
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString name;
        if (!m_workName.isEmpty()) {
            name = folder + m_workName;
            if (attempt > 0) return m_ok = false;
            if (Taken(name)) QFile::remove(name);
        } else {
            name = m_target +
                   QStringLiteral(".%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
            if (Taken(name)) continue;
        }
        m_file.setFileName(name);
        if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered, *permissions)) {
            // The permissions of a replaced file are given whatever the umask took of them.
            if (!m_file.setPermissions(*permissions)) break;
            return true;
        }
        if (!Taken(name)) break;
    }
    m_error = m_file.errorString();
    m_file.setFileName(QString()); // nothing of ours to remove
    return m_ok = false;
}

bool TNewFile::Write(const char* data, qint64 size)
{
    if (!m_ok || !m_file.isOpen()) return m_ok = false;
    if (m_file.write(data, size) == size) return true;
    m_error = m_file.errorString();
    return m_ok = false;
}

bool TNewFile::Finish()
{
    if (!m_ok || !m_file.isOpen()) return m_ok = false;
    if (!FlushToDisk(m_file)) {
        m_error = m_file.errorString();
        m_file.close();
        return m_ok = false;
    }
    m_file.close();
    if (m_file.error() != QFileDevice::NoError) {
        m_error = m_file.errorString();
        return m_ok = false;
    }
    return true;
}

bool TNewFile::ReplaceTarget()
{
    if (!m_ok || m_file.isOpen() || m_file.fileName().isEmpty()) return false;
    if (!FileRenamer()(m_file.fileName(), m_target, true)) {
        m_error = QStringLiteral("impossible de remplacer le fichier");
        return false;
    }
    m_keep = true;
    return true;
}

// ---- TFileUpdate ---------------------------------------------------------------

TFileUpdate::~TFileUpdate()
{
    if (!m_done) static_cast<void>(Abandon(QString()));
}

QString TFileUpdate::AsideName(const QString& folder)
{
    for (int n = 1;; ++n) {
        const QString path = folder + QStringLiteral("Kestrova-aside-%1.tmp").arg(n);
        if (!Taken(path)) return path;
    }
}

bool TFileUpdate::Stage(const QString& target, const QByteArray& bytes, const QString& workName)
{
    TNewFile file(target, workName);
    if (file.Open() && file.Write(bytes) && file.Finish()) {
        file.Keep();
        m_staged.push_back({target, file.FileName()});
        return true;
    }
    static_cast<void>(Abandon(file.FileName().isEmpty() ? target : file.FileName(), file.ErrorString()));
    return false;
}

void TFileUpdate::StageFile(const QString& target, const QString& staged)
{
    m_staged.push_back({target, staged});
}

bool TFileUpdate::Rename(const QString& from, const QString& to)
{
    if (!FileRenamer()(from, to, false)) return false;
    m_renames.emplace_back(from, to);
    return true;
}

TReplaceResult TFileUpdate::Commit()
{
    if (m_done) return m_failure; // abandoned already
    for (const TStaged& file : m_staged) {
        const QString folder = QFileInfo(file.Target).absolutePath() + QLatin1Char('/');
        if (Taken(file.Target)) {
            const QString aside = AsideName(folder);
            if (!Rename(file.Target, aside)) return Abandon(file.Target, QStringLiteral("renommage refusé"));
            m_asides.push_back(aside);
        }
        if (!Rename(file.Staged, file.Target))
            return Abandon(file.Target, QStringLiteral("renommage refusé"));
    }
    // Everything is in place: what was put aside goes.
    for (const QString& aside : m_asides)
        QFile::remove(aside);
    m_done = true;
    m_staged.clear();
    m_renames.clear();
    m_failure = TReplaceResult{TReplaceResult::TOutcome::Replaced, {}, {}};
    return m_failure;
}

TReplaceResult TFileUpdate::Abandon(const QString& file, const QString& cause)
{
    if (m_done) return m_failure; // the first failure is the one told
    bool undone = true;
    for (auto it = m_renames.rbegin(); it != m_renames.rend(); ++it)
        undone = FileRenamer()(it->second, it->first, false) && undone;
    m_renames.clear();
    // A new file that could not be taken back out of its target's place is
    // now the only copy of that target's content: it stays, as does every
    // old file put aside.
    if (undone) {
        for (const TStaged& staged : m_staged)
            QFile::remove(staged.Staged);
    }
    m_staged.clear();
    m_asides.clear();
    m_done = true;
    m_failure = {undone ? TReplaceResult::TOutcome::Unchanged : TReplaceResult::TOutcome::Damaged, file,
                 cause};
    return m_failure;
}

// ---- One file ------------------------------------------------------------------

bool SaveWholeFile(const QString& path, const QByteArray& bytes, QString* error, const QString& workName)
{
    // A link is followed: the file it leads to is replaced, the link stays.
    const QFileInfo info(path);
    TNewFile file(info.isSymLink() ? info.symLinkTarget() : path, workName);
    if (file.Open() && file.Write(bytes) && file.Finish() && file.ReplaceTarget()) return true;
    if (error) *error = path + QStringLiteral(" : ") + file.ErrorString();
    return false;
}

} // namespace platform
