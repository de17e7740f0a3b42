#include "shared/RunWriter.h"

#include "platform/FileWrite.h"
#include "shared/MappedCopy.h"

#include <algorithm>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

void AddToRuns(TRuns& runs, qint64 index)
{
    if (!runs.empty() && runs.back().first + runs.back().second == index)
        ++runs.back().second;
    else
        runs.emplace_back(index, 1);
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
    const std::size_t written = WriteRuns(image, imageFirst, imageCount, runs);
    if (written != runs.size() && !m_file.WriteRefused()) m_failed = true;
    return written;
}

std::size_t TRunWriter::WriteRuns(const char* image, qint64 imageFirst, qint64 imageCount, const TRuns& runs)
{
    if (m_failed || runs.empty() || !m_file.IsWritable()) return 0;
    const int fd = m_file.Handle();
    if (fd < 0) return 0;
    const qint64 size = m_file.RecordSize();
    const qint64 end = std::min(m_file.Count(), imageFirst + imageCount);
    // The runs that can be written: those before the first outside the image or the file.
    std::size_t valid = 0;
    qint64 low = end;
    qint64 high = 0;
    for (; valid < runs.size(); ++valid) {
        const auto [first, n] = runs[valid];
        if (first < imageFirst || n <= 0 || first + n > end) break;
        low = std::min(low, first);
        high = std::max(high, first + n);
    }
    // Many runs go through a mapping of the file: each write call costs the
    // file system a walk over the whole cached folio it lands in (up to
    // hundreds of blocks), a mapping one per page touched. Once made, the
    // mapping serves the pass's later blocks too. The bytes between the runs
    // are not written either way.
    if (valid > 0 && (m_map || valid >= MappedRunsFrom) && Map(low) && low >= m_mappedFirst &&
        high <= m_mappedEnd) {
        // A file shortened meanwhile ends the copy at the run it faulted in.
        m_wrote = true;
        return CopyIntoMapping(valid, [&](std::size_t r) {
            const auto [first, n] = runs[r];
            std::memcpy(m_base + first * size, image + (first - imageFirst) * size,
                        static_cast<std::size_t>(n * size));
        });
    }
    for (std::size_t r = 0; r < valid; ++r) {
        const auto [first, n] = runs[r];
        // A positioned write leaves the file position alone, so the file's idea of it stays true.
        const qint64 bytes = n * size;
        m_wrote = true;
        if (platform::WriteAt(fd, image + (first - imageFirst) * size, bytes, first * size) != bytes)
            return r;
    }
    return valid;
}

bool TRunWriter::Finish()
{
    if (!m_wrote) return true;
    m_wrote = false;
    const bool mapped = !m_map || ::msync(m_map, m_length, MS_SYNC) == 0;
    return platform::SyncData(m_file.Handle()) && mapped;
}
