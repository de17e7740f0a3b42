#include "shared/TypedFile.h"

#include "platform/FileNames.h"
#include "platform/FileWrite.h"
#include "platform/Processes.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString ReopenFailedMessage(const QString& fileName, const QString& cause)
{
    return QStringLiteral("Les modifications ont été enregistrées, mais le fichier %1 n'a pas pu être "
                          "ouvert à nouveau.")
               .arg(fileName) +
           CauseLine(cause);
}

QString CauseLine(const QString& cause)
{
    return cause.isEmpty() ? QString() : QLatin1Char('\r') + cause;
}

QString FailedFileLines(const platform::TWriteResult& result)
{
    return result.File + CauseLine(result.Cause);
}

QString NotPutBackMessage()
{
    return QStringLiteral("Certains fichiers n'ont pas pu être remis en place : les anciens sont conservés "
                          "dans leur dossier sous un nom Kestrova-aside-*.tmp.");
}

TTypedFile::TTypedFile(int recordSize) : m_recordSize(recordSize) {}

void TTypedFile::Assign(const QString& path)
{
    Close();
    m_error.clear();
    m_name = platform::ResolvePathNoCase(path);
    m_file.setFileName(m_name);
}

bool TTypedFile::Exists() const
{
    return !m_name.isEmpty() && QFileInfo(m_name).isFile();
}

bool TTypedFile::OpenMode(QIODevice::OpenMode mode)
{
    if (m_file.isOpen()) m_file.close();
    m_writeRefused = false;
    m_error.clear();
    if (m_name.isEmpty()) return false;
    // A file taken over from a handle has no name of its own: it is opened again by ours.
    m_file.setFileName(m_name);
    if (platform::FileOpener()(m_file, mode | QIODevice::Unbuffered)) return true;
    m_error = platform::SystemCause(m_file);
    return false;
}

bool TTypedFile::OpenModeOrReadOnly(QIODevice::OpenMode mode, TWriteRefused refused)
{
    if (OpenMode(mode)) return true;
    if (refused != TWriteRefused::ReadOnly || !Exists() ||
        !OpenMode(QIODevice::ReadOnly | QIODevice::ExistingOnly))
        return false;
    m_writeRefused = true;
    return true;
}

bool TTypedFile::OpenOrCreate()
{
    // ReadWrite creates a missing file without truncating an existing one.
    return OpenMode(QIODevice::ReadWrite);
}

bool TTypedFile::OpenOrCreate(const QString& path, TWriteRefused refused)
{
    Assign(path);
    return OpenModeOrReadOnly(QIODevice::ReadWrite, refused);
}

bool TTypedFile::OpenExisting()
{
    m_error.clear();
    if (!Exists()) return false;
    return OpenMode(QIODevice::ReadWrite | QIODevice::ExistingOnly);
}

bool TTypedFile::OpenExisting(const QString& path, TWriteRefused refused)
{
    Assign(path);
    if (!Exists()) return false;
    return OpenModeOrReadOnly(QIODevice::ReadWrite | QIODevice::ExistingOnly, refused);
}

bool TTypedFile::OpenReadOnly(const QString& path)
{
    Assign(path);
    if (!Exists()) return false;
    return OpenMode(QIODevice::ReadOnly | QIODevice::ExistingOnly);
}

bool TTypedFile::Rewrite()
{
    if (!m_file.isOpen() && !OpenOrCreate()) return false;
    return m_file.resize(0) && m_file.seek(0);
}

bool TTypedFile::Adopt(const QString& path, int handle, bool writeRefused)
{
    Close();
    const int access = handle < 0 ? -1 : ::fcntl(handle, F_GETFL);
    if (access < 0) return false;
    const QIODevice::OpenMode mode =
        (access & O_ACCMODE) == O_RDONLY ? QIODevice::ReadOnly : QIODevice::ReadWrite;
    // Opened from a handle, the file forgets its name: the name is kept here,
    // for the messages and for finding the file again once replaced.
    m_name = path;
    if (!m_file.open(handle, mode | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) return false;
    m_writeRefused = writeRefused && mode == QIODevice::ReadOnly;
    // Like the files this program opens itself, it does not pass on to another program.
    platform::KeepHandleAcrossExec(handle, false);
    return true;
}

void TTypedFile::Close()
{
    if (m_file.isOpen()) m_file.close();
}

qint64 TTypedFile::Count() const
{
    if (!m_file.isOpen()) return 0;
    return m_file.size() / m_recordSize;
}

bool TTypedFile::ReadRaw(qint64 index, char* out)
{
    // Records are mostly read one after the other: no seek when the file is
    // already there, and no size query, since a record beyond the end (or the
    // partial one) simply reads short.
    m_error.clear();
    if (!m_file.isOpen() || index < 0) return false;
    const qint64 offset = index * m_recordSize;
    if ((m_file.pos() == offset || m_file.seek(offset)) && m_file.read(out, m_recordSize) == m_recordSize)
        return true;
    m_error = platform::SystemCause(m_file);
    return false;
}

bool TTypedFile::WriteRaw(qint64 index, const char* data)
{
    return WriteRecords(index, data, m_recordSize);
}

bool TTypedFile::WriteRawRange(qint64 first, const QByteArray& bytes)
{
    return bytes.size() % m_recordSize == 0 && WriteRecords(first, bytes.constData(), bytes.size());
}

bool TTypedFile::WriteRecords(qint64 first, const char* data, qint64 size)
{
    // First = Count() appends; further out would leave a hole of zero bytes.
    m_error.clear();
    if (!m_file.isOpen() || !m_file.isWritable() || first < 0) return false;
    const qint64 count = Count();
    if (first > count) return false;
    const qint64 end = count * m_recordSize;
    const bool ok = platform::WriteAt(m_file.handle(), data, size, first * m_recordSize) == size;
    if (!ok) m_error = platform::SystemCause(errno);
    // An append that failed half-way (a full disk) would leave part of a
    // record at the end, which every later append would follow: the file is
    // cut back to its last whole record. Records written in place keep
    // their size whatever came of the write.
    if (!ok && first * m_recordSize + size > end && m_file.size() > end)
        static_cast<void>(m_file.resize(end));
    return ok;
}

bool TTypedFile::Truncate(qint64 count)
{
    m_error.clear();
    if (!m_file.isOpen() || !m_file.isWritable() || count < 0 || count > Count()) return false;
    if (m_file.resize(count * m_recordSize)) return true;
    m_error = platform::SystemCause(m_file);
    return false;
}

bool TTypedFile::Sync()
{
    m_error.clear();
    if (!m_file.isOpen()) return false;
    if (!m_file.isWritable() || platform::SyncData(m_file.handle())) return true;
    m_error = platform::SystemCause(errno);
    return false;
}

platform::TWriteResult TTypedFile::ReplaceRaw(qint64 index, const char* data)
{
    if (!m_file.isOpen() || !m_file.isWritable() || index < 0) return platform::TWriteResult::Failure(m_name);
    const qint64 count = Count();
    if (index > count) return platform::TWriteResult::Failure(m_name);
    QByteArray image = ReadRawRange(0, count);
    if (image.size() != count * m_recordSize) return Failure();
    if (index == count)
        image.append(data, m_recordSize);
    else
        std::memcpy(image.data() + index * m_recordSize, data, std::size_t(m_recordSize));
    return ReplaceWith(image);
}

platform::TWriteResult TTypedFile::ReplaceAll(const QByteArray& bytes)
{
    if (!m_file.isOpen() || !m_file.isWritable() || bytes.size() % m_recordSize != 0)
        return platform::TWriteResult::Failure(m_name);
    return ReplaceWith(bytes);
}

platform::TWriteResult TTypedFile::ReplaceWith(const QByteArray& bytes)
{
    const QString path = m_name;
    Close();
    platform::TWriteResult result = platform::SaveWholeFile(path, bytes);
    // Opened again whatever happened: a failed save leaves the old file.
    result.Reopened = OpenOrCreate();
    if (result.Done && !result.Reopened) return platform::TWriteResult::NotReopened(path, m_error);
    return result;
}

platform::TWriteResult TTypedFile::Failure(const QString& name) const
{
    return platform::TWriteResult::Failure(m_name.isEmpty() ? name : m_name, m_error);
}

bool TTypedFile::IsStillNamed() const
{
    if (!m_file.isOpen()) return false;
    struct stat open = {};
    struct stat named = {};
    return ::fstat(m_file.handle(), &open) == 0 &&
           ::stat(QFile::encodeName(m_name).constData(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

bool TTypedFile::Reattach()
{
    if (!m_file.isOpen()) return false;
    if (IsStillNamed()) return true;
    const bool writeRefused = m_writeRefused;
    const QIODevice::OpenMode mode = m_file.openMode() & (QIODevice::ReadOnly | QIODevice::WriteOnly);
    if (!OpenMode(mode | QIODevice::ExistingOnly)) return false;
    m_writeRefused = writeRefused;
    return true;
}

QByteArray TTypedFile::ReadRawRange(qint64 first, qint64 maxCount)
{
    const qint64 count = Count();
    if (!m_file.isOpen() || first < 0 || first >= count || maxCount <= 0) return {};
    const qint64 n = std::min(maxCount, count - first);
    // Read into a buffer of the exact size: QIODevice::read(qint64) reserves
    // more than asked, which for a whole contact file means a fresh mapping
    // of tens of megabytes at every read.
    QByteArray bytes(n * m_recordSize, Qt::Uninitialized);
    bytes.truncate(ReadRawInto(first, n, bytes.data()) * m_recordSize);
    return bytes;
}

qint64 TTypedFile::ReadRawInto(qint64 first, qint64 maxCount, char* out)
{
    m_error.clear();
    if (!m_file.isOpen() || first < 0 || maxCount <= 0) return 0;
    const qint64 offset = first * m_recordSize;
    const qint64 got =
        m_file.pos() == offset || m_file.seek(offset) ? m_file.read(out, maxCount * m_recordSize) : -1;
    if (got < maxCount * m_recordSize) m_error = platform::SystemCause(m_file);
    return got <= 0 ? 0 : got / m_recordSize;
}

// ---- TBlockReader ----------------------------------------------------------

TBlockReader::TBlockReader(TTypedFile& file, qint64 first, qint64 end)
    : m_file(file), m_recordSize(file.RecordSize()), m_next(std::max<qint64>(first, 0)), m_end(end),
      m_room(std::clamp<qint64>(end - m_next, 1, TTypedFile::RecordsPerBlock)),
      m_buffer(new char[std::size_t(m_room * m_recordSize)])
{
}

bool TBlockReader::Next()
{
    if (m_failed || m_next >= m_end) return false;
    const qint64 wanted = std::min(m_room, m_end - m_next);
    ReadAt(m_next, wanted);
    m_next += wanted;
    return m_count > 0;
}

bool TBlockReader::ReadAt(qint64 first, qint64 count)
{
    m_first = first;
    count = std::min(count, m_room);
    m_count = m_file.ReadRawInto(first, count, m_buffer.get());
    m_failed = m_count < count;
    return !m_failed;
}
