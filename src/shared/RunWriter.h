#pragma once

#include "shared/TypedFile.h"

#include <cstddef>
#include <utility>
#include <vector>

// Runs of neighbouring records a whole-file pass changed, written back in
// place: only the runs, never the records between them (the other program
// may have just changed one of those).

// One run: its first record and its record count.
using TRun = std::pair<qint64, qint64>;
using TRuns = std::vector<TRun>;
// Record Index added to Runs: to the last run when it follows it, else as a
// run of its own. Records come in increasing order.
void AddToRuns(TRuns& runs, qint64 index);

// The write-back of a pass, block after block: each run in one positioned
// write, or, from MappedRunsFrom runs in a block on, copied into one mapping
// of the file made for the rest of the pass (from the first block that needs
// one to the end of the file, dropped with the writer), since each write call
// costs the file system a walk over the whole cached folio it lands in.
//
// A file opened for reading only because writing was refused is not
// written, and that is no failure: its records stay changed in memory only.
// After a write that fails, nothing more is written (Failed()).
class TRunWriter
{
public:
    static constexpr std::size_t MappedRunsFrom = 16;

    explicit TRunWriter(TTypedFile& file) : m_file(file) {}
    ~TRunWriter();
    TRunWriter(const TRunWriter&) = delete;
    TRunWriter& operator=(const TRunWriter&) = delete;

    // Image holds ImageCount records from record ImageFirst on; each run must
    // lie whole inside it and inside the file. The number of runs written
    // before the first that failed or lay outside (all of them on success,
    // none on a file whose writing was refused or after a failure).
    std::size_t Write(const char* image, qint64 imageFirst, qint64 imageCount, const TRuns& runs);
    // The same from an image of the file's records from record 0 on.
    std::size_t Write(const QByteArray& image, const TRuns& runs);

    // A run could not be written (the file was writable).
    bool Failed() const { return m_failed; }
    // What the pass wrote put on the disk (the mapping's pages, then the
    // file's data), once at its end; false when the disk refused some of it.
    // Nothing to do for a pass that wrote nothing.
    [[nodiscard]] bool Finish();

private:
    std::size_t WriteRuns(const char* image, qint64 imageFirst, qint64 imageCount, const TRuns& runs);
    // Maps the file from the page of record From to its end, once.
    bool Map(qint64 from);

    TTypedFile& m_file;
    void* m_map = nullptr;
    std::size_t m_length = 0;
    char* m_base = nullptr; // where record 0 would lie in the mapping
    qint64 m_mappedFirst = 0;
    qint64 m_mappedEnd = 0;
    bool m_wrote = false;
    bool m_failed = false;
};
