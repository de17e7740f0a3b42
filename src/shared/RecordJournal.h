#pragma once

#include "platform/FileJournal.h"
#include "shared/TypedFile.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>
#include <utility>
#include <vector>

// The records one command writes in place in the data files it holds open (a
// contact and its date-index entries), each kept as it was before: in memory,
// so that when a later step of the command fails what it wrote is put back
// and every file is as it was; and on the disk (a TFileJournal in the data
// folder) before the first of them changes, so that a command cut short (a
// kill, a crash, a power cut) is put back by the next start of either
// program. The command ends with Sync(), or with Undo() on a failure; one
// that ends with neither is undone.
class TRecordJournal
{
public:
    // A command of its own, whose journal goes in the folder of the first
    // file it writes; Title says it to the user.
    explicit TRecordJournal(const QString& title = QString());
    // One step of a larger command (a contact of an import) whose journal
    // is Command's: the records stay covered by it once this step is done
    // (Release), and the command syncs and ends it.
    explicit TRecordJournal(platform::TFileJournal& command);
    ~TRecordJournal();
    TRecordJournal(const TRecordJournal&) = delete;
    TRecordJournal& operator=(const TRecordJournal&) = delete;

    // Records of File that the command is about to write (an index at the
    // file's end is an append), kept on the disk together in one sync rather
    // than one at a time. False when they could not be: nothing was written.
    // Without Flush, they go with the next Keep or write.
    [[nodiscard]] bool Keep(TTypedFile& file, const std::vector<qint64>& indexes, bool flush = true);

    // Data written as record Index of File (Index = Count() appends), once
    // what the record held is kept. False when that could not be read or the
    // write failed; a write that failed may have torn the record, which
    // Undo puts back with the rest.
    [[nodiscard]] bool Write(TTypedFile& file, qint64 index, const char* data);
    template <class T> [[nodiscard]] bool Write(TFileOf<T>& file, qint64 index, const T& rec)
    {
        char bytes[T::Size];
        rec.encode(bytes);
        return Write(file, index, bytes);
    }

    // What was written put on the disk, once per file, then the command's
    // journal removed; false when the disk refused some of it, which is a
    // failed write too.
    [[nodiscard]] bool Sync();

    // Everything written put back, the last write first: a record written
    // over gets its old bytes, and the records appended go (the file is cut
    // back to its length before them), then the files are put on the disk.
    // False when some of that failed: the files then hold part of the
    // command, and the journal stays for the next start to put them back.
    [[nodiscard]] bool Undo();

    // A step of a larger command that went well: its writes stay, covered
    // by the command's journal; nothing more is kept in memory.
    void Release();

    // The journal on the disk, made for Folder when the command has none yet
    // (for what the command changes besides records: a photo).
    platform::TFileJournal& Disk(const QString& folder);

    bool Empty() const { return m_writes.empty(); }

private:
    struct TWrite
    {
        TTypedFile* File;
        qint64 Index;
        QByteArray Before; // empty for an append
    };
    using TKey = std::pair<TTypedFile*, qint64>;

    QString m_title;
    std::unique_ptr<platform::TFileJournal> m_own;
    platform::TFileJournal* m_disk = nullptr;
    std::map<TKey, QByteArray> m_kept; // what each record held before (empty: appended)
    std::vector<TWrite> m_writes;
    bool m_ended = false;
};

// What the user is told of a failed command on contacts whose writes could
// not all be put back (Undo() false).
QString NotRestoredMessage();
