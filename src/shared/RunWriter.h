#pragma once

#include "shared/TypedFile.h"

#include "platform/FileJournal.h"

#include <QByteArray>
#include <QString>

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

// The write-back of a pass: the runs of each block are taken as the pass
// goes (their bytes copied), and written at its end (Finish), once what
// they hold now is on the disk in a journal (TFileJournal): a write that
// fails or is torn, or a pass cut short, puts them back, never leaving a
// record half new. Each run goes in one positioned write, or, from
// MappedRunsFrom runs on, through one mapping of the file (from its first
// run to the end of the file), since each write call costs the file system
// a walk over the whole cached folio it lands in.
//
// A file opened for reading only because writing was refused is not
// written, and that is no failure: its records stay changed in memory only.
class TRunWriter
{
public:
    static constexpr std::size_t MappedRunsFrom = 16;

    // Title says the pass to the user, should it be cut short.
    TRunWriter(TTypedFile& file, const QString& title);
    // A pass that is part of a larger command (the logon's two scans), whose
    // journal is Command's: the command ends it.
    TRunWriter(TTypedFile& file, platform::TFileJournal& command);
    ~TRunWriter();
    TRunWriter(const TRunWriter&) = delete;
    TRunWriter& operator=(const TRunWriter&) = delete;

    // Image holds ImageCount records from record ImageFirst on; each run must
    // lie whole inside it and inside the file. The number of runs taken
    // before the first that lay outside (all of them on success, none on a
    // file that cannot be written).
    std::size_t Write(const char* image, qint64 imageFirst, qint64 imageCount, const TRuns& runs);
    // The same from an image of the file's records from record 0 on.
    std::size_t Write(const QByteArray& image, const TRuns& runs);

    // Every run taken written and put on the disk (the mapping's pages,
    // then the file's data); on a failure every run is put back as it was.
    // False when the runs are not written (then Failed()); true when there
    // was nothing to write.
    [[nodiscard]] bool Finish();
    // Some run could not be taken or written (the file was writable).
    bool Failed() const { return m_failed; }

private:
    // Writes the runs taken; false when some write failed.
    bool WriteRuns();
    // What the runs taken hold in the file now, one after the other as
    // their new bytes; false when some could not be read.
    bool ReadRuns(QByteArray& bytes);
    // Whether the runs go through the mapping (many runs, and the file
    // mapped over all of them), and where each run's bytes start among
    // the runs' bytes.
    bool ThroughMapping();
    std::vector<qint64> RunOffsets() const;
    // Maps the file from the page of record From to its end, once.
    bool Map(qint64 from);

    TTypedFile& m_file;
    QString m_title;
    platform::TFileJournal* m_command = nullptr;
    TRuns m_runs;
    QByteArray m_bytes; // the runs' new bytes, one after the other
    void* m_map = nullptr;
    std::size_t m_length = 0;
    char* m_base = nullptr; // where record 0 would lie in the mapping
    qint64 m_mappedFirst = 0;
    qint64 m_mappedEnd = 0;
    bool m_populated = false;
    bool m_failed = false;
};
