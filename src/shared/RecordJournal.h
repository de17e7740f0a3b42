#pragma once

#include "shared/TypedFile.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The records one command writes in place in the data files it holds open (a
// contact and its date-index entries), each kept as it was before, so that
// when a later step of the command fails what it wrote is put back and every
// file is as it was. The command ends with Sync(), or with Undo() on a failure.
class TRecordJournal
{
public:
    TRecordJournal() = default;
    TRecordJournal(const TRecordJournal&) = delete;
    TRecordJournal& operator=(const TRecordJournal&) = delete;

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

    // What was written put on the disk, once per file; false when the disk
    // refused some of it, which is a failed write too.
    [[nodiscard]] bool Sync();

    // Everything written put back, the last write first: a record written
    // over gets its old bytes, and the records appended go (the file is cut
    // back to its length before them), then the files are put on the disk.
    // False when some of that failed: the files then hold part of the command.
    [[nodiscard]] bool Undo();

    bool Empty() const { return m_writes.empty(); }

private:
    struct TWrite
    {
        TTypedFile* File;
        qint64 Index;
        QByteArray Before; // empty for an append
    };
    std::vector<TWrite> m_writes;
};

// What the user is told of a failed command on contacts whose writes could
// not all be put back (Undo() false).
QString NotRestoredMessage();
