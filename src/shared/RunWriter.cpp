#include "shared/RunWriter.h"

#include "platform/FileJournal.h"
#include "platform/FileWrite.h"
#include "shared/MappedCopy.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <optional>
#include <sys/mman.h>
#include <unistd.h>

void AddToRuns(TRuns& runs, qint64 index)
{
    if (!runs.empty() && runs.back().first + runs.back().second == index)
        ++runs.back().second;
    else
        runs.emplace_back(index, 1);
}

TRunWriter::TRunWriter(TTypedFile& file, const QString& title) : m_file(file), m_title(title) {}

TRunWriter::TRunWriter(TTypedFile& file, platform::TFileJournal& command) : m_file(file), m_command(&command)
{
}

TRunWriter::~TRunWriter()
{
    if (m_map) ::munmap(m_map, m_length);
}

bool TRunWriter::Map(qint64 from)
{
    if (m_map) return true;
    static const qint64 page = ::sysconf(_SC_PAGESIZE);
    const qint64 size = m_file.RecordSize();
    const qint64 end = m_file.Count();
    if (end <= from) return false;
    const qint64 offset = from * size / page * page;
    const auto length = static_cast<std::size_t>(end * size - offset);
    void* map = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, m_file.Handle(), offset);
    if (map == MAP_FAILED) return false;
    m_map = map;
    m_length = length;
    m_base = static_cast<char*>(map) - offset;
    m_mappedFirst = from;
    m_mappedEnd = end;
    return true;
}

std::size_t TRunWriter::Write(const QByteArray& image, const TRuns& runs)
{
    return Write(image.constData(), 0, image.size() / m_file.RecordSize(), runs);
}

std::size_t TRunWriter::Write(const char* image, qint64 imageFirst, qint64 imageCount, const TRuns& runs)
{
    if (runs.empty()) return 0;
    if (m_failed || !m_file.IsWritable()) {
        if (!m_file.WriteRefused()) m_failed = true;
        return 0;
    }
    const qint64 size = m_file.RecordSize();
    const qint64 end = std::min(m_file.Count(), imageFirst + imageCount);
    // The runs that can be written: those before the first outside the image or the file.
    std::size_t valid = 0;
    for (; valid < runs.size(); ++valid) {
        const auto [first, n] = runs[valid];
        if (first < imageFirst || n <= 0 || first + n > end) break;
        if (!m_runs.empty() && first < m_runs.back().first + m_runs.back().second) break;
        // Room once for every run the file can hold from here: growing as
        // they come would copy them again and again.
        if (m_bytes.isEmpty()) m_bytes.reserve((m_file.Count() - first) * size);
        m_runs.push_back(runs[valid]);
        m_bytes.append(image + (first - imageFirst) * size, n * size);
    }
    if (valid != runs.size()) m_failed = true;
    return valid;
}

bool TRunWriter::ThroughMapping()
{
    // Many runs go through a mapping of the file: each read or write call
    // costs the file system a walk over the whole cached folio it lands in
    // (up to hundreds of blocks), a mapping one per page touched. The bytes
    // between the runs are not touched either way.
    const qint64 low = m_runs.front().first;
    const qint64 high = m_runs.back().first + m_runs.back().second;
    if (m_runs.size() < MappedRunsFrom || !Map(low) || high > m_mappedEnd) return false;
    if (!m_populated) {
        // The pages of the runs made writable in one call, rather than by
        // a fault for each read and another for each write. A page between
        // runs is written back unchanged at the sync. Where the system
        // cannot, the faults do it.
        static const qint64 page = ::sysconf(_SC_PAGESIZE);
        const qint64 from = low * m_file.RecordSize() / page * page;
        ::madvise(m_base + from, static_cast<std::size_t>(high * m_file.RecordSize() - from),
                  MADV_POPULATE_WRITE);
        m_populated = true;
    }
    return true;
}

std::vector<qint64> TRunWriter::RunOffsets() const
{
    std::vector<qint64> at(m_runs.size());
    qint64 offset = 0;
    for (std::size_t r = 0; r < m_runs.size(); ++r) {
        at[r] = offset;
        offset += m_runs[r].second * m_file.RecordSize();
    }
    return at;
}

bool TRunWriter::WriteRuns()
{
    const int fd = m_file.Handle();
    if (fd < 0) return false;
    const qint64 size = m_file.RecordSize();
    if (ThroughMapping()) {
        // A file shortened meanwhile ends the copy at the run it faulted in.
        const std::vector<qint64> at = RunOffsets();
        const std::size_t copied = CopyIntoMapping(m_runs.size(), [&](std::size_t r) {
            const auto [first, n] = m_runs[r];
            std::memcpy(m_base + first * size, m_bytes.constData() + at[r],
                        static_cast<std::size_t>(n * size));
        });
        return copied == m_runs.size() && ::msync(m_map, m_length, MS_SYNC) == 0;
    }
    qint64 offset = 0;
    for (const auto& [first, n] : m_runs) {
        const qint64 bytes = n * size;
        // A positioned write leaves the file position alone, so the file's idea of it stays true.
        if (platform::WriteAt(fd, m_bytes.constData() + offset, bytes, first * size) != bytes) return false;
        offset += bytes;
    }
    return true;
}

bool TRunWriter::ReadRuns(QByteArray& bytes)
{
    const qint64 size = m_file.RecordSize();
    bytes.resize(m_bytes.size());
    if (ThroughMapping()) {
        const std::vector<qint64> at = RunOffsets();
        return CopyIntoMapping(m_runs.size(), [&](std::size_t r) {
                   const auto [first, n] = m_runs[r];
                   std::memcpy(bytes.data() + at[r], m_base + first * size,
                               static_cast<std::size_t>(n * size));
               }) == m_runs.size();
    }
    qint64 offset = 0;
    for (const auto& [first, n] : m_runs) {
        if (m_file.ReadRawInto(first, n, bytes.data() + offset) != n) return false;
        offset += n * size;
    }
    return true;
}

bool TRunWriter::Finish()
{
    if (m_runs.empty()) return !m_failed;
    const qint64 size = m_file.RecordSize();
    const QString path = m_file.FileName();
    // What each run holds now, on the disk before any of it changes.
    std::optional<platform::TFileJournal> own;
    if (!m_command) own.emplace(QFileInfo(path).absolutePath() + QLatin1Char('/'), m_title);
    platform::TFileJournal& journal = m_command ? *m_command : *own;
    // The runs' present bytes, one after the other as in m_bytes.
    QByteArray before;
    if (!ReadRuns(before)) m_failed = true;
    // Of each record, only the bytes the pass changes are kept: the others
    // are written as they are, so that a torn write leaves them whole too
    // (a roll-forward changes a memo's dates and flag, not its text).
    if (!m_failed) {
        journal.ReserveBefore(path, before.size() / size, before.size());
        qint64 at = 0;
        for (const auto& [first, n] : m_runs) {
            for (qint64 k = 0; k < n; ++k, at += size) {
                const char* was = before.constData() + at;
                const char* now = m_bytes.constData() + at;
                qint64 from = 0;
                while (from < size && was[from] == now[from])
                    ++from;
                if (from == size) continue;
                qint64 to = size;
                while (was[to - 1] == now[to - 1])
                    --to;
                journal.Before(path, (first + k) * size + from, was + from, to - from);
            }
        }
    }
    if (m_failed || !journal.Flush()) {
        if (own) journal.Finish();
        m_failed = true;
        m_runs.clear();
        m_bytes.clear();
        return false;
    }
    bool ok = WriteRuns() && platform::SyncData(m_file.Handle());
    if (!ok) {
        // Put back, so that no record is left half new: a memo's new dates
        // with its old "dismissed" flag would never show its next occurrence.
        bool restored = true;
        const qint64 length = m_file.Count() * size;
        for (std::size_t r = 0, at = 0; r < m_runs.size(); ++r) {
            const qint64 offset = m_runs[r].first * size;
            const qint64 bytes = m_runs[r].second * size;
            if (offset + bytes <= length)
                restored =
                    platform::WriteAt(m_file.Handle(), before.constData() + at, bytes, offset) == bytes &&
                    restored;
            at += std::size_t(bytes);
        }
        restored = platform::SyncData(m_file.Handle()) && restored;
        // What could not be put back is put back by the next start.
        if (!restored) journal.KeepForNextStart();
        if (own) journal.Finish();
        m_failed = true;
    } else if (own) {
        journal.Finish();
    }
    m_runs.clear();
    m_bytes.clear();
    return ok;
}
