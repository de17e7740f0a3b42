#pragma once

#include "shared/TypedFile.h"

#include <cstddef>
#include <vector>

// The write-back of a whole-file pass, block after block, as
// TTypedFile::WriteRawRuns writes one block's runs, but through one mapping
// of the file for the whole pass (made at the first block that needs one,
// from there to the end of the file, and dropped with the writer) rather than
// a mapping made and dropped at every block. Only the runs are written, never
// the records between them.
class TRunWriter
{
public:
    explicit TRunWriter(TTypedFile& file) : m_file(file) {}
    ~TRunWriter();
    TRunWriter(const TRunWriter&) = delete;
    TRunWriter& operator=(const TRunWriter&) = delete;

    // As TTypedFile::WriteRawRuns: Image holds ImageCount records from record
    // ImageFirst on; the number of runs written before the first that failed.
    std::size_t Write(const char* image, qint64 imageFirst, qint64 imageCount,
                      const std::vector<TTypedFile::TRun>& runs);
    // What the pass wrote put on the disk (the mapping's pages, then the
    // file's data), once at its end; false when the disk refused some of it.
    // Nothing to do for a pass that wrote nothing.
    [[nodiscard]] bool Finish();

private:
    // Maps the file from the page of record From to its end, once.
    bool Map(qint64 from);

    TTypedFile& m_file;
    void* m_map = nullptr;
    std::size_t m_length = 0;
    char* m_base = nullptr; // where record 0 would lie in the mapping
    qint64 m_mappedFirst = 0;
    qint64 m_mappedEnd = 0;
    bool m_wrote = false;
};
