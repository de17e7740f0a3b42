#pragma once

#include "platform/FileJournal.h"
#include "platform/Hook.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

// Everything that puts the programs' files on the disk: the system's steps
// (positioned writes, flushes, renames), each replaceable so that a test can
// make one of them fail, and the one way a file is replaced safely: written
// whole beside it, flushed and checked, then renamed into place; files that
// change together are put in place together or not at all.

namespace platform {

// ---- The system's steps --------------------------------------------------------

// The system's words for a step that failed: for Error (an errno value),
// empty for 0; for File, its error's words, empty when it has none (a read
// that only came short). Errno is cleared before each step whose cause is
// told, so that a step that failed without saying why (a test's hook) gives
// none rather than an earlier step's.
QString SystemCause(int error);
QString SystemCause(const QFileDevice& file);

// Writes Size bytes at Offset of the open file Handle, without moving its
// position; the number of bytes written (fewer on a full disk), -1 on an
// error. Record writes in place go through it.
qint64 WriteAt(int handle, const char* data, qint64 size, qint64 offset);
qint64 SystemWriteAt(int handle, const char* data, qint64 size, qint64 offset);
THook<qint64(int handle, const char* data, qint64 size, qint64 offset)>& FileWriter();

// Puts what the system still holds of an open file's data on the disk
// (fdatasync): what was written in place is then safe from a power cut.
// False when the disk refused some of it, which is a failed write.
[[nodiscard]] bool SyncData(int handle);
[[nodiscard]] bool SystemSyncData(int handle);
THook<bool(int handle)>& DataSyncer();

// Renames a file or a folder inside one file system. With Replace, an
// existing target file is replaced in one step: at every moment the name
// holds either the old file or the new one. Without it, the rename is made
// only while the target name is free, in one step too (never over a file
// that appeared meanwhile), and fails otherwise.
[[nodiscard]] bool RenameFile(const QString& from, const QString& to, bool replace);
THook<bool(const QString& from, const QString& to, bool replace)>& FileRenamer();

// A second name for Path's file (a hard link), to keep it when another file
// is renamed over Path; a copy written and flushed where the file system has
// no links. False when neither could be made.
[[nodiscard]] bool KeepFile(const QString& path, const QString& kept);
[[nodiscard]] bool SystemKeepFile(const QString& path, const QString& kept);
THook<bool(const QString& path, const QString& kept)>& FileKeeper();

// Puts a folder's entries on the disk (the names that renames, new files
// and removals changed in it), so that after a power cut a replaced file
// does not come back under its name.
[[nodiscard]] bool SyncFolder(const QString& folder);
[[nodiscard]] bool SystemSyncFolder(const QString& folder);
THook<bool(const QString& folder)>& FolderSyncer();

// Writes what the system still holds of an open file to the disk, so that a
// file renamed over another afterwards is whole even after a power cut.
// False when either step fails: the file may then be short on the disk.
[[nodiscard]] bool FlushToDisk(QFileDevice& file);
[[nodiscard]] bool SystemFlushToDisk(QFileDevice& file);
THook<bool(QFileDevice& file)>& DiskFlusher();

// Kept, a file kept when another took Path's name, back under that name.
// When Path is still Kept's file (the other never took its place), Kept
// only goes: a rename between two names of one file does nothing.
[[nodiscard]] bool PutBackFile(const QString& kept, const QString& path);

// The file a replacement of Path replaces: where a link leads, so that the
// link stays; Path itself otherwise.
QString ReplacedPath(const QString& path);

// ---- Replacing files -----------------------------------------------------------

// A new file written beside the file it is to replace, unbuffered so that a
// short write shows at once, and locked while it is open: a start that
// finds a new file nobody holds (its writer was killed) removes it.
// Removed when it goes out of scope unless it was put in place.
class TNewFile
{
public:
    // In Target's folder under WorkName when given (a work file the program
    // names, or a full path), else under Target's name plus a random
    // suffix and ".tmp".
    explicit TNewFile(const QString& target, const QString& workName = QString());
    ~TNewFile();
    TNewFile(const TNewFile&) = delete;
    TNewFile& operator=(const TNewFile&) = delete;

    // Created with Permissions; without them, with those of the file it
    // replaces, or readable by the user only when there is none.
    [[nodiscard]] bool Open(std::optional<QFileDevice::Permissions> permissions = std::nullopt);
    [[nodiscard]] bool Write(const char* data, qint64 size);
    [[nodiscard]] bool Write(const QByteArray& bytes) { return Write(bytes.constData(), bytes.size()); }
    // Flushed to the disk; false when that or any write failed. It stays
    // open (and locked) until it is put in place or goes.
    [[nodiscard]] bool Finish();
    // Renamed over its target in one step, then the folder synced; false
    // when it could not be.
    [[nodiscard]] bool ReplaceTarget();
    // It has been put in place by the caller: it stays.
    void Keep();

    QString FileName() const { return m_file.fileName(); }
    QString Target() const { return m_target; }
    // The system's words for the step that failed; empty when it gave none.
    QString ErrorString() const { return m_error; }

private:
    QString m_target;
    QString m_workName;
    QFile m_file;
    QString m_error;
    bool m_ok = true;
    bool m_keep = false;
};

// How a command that writes files ended, for its caller to report: done or
// not, the file whose step failed (or that could not be opened again) with
// the system's words for it, and after a failure whether every file is as
// it was.
struct TWriteResult
{
    bool Done = false;    // what the command writes is on the disk
    bool Reopened = true; // the files it holds open are open again
    bool Restored = true; // after a failure: every file as it was (else the next start puts them back)
    QString File;         // the file whose step failed, or that could not be opened again
    QString Cause;        // the system's words for it, when it gave some

    bool Ok() const { return Done && Reopened; }

    static TWriteResult Success() { return {true, true, true, {}, {}}; }
    static TWriteResult Failure(const QString& file, const QString& cause = QString())
    {
        return {false, true, true, file, cause};
    }
    // Done, but File could not be opened again afterwards.
    static TWriteResult NotReopened(const QString& file, const QString& cause = QString())
    {
        return {true, false, true, file, cause};
    }
};

// Files that change together, as one command with its journal on the disk
// (TFileJournal): each new file is written whole beside its target first
// (Stage), then all take their places (Commit), each in one rename over the
// old file, which is kept under another name (a link) until every new file
// is in place. The journal knows every work file before it is made and,
// once every new file is whole, the renames: a command cut short is undone
// or finished by the next start. When a step fails, every rename of the
// update is undone, last first, and the new files are removed.
class TFileUpdate
{
public:
    // The journal goes in JournalFolder (the data folder); Title says the
    // command to the user.
    TFileUpdate(const QString& journalFolder, const QString& title);
    ~TFileUpdate();
    TFileUpdate(const TFileUpdate&) = delete;
    TFileUpdate& operator=(const TFileUpdate&) = delete;

    // Bytes to become Target's whole content, written beside it now (under
    // WorkName when given, else a work name of the journal's) and flushed.
    // False when that failed: the update is then abandoned and Failure()
    // says so.
    [[nodiscard]] bool Stage(const QString& target, const QByteArray& bytes,
                             const QString& workName = QString());
    // Work files or folders the caller is about to make for the update (the
    // files it stages itself): noted on the disk first, so that a command cut
    // short leaves none behind. False when they could not be.
    [[nodiscard]] bool NoteWork(const QStringList& paths);
    // A file the caller wrote (noted with NoteWork) and flushed on Target's
    // file system, to take Target's place; removed with the update when it
    // does not.
    void StageFile(const QString& target, const QString& staged);
    // A rename of its own that belongs to the update (a photo moved along
    // with the files, a file kept under another name): made with the others
    // at the commit; Replace as RenameFile.
    void Rename(const QString& from, const QString& to, bool replace = false);
    // A file removed once every rename is made.
    void Remove(const QString& path);

    // Every staged file and rename in place, in the order given, then the
    // removals; the folders synced.
    [[nodiscard]] TWriteResult Commit();
    // Undoes every rename made so far and removes the staged files: the
    // result of a failure at File for Cause, Restored unless a rename could
    // not be undone.
    TWriteResult Abandon(const QString& file, const QString& cause = QString());
    // The result of the first Stage that failed.
    TWriteResult Failure() const { return m_failure; }

    TFileJournal& Journal() { return m_journal; }

private:
    struct TStaged
    {
        QString Target;
        QString Staged;
    };
    void RemoveWork();

    TFileJournal m_journal;
    std::vector<TStaged> m_staged;
    std::vector<TJournalRename> m_extraRenames;
    QStringList m_removals;
    std::vector<TJournalRename> m_made; // renames made, in order
    QStringList m_work;                 // work files and folders noted
    QStringList m_kept;                 // old files kept under another name
    bool m_committed = false;
    TWriteResult m_failure;
    bool m_ended = false;
};

// Bytes as the whole new content of Path: written beside it, flushed to the
// disk and checked, then renamed over it in one step and its folder synced.
// On any failure Path is left as it was, nothing is left beside it, and the
// result names Path with the cause. A link is followed: the file it leads to
// is replaced. A new file is readable by the user only; a replaced one keeps
// its permissions.
[[nodiscard]] TWriteResult SaveWholeFile(const QString& path, const QByteArray& bytes,
                                         const QString& workName = QString());

} // namespace platform
