#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

// What a command that changes the data files leaves on the disk before its
// first change, so that when it is cut short (the process killed, a crash, a
// power cut) the next start of either program puts the files back as they
// were before it, or, once all its new files were whole, finishes it: never
// in between. As a rollback journal does: one journal file per command in
// the data folder ("Kestrova-" + an id + ".jnl"), locked while the command
// runs (another program's start leaves it alone then), on the disk before any
// file it covers changes, and removed once the command is on the disk.

namespace platform {

// One rename of a command's commit, in the order made: From's file takes
// To's name. Kept, when To exists, is where To's file is kept (a link) so
// that the rename can be undone. Replace: To may exist (else it must not).
struct TJournalRename
{
    QString From;
    QString To;
    QString Kept;
    bool Replace = true;
};

class TFileJournal
{
public:
    // A journal in Folder (ending with "/"), made on the disk at the first
    // Flush; Title says the command to the user ("l'enregistrement d'une fiche").
    TFileJournal(const QString& folder, const QString& title);
    // A journal that was neither finished nor given up stays on the disk for
    // the next start, which puts back or finishes its command.
    ~TFileJournal();
    TFileJournal(const TFileJournal&) = delete;
    TFileJournal& operator=(const TFileJournal&) = delete;

    // ---- What the next start undoes ------------------------------------------------

    // Path's length before the command: the next start cuts it back to it.
    // Only the first one given for a path counts.
    void Length(const QString& path, qint64 length);
    // Bytes that lie at Offset of Path before the command writes there.
    void Before(const QString& path, qint64 offset, const QByteArray& bytes);
    void Before(const QString& path, qint64 offset, const char* bytes, qint64 size);
    // Room for Count more Before frames of Path holding Bytes in all, made
    // once rather than as they come.
    void ReserveBefore(const QString& path, qsizetype count, qint64 bytes);
    // A file or folder the command makes: removed when the command is undone.
    void Created(const QString& path);
    // A file the command replaces, its old content kept as Kept (a link):
    // Kept takes Path's name again when the command is undone, and goes when
    // it is done.
    void Kept(const QString& path, const QString& kept);
    // A work file or folder of the command: removed whatever happens.
    void Work(const QString& path);
    // What was given since the last flush put on the disk (the journal made
    // and its folder synced the first time). False when it could not be: the
    // command must then change nothing.
    [[nodiscard]] bool Flush();

    // ---- What the next start finishes ----------------------------------------------

    // The renames that put the command's new files in place, then the files
    // it removes, written once every new file is whole on the disk: from then
    // on the next start makes the renames that were not made.
    [[nodiscard]] bool Commit(const std::vector<TJournalRename>& renames, const QStringList& removals);
    // The commit given up (a rename failed): the next start undoes it again.
    [[nodiscard]] bool Uncommit();

    // ---- The end -------------------------------------------------------------------

    // The command is on the disk (its files and folders synced): the
    // journal goes and its folder is synced. True too when nothing was ever
    // written; false when the journal could not be removed, or is kept.
    bool Finish();
    // Some of what the command wrote could not be put back after a failure:
    // the journal stays on the disk whatever comes, for the next start.
    void KeepForNextStart() { m_keepForNextStart = true; }

    // Something was put on the disk (the journal exists).
    bool Started() const { return m_fd >= 0; }
    QString Folder() const { return m_folder; }
    // A name in the journal's folder for a work file of the command, its
    // own: "Kestrova-" + the id + "-" + N + ".tmp".
    QString WorkName();

private:
    void Frame(quint8 kind, const QByteArray& payload);
    QString Relative(const QString& path) const;
    // Path's name in the journal, as written there (kept for the next
    // call: a command keeps many records of one file).
    const QByteArray& Named(const QString& path);

    QString m_folder;
    QString m_title;
    QString m_id;
    QString m_path;
    int m_fd = -1;
    qint64 m_size = 0;
    QByteArray m_pending;
    QByteArray m_payload; // the frame being made, its room kept between frames
    QString m_namedPath;
    QByteArray m_named;
    QSet<QString> m_lengths;
    int m_works = 0;
    bool m_finished = false;
    bool m_keepForNextStart = false;
};

// What a start did with the journals that commands cut short left.
struct TJournalRecovery
{
    enum class TOutcome
    {
        Undone,   // the files are back as they were before the command
        Finished, // the command was finished
        Failed,   // the files could not all be put back or finished
    };
    struct TCommand
    {
        QString Title;
        TOutcome Outcome = TOutcome::Undone;
    };
    std::vector<TCommand> Commands;

    bool Failed() const;
};

// Every journal left in Folder by a command cut short, applied: undone, or
// finished when it was committed; each then removed. A journal whose command
// still runs in another program is left alone. Then the work files that
// whole-file saves cut short left in Folder and in the Others folders
// (TNewFile's) are removed. Run by each program at its start, before it
// reads any data file.
TJournalRecovery ApplyJournals(const QString& folder, const QStringList& others = {});
// What the user is told of a recovery; empty when there was nothing to do.
QString JournalRecoveryMessage(const TJournalRecovery& recovery);

// A name no data file has: a journal, a work file, a file kept for a
// rename's undoing ("*.jnl", "*.tmp", without regard to case). A backup
// copies none of them.
bool IsWorkFileName(const QString& fileName);

} // namespace platform
