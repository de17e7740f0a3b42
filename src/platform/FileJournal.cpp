/*
 * Records enough of a multi-file change to undo or finish it after a crash, and replays such
 * records at start-up. TFileJournal gathers frames in memory: lengths, bytes before they are
 * overwritten, created files, kept copies, work files, and a commit listing renames and removals.
 * Flush appends them to a journal that is created on the first flush under a temporary name,
 * locked with flock, synced and renamed. ApplyJournals skips locked journals and reads each other
 * one up to its first bad frame. If a commit stands, it carries out the renames and removals;
 * otherwise it undoes the recorded changes in reverse. It then cleans leftover work files and
 * syncs what it touched.
 */
#include "platform/FileJournal.h"

#include "platform/FileNames.h"
#include "platform/FileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <array>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// ---- The journal's bytes ------------------------------------------------------------
//
// "K5JNL01\n", then frames: a kind byte, the payload's length (4 bytes), the
// payload, and a CRC-32 of the kind and the payload. A frame cut short or
// whose check fails ends the journal: it was being written when the command
// stopped, and nothing it covers had changed yet.

constexpr char kMagic[] = "K5JNL01\n";
// The magic's length without the literal's terminating zero (sizeof kMagic would be 9).
constexpr int kMagicSize = 8;

// These byte values are stored in journals on disk; changing one makes journals written before
// read differently.
enum TKind : quint8
{
    kTitle = 1,
    kLength = 2,
    kBefore = 3,
    kCreated = 4,
    kKept = 5,
    kWork = 6,
    kCommit = 7,
    kUncommit = 8,
};

// The initial and final inversions make a result chainable: passing an earlier CRC as Crc
// continues it, so Frame's CRC of the kind, then of the payload, equals ReadFrames' single pass
// over both.
quint32 Crc32(const char* data, qsizetype size, quint32 crc = 0)
{
    // Built once, on the first call.
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (qsizetype i = 0; i < size; ++i)
        crc = table[(crc ^ static_cast<quint8>(data[i])) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Least significant byte first: 0x01020304 is stored as 04 03 02 01; TReader::U32 reads it back
// the same way.
void PutU32(QByteArray& out, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

// A negative value goes through its two's-complement bits and comes back unchanged from
// TReader::I64.
void PutI64(QByteArray& out, qint64 v)
{
    const auto u = static_cast<quint64>(v);
    for (int i = 0; i < 8; ++i)
        out.append(char((u >> (8 * i)) & 0xFF));
}

void PutBytes(QByteArray& out, const QByteArray& bytes)
{
    PutU32(out, quint32(bytes.size()));
    out.append(bytes);
}

void PutText(QByteArray& out, const QString& text)
{
    PutBytes(out, text.toUtf8());
}

// Reads a payload back; any read past its end sets Bad.
class TReader
{
public:
    // Keeps a reference to Bytes, which must outlive the reader.
    explicit TReader(const QByteArray& bytes) : m_bytes(bytes) {}
    quint32 U32()
    {
        // A short read returns 0 and marks the reader bad, so callers read every field first and
        // test Bad once.
        if (!Has(4)) return 0;
        quint32 v = 0;
        for (int i = 0; i < 4; ++i)
            v |= quint32(quint8(m_bytes[m_at + i])) << (8 * i);
        m_at += 4;
        return v;
    }
    qint64 I64()
    {
        if (!Has(8)) return 0;
        quint64 v = 0;
        for (int i = 0; i < 8; ++i)
            v |= quint64(quint8(m_bytes[m_at + i])) << (8 * i);
        m_at += 8;
        return static_cast<qint64>(v);
    }
    quint8 U8()
    {
        if (!Has(1)) return 0;
        return quint8(m_bytes[m_at++]);
    }
    QByteArray Bytes()
    {
        const quint32 n = U32();
        if (!Has(n)) return {};
        const QByteArray b = m_bytes.mid(m_at, n);
        m_at += n;
        return b;
    }
    QString Text() { return QString::fromUtf8(Bytes()); }
    bool Bad() const { return m_bad; }

private:
    // N is at most a 32-bit length, so adding it to the position cannot overflow a 64-bit count.
    bool Has(qint64 n)
    {
        if (m_at + n <= m_bytes.size()) return true;
        m_bad = true;
        return false;
    }
    const QByteArray& m_bytes;
    qsizetype m_at = 0;
    bool m_bad = false;
};

bool Exists(const QString& path)
{
    struct stat st = {};
    // lstat does not follow links, so a dangling symbolic link counts as existing.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

QString FolderOf(const QString& path)
{
    // The trailing "/" makes two files of one folder give equal strings, so the folders list keeps
    // no duplicates.
    return QFileInfo(path).absolutePath() + QLatin1Char('/');
}

bool RemovePath(const QString& path)
{
    const QFileInfo info(path);
    // A missing path counts as removed, so replaying a removal after it already happened still
    // succeeds.
    if (!info.exists() && !info.isSymLink()) return true;
    // A link to a folder is removed as a file: only the link goes, not what it points to.
    if (info.isDir() && !info.isSymLink()) return QDir(path).removeRecursively();
    return QFile::remove(path);
}

bool WriteAll(int fd, const QByteArray& bytes, qint64 offset)
{
    // A short write counts as a failure.
    return WriteAt(fd, bytes.constData(), bytes.size(), offset) == bytes.size();
}

} // namespace

// ---- TFileJournal -------------------------------------------------------------------------

TFileJournal::TFileJournal(const QString& folder, const QString& title)
    : m_folder(WithTrailingSlash(folder)), m_title(title),
      m_id(QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')))
{
}

TFileJournal::~TFileJournal()
{
    // Not finished: left for the next start, whose lock test then succeeds.
    if (m_fd >= 0) ::close(m_fd);
}

QString TFileJournal::Relative(const QString& path) const
{
    // Names are stored relative to the journal folder, so recovery resolves them against the
    // folder it is given; a path outside it gets "../" parts.
    return QDir(m_folder).relativeFilePath(path);
}

void TFileJournal::Frame(quint8 kind, const QByteArray& payload)
{
    const char k = char(kind);
    m_pending.append(k);
    PutU32(m_pending, quint32(payload.size()));
    m_pending.append(payload);
    PutU32(m_pending, Crc32(payload.constData(), payload.size(), Crc32(&k, 1)));
}

const QByteArray& TFileJournal::Named(const QString& path)
{
    // Caches the name of the last path, since Before is called many times for the same file; the
    // returned reference changes at the next call with another path.
    if (m_named.isNull() || path != m_namedPath) {
        m_namedPath = path;
        m_named = Relative(path).toUtf8();
    }
    return m_named;
}

void TFileJournal::Length(const QString& path, qint64 length)
{
    // Only the first length of a path is recorded: it is the one before any change, the one undo
    // must restore.
    if (m_lengths.contains(path)) return;
    m_lengths.insert(path);
    QByteArray p;
    PutText(p, Relative(path));
    PutI64(p, length);
    Frame(kLength, p);
}

void TFileJournal::Before(const QString& path, qint64 offset, const QByteArray& bytes)
{
    Before(path, offset, bytes.constData(), bytes.size());
}

void TFileJournal::Before(const QString& path, qint64 offset, const char* bytes, qint64 size)
{
    // Reuses one buffer across calls. The size and bytes are laid out as PutBytes would lay them
    // out, so recovery reads them with TReader::Bytes.
    m_payload.resize(0);
    PutBytes(m_payload, Named(path));
    PutI64(m_payload, offset);
    PutU32(m_payload, quint32(size));
    m_payload.append(bytes, size);
    Frame(kBefore, m_payload);
}

void TFileJournal::ReserveBefore(const QString& path, qsizetype count, qint64 bytes)
{
    // A frame: its kind, length and check, the name, the offset and the bytes' length.
    const qint64 frame = 1 + 4 + 4 + (4 + Named(path).size()) + 8 + 4;
    // For a 10-byte name each frame takes 1 + 4 + 4 + 14 + 8 + 4 = 35 bytes besides its data.
    m_pending.reserve(m_pending.size() + count * frame + bytes);
}

void TFileJournal::Created(const QString& path)
{
    QByteArray p;
    PutText(p, Relative(path));
    Frame(kCreated, p);
}

void TFileJournal::Kept(const QString& path, const QString& kept)
{
    QByteArray p;
    PutText(p, Relative(path));
    PutText(p, Relative(kept));
    Frame(kKept, p);
}

void TFileJournal::Work(const QString& path)
{
    QByteArray p;
    PutText(p, Relative(path));
    Frame(kWork, p);
}

QString TFileJournal::WorkName()
{
    // Names a work file by the journal's id and a counter starting at 1; the workFile pattern in
    // ApplyJournals matches these names.
    return m_folder + QStringLiteral("Kestrova-%1-%2.tmp").arg(m_id).arg(++m_works);
}

bool TFileJournal::Flush()
{
    // A finished journal takes no more frames.
    if (m_finished) return false;
    if (m_pending.isEmpty()) return true;
    if (m_fd < 0) {
        // Written whole under a name no start reads, then renamed: a journal
        // appears locked and with its first frames, or not at all.
        QByteArray first(kMagic, kMagicSize);
        QByteArray title;
        PutText(title, m_title);
        // The title frame must come first: the earlier frames are moved aside, the title is framed
        // into the empty buffer, and the file becomes magic + title + earlier frames.
        const QByteArray pending = std::exchange(m_pending, QByteArray());
        Frame(kTitle, title);
        first += m_pending + pending;
        m_pending.clear();
        const QString work = m_folder + QStringLiteral(".Kestrova-%1.jnl.tmp").arg(m_id);
        const int fd =
            ::open(QFile::encodeName(work).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        const QString path = m_folder + QStringLiteral("Kestrova-%1.jnl").arg(m_id);
        // The lock is taken before the final name exists, so recovery never finds this journal
        // unlocked; the data are synced before the rename, and the folder after it, so the name
        // lasts only with its frames.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !WriteAll(fd, first, 0) || !SyncData(fd) ||
            !FileRenamer()(work, path, false) || !SyncFolder(m_folder)) {
            ::close(fd);
            // On any failure both names are removed and nothing is left on disk.
            QFile::remove(work);
            QFile::remove(path);
            return false;
        }
        m_fd = fd;
        m_path = path;
        m_size = first.size();
        return true;
    }
    // Later flushes write at m_size, the end of what was last written whole.
    if (!WriteAll(m_fd, m_pending, m_size) || !SyncData(m_fd)) {
        // The frame may be torn on the disk: its check fails at the next
        // start, which takes the journal as it was before it.
        return false;
    }
    // M_size moves only after a successful write and sync, so a retried flush writes over a torn
    // frame at the same offset.
    m_size += m_pending.size();
    m_pending.clear();
    return true;
}

bool TFileJournal::Commit(const std::vector<TJournalRename>& renames, const QStringList& removals)
{
    QByteArray p;
    // Payload: the rename count, then for each rename From, To, Kept (empty when none) and a
    // Replace byte; then the removal count and the paths. It is flushed at once: from the time it
    // is on disk, recovery finishes the command instead of undoing it.
    PutU32(p, quint32(renames.size()));
    for (const TJournalRename& r : renames) {
        PutText(p, Relative(r.From));
        PutText(p, Relative(r.To));
        PutText(p, r.Kept.isEmpty() ? QString() : Relative(r.Kept));
        p.append(char(r.Replace ? 1 : 0));
    }
    PutU32(p, quint32(removals.size()));
    for (const QString& removal : removals)
        PutText(p, Relative(removal));
    Frame(kCommit, p);
    return Flush();
}

bool TFileJournal::Uncommit()
{
    // An empty frame that voids every earlier commit, so recovery undoes the command.
    Frame(kUncommit, QByteArray());
    return Flush();
}

bool TFileJournal::Finish()
{
    m_pending.clear();
    // Repeated calls, and a journal never flushed, return true with nothing on disk.
    if (m_finished || m_fd < 0) {
        m_finished = true;
        return true;
    }
    m_finished = true;
    // With m_keepForNextStart set, the file is closed, which releases its lock, and left for the
    // next start; false tells the caller.
    if (m_keepForNextStart) {
        ::close(m_fd);
        m_fd = -1;
        return false;
    }
    // Removed, then the folder synced, so that a power cut never brings back
    // the journal of a command said done (its next start would undo it).
    const bool removed = QFile::remove(m_path);
    const bool synced = removed && SyncFolder(m_folder);
    ::close(m_fd);
    m_fd = -1;
    return removed && synced;
}

// ---- Recovery -------------------------------------------------------------------------------

bool TJournalRecovery::Failed() const
{
    // True when any journal could not be put back or finished.
    return std::any_of(Commands.begin(), Commands.end(),
                       [](const TCommand& c) { return c.Outcome == TOutcome::Failed; });
}

namespace {

struct TFrame
{
    quint8 Kind = 0;
    QByteArray Payload;
};

// The frames of a journal up to its first one cut short or damaged.
std::vector<TFrame> ReadFrames(const QByteArray& bytes)
{
    std::vector<TFrame> frames;
    // A file without the magic gives no frames, so nothing is applied.
    if (bytes.size() < kMagicSize || std::memcmp(bytes.constData(), kMagic, kMagicSize) != 0) return frames;
    qsizetype at = kMagicSize;
    // The 5-byte header (kind and length) must be there before the length can be read.
    while (at + 5 <= bytes.size()) {
        const quint8 kind = quint8(bytes[at]);
        quint32 size = 0;
        for (int i = 0; i < 4; ++i)
            size |= quint32(quint8(bytes[at + 1 + i])) << (8 * i);
        // A 10-byte payload at offset 8 needs 8 + 5 + 10 + 4 = 27 bytes in the file.
        if (at + 5 + qsizetype(size) + 4 > bytes.size()) break;
        const QByteArray payload = bytes.mid(at + 5, size);
        QByteArray checked;
        checked.append(char(kind));
        checked.append(payload);
        quint32 crc = 0;
        for (int i = 0; i < 4; ++i)
            crc |= quint32(quint8(bytes[at + 5 + size + i])) << (8 * i);
        if (crc != Crc32(checked.constData(), checked.size())) break;
        frames.push_back({kind, payload});
        at += 5 + size + 4;
    }
    return frames;
}

// Puts back or finishes the command of one journal; false when some step failed.
bool ApplyFrames(const QString& folder, const std::vector<TFrame>& frames, bool& finished)
{
    const QDir base(folder);
    // Resolves a stored relative name against the journal folder and cleans out "..".
    const auto path = [&](const QString& relative) {
        return QDir::cleanPath(base.absoluteFilePath(relative));
    };
    std::vector<TJournalRename> renames;
    QStringList removals;
    bool committed = false;
    // Only the last commit counts: each commit replaces the lists, and a later uncommit voids it.
    // A commit whose payload runs short is not taken.
    for (const TFrame& f : frames) {
        if (f.Kind == kCommit) {
            TReader in(f.Payload);
            renames.clear();
            removals.clear();
            const quint32 n = in.U32();
            for (quint32 i = 0; i < n && !in.Bad(); ++i) {
                TJournalRename r;
                r.From = path(in.Text());
                r.To = path(in.Text());
                const QString kept = in.Text();
                r.Kept = kept.isEmpty() ? QString() : path(kept);
                r.Replace = in.U8() != 0;
                renames.push_back(r);
            }
            const quint32 m = in.U32();
            for (quint32 i = 0; i < m && !in.Bad(); ++i)
                removals << path(in.Text());
            committed = !in.Bad();
        } else if (f.Kind == kUncommit) {
            committed = false;
        }
    }
    finished = committed;

    bool ok = true;
    // Folders to sync afterwards, starting with the journal's own.
    QStringList folders{folder};
    const auto touched = [&](const QString& file) {
        const QString f = FolderOf(file);
        if (!folders.contains(f)) folders << f;
    };
    QStringList written;
    if (committed) {
        for (const TJournalRename& r : renames) {
            // Without Replace, an existing To likewise means the rename is done; skipping both
            // cases makes a second replay harmless.
            if (!Exists(r.From)) continue; // made before the cut
            if (!r.Replace && Exists(r.To)) continue;
            // The call comes before "&& ok", so each step still runs after an earlier failure.
            ok = FileRenamer()(r.From, r.To, r.Replace) && ok;
            touched(r.To);
        }
        for (const QString& removal : removals) {
            ok = RemovePath(removal) && ok;
            touched(removal);
        }
        // Kept copies are dropped only after every rename and removal; a failure here is ignored.
        for (const TJournalRename& r : renames)
            if (!r.Kept.isEmpty()) RemovePath(r.Kept);
    } else {
        // The renames a given-up commit made, last first.
        for (auto r = renames.rbegin(); r != renames.rend(); ++r) {
            // A rename that kept the old target puts that copy back over To; one that did not is
            // reversed only if it happened (From gone, To present).
            if (!r->Kept.isEmpty()) {
                if (Exists(r->Kept)) ok = PutBackFile(r->Kept, r->To) && ok;
            } else if (!Exists(r->From) && Exists(r->To)) {
                ok = FileRenamer()(r->To, r->From, false) && ok;
            }
            touched(r->To);
        }
        // Frames are undone last first. Bytes overwritten twice at one offset are restored from
        // the later frame first, then from the earliest, so the original bytes are the last ones
        // written.
        for (auto f = frames.rbegin(); f != frames.rend(); ++f) {
            TReader in(f->Payload);
            switch (f->Kind) {
            case kBefore: {
                const QString file = path(in.Text());
                const qint64 offset = in.I64();
                const QByteArray bytes = in.Bytes();
                if (in.Bad()) break;
                // Without O_CREAT, a missing file is not made again; a missing file is not a
                // failure, but any other open error is.
                const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CLOEXEC);
                if (fd < 0) {
                    ok = ok && errno == ENOENT;
                    break;
                }
                struct stat st = {};
                // Beyond the end, the record was appended by the command: the
                // length cuts it off.
                if (::fstat(fd, &st) == 0 && offset + bytes.size() <= st.st_size)
                    ok = WriteAll(fd, bytes, offset) && ok;
                ::close(fd);
                // Rewritten files are synced once, after every frame.
                if (!written.contains(file)) written << file;
                break;
            }
            case kLength: {
                const QString file = path(in.Text());
                const qint64 length = in.I64();
                if (in.Bad()) break;
                QFile cut(file);
                // Cuts off what the command appended; a file already shorter is left alone.
                if (cut.exists() && cut.size() > length) ok = cut.resize(length) && ok;
                if (!written.contains(file)) written << file;
                break;
            }
            case kCreated: {
                const QString file = path(in.Text());
                // A file the command created is removed.
                ok = RemovePath(file) && ok;
                touched(file);
                break;
            }
            case kKept: {
                const QString file = path(in.Text());
                const QString kept = path(in.Text());
                // The former content, kept beside it, is put back.
                if (!in.Bad() && Exists(kept)) ok = PutBackFile(kept, file) && ok;
                touched(file);
                break;
            }
            default:
                break;
            }
        }
    }
    // Runs whether committed or not: work files always go, and after a commit the kept copies
    // named by Kept frames go too (the first name is skipped).
    for (const TFrame& f : frames) {
        TReader in(f.Payload);
        if (f.Kind == kWork) RemovePath(path(in.Text()));
        if (f.Kind == kKept && committed) {
            in.Text();
            RemovePath(path(in.Text()));
        }
    }
    for (const QString& file : written) {
        // A file that cannot be opened any longer is skipped rather than counted as a failure.
        const int fd = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0) continue;
        ok = SyncData(fd) && ok;
        ::close(fd);
    }
    // Syncing the folders makes the renames and removals themselves last.
    for (const QString& synced : folders)
        ok = SyncFolder(synced) && ok;
    return ok;
}

QString TitleOf(const std::vector<TFrame>& frames)
{
    for (const TFrame& f : frames) {
        if (f.Kind != kTitle) continue;
        TReader in(f.Payload);
        // Gives the first title frame; empty when none survived.
        return in.Text();
    }
    return QString();
}

// The names in Folder that end with Suffix.
QStringList NamesEndingWith(const QString& folder, const char* suffix)
{
    QStringList names;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) return names;
    const std::size_t n = std::strlen(suffix);
    while (const dirent* entry = ::readdir(dir)) {
        const std::size_t length = std::strlen(entry->d_name);
        // The name must be longer than the suffix, so a bare ".tmp" is not matched. Matching is
        // case-sensitive.
        if (length > n && std::strcmp(entry->d_name + length - n, suffix) == 0)
            names << QFile::decodeName(entry->d_name);
    }
    ::closedir(dir);
    return names;
}

// Removes the file at Path when no program holds it locked (its writer gone).
void RemoveUnlocked(const QString& path)
{
    // O_NOFOLLOW makes the open fail on a symbolic link, so a link is never removed here.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return;
    // The lock is granted only when no other open file holds it.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) QFile::remove(path);
    ::close(fd);
}

} // namespace

TJournalRecovery ApplyJournals(const QString& folderIn, const QStringList& others)
{
    TJournalRecovery recovery;
    const QString folder = WithTrailingSlash(folderIn);
    const QStringList journals = NamesEndingWith(folder, ".jnl");
    for (const QString& name : journals) {
        // Only names with the journal prefix are read.
        if (!name.startsWith(QLatin1String("Kestrova-"))) continue;
        const QString path = folder + name;
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        // Held by a program whose command still runs: its own to finish.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            continue;
        }
        QByteArray bytes;
        {
            // Reads through the locked descriptor without closing it, so the lock holds until the
            // file is removed.
            QFile file;
            if (file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) bytes = file.readAll();
        }
        const std::vector<TFrame> frames = ReadFrames(bytes);
        bool finished = false;
        const bool ok = ApplyFrames(folder, frames, finished);
        TJournalRecovery::TCommand command;
        command.Title = TitleOf(frames);
        // A failed step outranks the commit: Failed, else Finished after a commit, else Undone.
        command.Outcome = !ok        ? TJournalRecovery::TOutcome::Failed
                          : finished ? TJournalRecovery::TOutcome::Finished
                                     : TJournalRecovery::TOutcome::Undone;
        // A journal that could not be applied stays for the next start.
        if (ok) {
            // Removed while still locked, then the folder synced so the removal lasts.
            QFile::remove(path);
            static_cast<void>(SyncFolder(folder));
        }
        ::close(fd);
        // A journal cut short before any frame covered anything changed nothing.
        if (!command.Title.isEmpty() || !ok) recovery.Commands.push_back(command);
    }
    // Journals that never took their name, work files whose command ended
    // before it could remove them, and whole-file saves cut short.
    static const QRegularExpression newFile(QStringLiteral("\\.[0-9a-f]{8}\\.tmp\\z"));
    // A work file is removed only once its journal no longer exists; while the journal stays, its
    // Work frames cover it.
    static const QRegularExpression workFile(QStringLiteral("\\AKestrova-([0-9a-f]{8})-[0-9]+\\.tmp\\z"));
    for (const QString& name : NamesEndingWith(folder, ".jnl.tmp"))
        RemoveUnlocked(folder + name);
    for (const QString& name : NamesEndingWith(folder, ".tmp")) {
        const QRegularExpressionMatch work = workFile.match(name);
        if (work.hasMatch() && !Exists(folder + QStringLiteral("Kestrova-%1.jnl").arg(work.captured(1))))
            RemovePath(folder + name);
    }
    QStringList folders{folder};
    for (const QString& other : others)
        folders << WithTrailingSlash(other);
    for (const QString& f : folders) {
        // Files ending in "." followed by 8 hex digits and ".tmp" go from the journal folder and
        // from the others, but only when no process holds them locked.
        for (const QString& name : NamesEndingWith(f, ".tmp"))
            if (newFile.match(name).hasMatch()) RemoveUnlocked(f + name);
    }
    return recovery;
}

QString JournalRecoveryMessage(const TJournalRecovery& recovery)
{
    // No commands give an empty message.
    if (recovery.Commands.empty()) return QString();
    QStringList lines{
        QStringLiteral("Le programme a été interrompu (arrêt forcé ou coupure de courant) pendant :")};
    for (const TJournalRecovery::TCommand& c : recovery.Commands) {
        // An untitled command is named by a generic French phrase.
        const QString what = c.Title.isEmpty() ? QStringLiteral("une modification des fichiers") : c.Title;
        switch (c.Outcome) {
        case TJournalRecovery::TOutcome::Undone:
            lines << QStringLiteral("- %1 : les fichiers ont été remis dans leur état d'avant.").arg(what);
            break;
        case TJournalRecovery::TOutcome::Finished:
            lines << QStringLiteral("- %1 : l'opération a été terminée.").arg(what);
            break;
        case TJournalRecovery::TOutcome::Failed:
            lines << QStringLiteral("- %1 : les fichiers n'ont pas pu être remis en état ; "
                                    "ce sera tenté de nouveau au prochain lancement.")
                         .arg(what);
            break;
        }
    }
    // The lines are joined with a carriage return.
    return lines.join(QLatin1Char('\r'));
}

bool IsWorkFileName(const QString& fileName)
{
    // Case-insensitive; "x.jnl.tmp" matches through its ".tmp" ending.
    return fileName.endsWith(QLatin1String(".tmp"), Qt::CaseInsensitive) ||
           fileName.endsWith(QLatin1String(".jnl"), Qt::CaseInsensitive);
}

} // namespace platform
