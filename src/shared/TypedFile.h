#pragma once

#include "platform/FileWrite.h"
#include "shared/ByteCodec.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <memory>

#include <utility>
#include <vector>

// A data file of fixed-size records: no header, record i at byte i x size.
// The file is opened for shared reading and writing (the other program may
// hold it open too), unbuffered, so that every read sees what the other
// program wrote. The record count is recomputed from the file length at every
// call; a trailing partial record is neither counted nor read.

// What an open does with an existing file that may be read but not written
// (a data folder on a read-only medium, or without write permission).
enum class TWriteRefused
{
    Fail,     // the open fails
    ReadOnly, // the file is opened for reading only (WriteRefused)
};

// What the user is told of a file whose new content is in place but that
// could not be opened again, with the system's words when it gave some.
QString ReopenFailedMessage(const QString& fileName, const QString& cause = QString());
// The system's words for a failure on a line of their own, to follow the
// line of a message that names the file; empty when it gave none.
QString CauseLine(const QString& cause);
// The file a command failed on, then CauseLine: what a message box says of
// the failure.
QString FailedFileLines(const platform::TWriteResult& result);
// What the user is told of a failed update that could not put back every
// file it had replaced: the old files stay aside in their folders.
QString NotPutBackMessage();

class TTypedFile
{
public:
    explicit TTypedFile(int recordSize);
    virtual ~TTypedFile() = default;
    TTypedFile(const TTypedFile&) = delete;
    TTypedFile& operator=(const TTypedFile&) = delete;

    // Whole-file passes go through the records in blocks of this many, one
    // read per block into one buffer, rather than the whole file at once.
    static constexpr qint64 RecordsPerBlock = 2048;

    int RecordSize() const { return m_recordSize; }

    // Binds the file to a path without opening it; an existing file of
    // another case spelling in the same folder is taken instead.
    void Assign(const QString& path);
    QString FileName() const { return m_name; }
    bool Exists() const;

    // A file the program owns: opened when it exists, else created empty.
    [[nodiscard]] bool OpenOrCreate();
    [[nodiscard]] bool OpenOrCreate(const QString& path, TWriteRefused refused = TWriteRefused::Fail);
    // A shipped or secured file: opened only when it exists; never created.
    [[nodiscard]] bool OpenExisting();
    [[nodiscard]] bool OpenExisting(const QString& path, TWriteRefused refused = TWriteRefused::Fail);
    // Shared, read only, only when it exists (the postal-code files).
    [[nodiscard]] bool OpenReadOnly(const QString& path);

    // Empties the open file in place (it stays the same file for every
    // other program that holds it), or creates it empty when closed.
    [[nodiscard]] bool Rewrite();
    void Close();
    bool IsOpen() const { return m_file.isOpen(); }
    bool IsWritable() const { return m_file.isOpen() && m_file.isWritable(); }
    // Open for reading only because writing it was refused (TWriteRefused::ReadOnly):
    // its records are meant to be read and left as they are.
    bool WriteRefused() const { return m_file.isOpen() && m_writeRefused; }

    // The system's handle of the open file; -1 when closed.
    int Handle() const { return m_file.handle(); }
    // Takes an open handle of the file at Path (one that another program
    // passed on through exec) as this file, opened as the handle allows
    // (reading and writing, or reading only), WriteRefused as the program
    // that opened it found; false when Handle is no open file, and then it is
    // left alone.
    [[nodiscard]] bool Adopt(const QString& path, int handle, bool writeRefused);

    // Number of whole records; 0 when the file is not open.
    qint64 Count() const;

    // One record's bytes (RecordSize bytes at Out); false when not open,
    // out of range or on any I/O error.
    [[nodiscard]] bool ReadRaw(qint64 index, char* out);
    // Writes at Index (Index = Count() appends). An append that fails
    // leaves the file cut back to its last whole record. What is written
    // in place reaches the disk at the next Sync().
    [[nodiscard]] bool WriteRaw(qint64 index, const char* data);
    // Cut back to Count whole records, for putting back what a command
    // appended when a later step of it failed.
    [[nodiscard]] bool Truncate(qint64 count);
    // What was written to the file put on the disk; false when the disk
    // refused some of it (a failed write). Once at the end of each command.
    [[nodiscard]] bool Sync();
    // The same through a new file: the file's records with this one in place
    // written aside and renamed over the file (SaveWholeFile), so that a
    // failed write leaves the file as it was rather than a torn record. For
    // the small files whose records are rewritten. The file is closed for
    // the replacement and opened again whatever happens: a new content in
    // place is Done even when the file cannot be opened again (Reopened).
    [[nodiscard]] platform::TWriteResult ReplaceRaw(qint64 index, const char* data);
    // The whole file replaced by Bytes (whole records) in the same manner.
    [[nodiscard]] platform::TWriteResult ReplaceAll(const QByteArray& bytes);

    // Whether the open handle is still the file at its name (same device and
    // inode): the other program may have put a new file in its place (a
    // save of the whole file, a rebuild, a restore) since it was opened.
    bool IsStillNamed() const;
    // When the file at the name is another than the open one, the open
    // handle is dropped and the file opened again by name, as it was
    // opened. False when the file is not open or cannot be opened again.
    [[nodiscard]] bool Reattach();

    // Up to MaxCount whole records from record First, in one read.
    QByteArray ReadRawRange(qint64 first, qint64 maxCount);
    // The same into Out (room for MaxCount records); the number of whole
    // records read, 0 when none could be.
    qint64 ReadRawInto(qint64 first, qint64 maxCount, char* out);
    // Whole records (Bytes holds a multiple of RecordSize) written from
    // record First (First = Count() appends) in one write, then flushed.
    [[nodiscard]] bool WriteRawRange(qint64 first, const QByteArray& bytes);

    // The system's words for the last step on the file (an open, a read, a
    // write, a cut, a sync) when it failed; empty when that step went well
    // or failed without any (a read past the end, a file open for reading).
    QString ErrorString() const { return m_error; }
    // The result of a step on the file that failed: its name (Name when it
    // has none yet) and ErrorString().
    platform::TWriteResult Failure(const QString& name = QString()) const;

private:
    [[nodiscard]] bool OpenMode(QIODevice::OpenMode mode);
    [[nodiscard]] bool WriteRecords(qint64 first, const char* data, qint64 size);
    // Mode, else for reading only when Refused allows it and the file exists.
    [[nodiscard]] bool OpenModeOrReadOnly(QIODevice::OpenMode mode, TWriteRefused refused);
    platform::TWriteResult ReplaceWith(const QByteArray& bytes);

    int m_recordSize;
    QString m_name;
    QFile m_file;
    QString m_error;
    bool m_writeRefused = false;
};

// The records of a file from First up to End read block by block, each block
// in one read into one buffer of at most RecordsPerBlock records, so that a
// whole-file pass never holds the whole file.
class TBlockReader
{
public:
    TBlockReader(TTypedFile& file, qint64 first, qint64 end);

    // Reads the next block; false at End or when not one record could be read.
    [[nodiscard]] bool Next();
    // Reads Count records from record First into the buffer (Count at most a
    // block); false unless all of them could be read.
    bool ReadAt(qint64 first, qint64 count);
    // A block came short of the records asked: those read before stay read.
    bool Failed() const { return m_failed; }

    qint64 First() const { return m_first; } // the block's first record
    qint64 Count() const { return m_count; } // whole records in the block
    char* Record(qint64 i) { return m_buffer.get() + i * m_recordSize; }

private:
    TTypedFile& m_file;
    int m_recordSize;
    qint64 m_next;
    qint64 m_end;
    qint64 m_room;
    std::unique_ptr<char[]> m_buffer;
    qint64 m_first = 0;
    qint64 m_count = 0;
    bool m_failed = false;
};

template <class T> class TFileOf : public TTypedFile
{
public:
    TFileOf() : TTypedFile(T::Size) {}

    [[nodiscard]] bool Read(qint64 index, T& rec)
    {
        char buffer[T::Size];
        if (!ReadRaw(index, buffer)) return false;
        rec = T::decode(buffer);
        return true;
    }
    [[nodiscard]] bool Write(qint64 index, const T& rec)
    {
        char buffer[T::Size];
        rec.encode(buffer);
        return WriteRaw(index, buffer);
    }
    [[nodiscard]] bool Append(const T& rec) { return IsOpen() && Write(Count(), rec); }
    [[nodiscard]] platform::TWriteResult Replace(qint64 index, const T& rec)
    {
        char buffer[T::Size];
        rec.encode(buffer);
        return ReplaceRaw(index, buffer);
    }

    // Every whole record from First (at most MaxCount, all when negative),
    // read block by block; their texts share blocks (TTextBlocks).
    std::vector<T> ReadAll(qint64 first = 0, qint64 maxCount = -1)
    {
        std::vector<T> records;
        const qint64 available = Count() - first;
        const qint64 n = maxCount < 0 ? available : std::min(maxCount, available);
        if (first < 0 || n <= 0) return records;
        records.reserve(static_cast<std::size_t>(n));
        TBlockReader blocks(*this, first, first + n);
        TTextBlocks texts;
        while (blocks.Next()) {
            for (qint64 i = 0; i < blocks.Count(); ++i)
                records.emplace_back(TDecoding{blocks.Record(i), &texts});
        }
        return records;
    }

    // One record's image decoded, its texts placed in Texts' blocks.
    static T Decode(const char* image, TTextBlocks& texts)
    {
        if constexpr (requires { T::decode(image, &texts); })
            return T::decode(image, &texts);
        else
            return T::decode(image);
    }

private:
    // A record decoded straight into its place in a vector (emplace_back
    // converts), rather than decoded aside and moved there.
    struct TDecoding
    {
        const char* Image;
        TTextBlocks* Texts;
        operator T() const { return Decode(Image, *Texts); }
    };
};
