#pragma once

#include "shared/ByteCodec.h"

#include <QFile>
#include <QString>

#include <utility>
#include <vector>

// A data file of fixed-size records: no header, record i at byte i x size.
// The file is opened for shared reading and writing (the other program may
// hold it open too), unbuffered, so that every read sees what the other
// program wrote. The record count is recomputed from the file length at every
// call; a trailing partial record is neither counted nor read.
class TTypedFile
{
public:
    explicit TTypedFile(int recordSize);
    virtual ~TTypedFile() = default;
    TTypedFile(const TTypedFile&) = delete;
    TTypedFile& operator=(const TTypedFile&) = delete;

    int RecordSize() const { return m_recordSize; }

    // Binds the file to a path without opening it; an existing file of
    // another case spelling in the same folder is taken instead.
    void Assign(const QString& path);
    QString FileName() const { return m_file.fileName(); }
    bool Exists() const;

    // A file the program owns: opened when it exists, else created empty.
    bool OpenOrCreate();
    bool OpenOrCreate(const QString& path);
    // A shipped or secured file: opened only when it exists; never created.
    bool OpenExisting();
    bool OpenExisting(const QString& path);
    // Shared, read only, only when it exists (the postal-code files).
    bool OpenReadOnly(const QString& path);

    // Empties the open file in place (it stays the same file for every
    // other program that holds it), or creates it empty when closed.
    bool Rewrite();
    void Close();
    bool IsOpen() const { return m_file.isOpen(); }

    // Number of whole records; 0 when the file is not open.
    qint64 Count() const;

    // One record's bytes (RecordSize bytes at Out); false when not open,
    // out of range or on any I/O error.
    bool ReadRaw(qint64 index, char* out);
    // Writes at Index (Index = Count() appends), then flushes.
    bool WriteRaw(qint64 index, const char* data);
    // Up to MaxCount whole records from record First, in one read.
    QByteArray ReadRawRange(qint64 first, qint64 maxCount);
    // Whole records (Bytes holds a multiple of RecordSize) written from
    // record First (First = Count() appends) in one write, then flushed.
    bool WriteRawRange(qint64 first, const QByteArray& bytes);

    // Records the file already holds, rewritten in place from Image (the
    // file's records from record 0, as read): each run (first record, record
    // count) in one positioned write, with one size query for all, so that
    // many short runs stay cheap. Returns the number of runs written before
    // the first that failed (all of them on success); a run that is not
    // whole inside Image and the file fails.
    using TRun = std::pair<qint64, qint64>;
    std::size_t WriteRawRuns(const QByteArray& image, const std::vector<TRun>& runs);

    QString ErrorString() const { return m_file.errorString(); }

private:
    bool OpenMode(QIODevice::OpenMode mode);

    int m_recordSize;
    QFile m_file;
};

template <class T> class TFileOf : public TTypedFile
{
public:
    TFileOf() : TTypedFile(T::Size) {}

    bool Read(qint64 index, T& rec)
    {
        char buffer[T::Size];
        if (!ReadRaw(index, buffer)) return false;
        rec = T::decode(buffer);
        return true;
    }
    bool Write(qint64 index, const T& rec)
    {
        char buffer[T::Size];
        rec.encode(buffer);
        return WriteRaw(index, buffer);
    }
    bool Append(const T& rec) { return IsOpen() && Write(Count(), rec); }

    // Every whole record from First (at most MaxCount, all when negative).
    std::vector<T> ReadAll(qint64 first = 0, qint64 maxCount = -1)
    {
        const QByteArray bytes = ReadRawRange(first, maxCount < 0 ? Count() : maxCount);
        std::vector<T> records;
        const qsizetype n = bytes.size() / T::Size;
        records.reserve(static_cast<std::size_t>(n));
        // Records whose texts repeat from one to the next share them
        // through a pool.
        TTextPool pool;
        for (qsizetype i = 0; i < n; ++i) {
            const char* image = bytes.constData() + i * T::Size;
            if constexpr (requires { T::decode(image, pool); })
                records.push_back(T::decode(image, pool));
            else
                records.push_back(T::decode(image));
        }
        return records;
    }
};
