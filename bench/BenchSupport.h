#pragma once

#include "shared/RunWriter.h"
#include "shared/TypedFile.h"
#include "shared/UDeclar.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

// What the benchmark programs share: generated data roots, a state object on
// them, and the plain file reads and writes that every measure is compared
// with.
namespace k5bench {

// Files that a command replaces together (work name, target, bytes), replaced
// as the programs replace them: written whole beside their targets under the
// command's journal (Title the command's), then renamed in; stops the run
// when that fails.
struct TReplacedFile
{
    QString WorkName;
    QString Target;
    QByteArray Bytes;
};
void ReplaceTogether(const QString& journalFolder, const QString& title,
                     const std::vector<TReplacedFile>& files);

// A file that cannot be opened or written leaves nothing to measure: the
// program ends, naming What.
inline void Require(bool ok, const char* what)
{
    if (ok) return;
    std::fprintf(stderr, "%s failed\n", what);
    std::exit(1);
}

// The sizes every benchmark runs at: a small book and the record limit.
constexpr qint32 kSmall = 1000;
constexpr qint32 kLimit = 32500;

// A data root (ends in "/") with Count contacts and Count memos, generated
// once per run into a temporary folder that lives until the program ends.
const QString& BenchDataRoot(qint32 count);

// The path of a data file (FileName, in Persodat/) of the Count-sized root.
QString DataFile(qint32 count, const char* fileName);

// A state object on a data root, its clock on the generator's "today".
std::unique_ptr<UDeclar> MakeDecl(const QString& dataRoot);

// The Persodat/ folder of the Count-sized root (ends in "/").
QString PersodatOf(qint32 count);
// A state object on the Count-sized root with its contact file and date
// index open, as the main window holds them; the program ends when they
// cannot be opened.
std::unique_ptr<UDeclar> OpenContactFiles(qint32 count);

// The baselines: the whole file's bytes in one read, and those bytes written
// back in one write (the file then holds exactly what it held).
QByteArray ReadFileBytes(const QString& path);
void WriteFileBytes(const QString& path, const QByteArray& bytes);

// The baseline of the measures that read a whole file: the bytes of the
// Count-sized root's FileName read as the measures read them, in the same
// blocks into one buffer, without decoding.
template <class T> void BaselineRead(benchmark::State& state, const char* fileName)
{
    const QString path = DataFile(static_cast<qint32>(state.range(0)), fileName);
    for (auto _ : state) {
        TFileOf<T> file;
        Require(file.OpenReadOnly(path), "open");
        TBlockReader blocks(file, 0, file.Count());
        while (blocks.Next())
            benchmark::DoNotOptimize(blocks.Record(0));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Each pass decodes the whole contact file (Filepers.fic) of the state's
// size into records; they are freed within the measure unless
// FreeOutside.
void DecodeContacts(benchmark::State& state, bool freeOutside = false);

// The write calls and bytes written by this process so far, as the kernel
// counts them (/proc/self/io); Known is false where it cannot be read.
struct TWriteCount
{
    bool Known = false;
    qint64 Calls = 0;
    qint64 Bytes = 0;
};
TWriteCount WritesSoFar();
// What Pass writes, counted as above.
template <class Pass> TWriteCount WritesOf(Pass pass)
{
    const TWriteCount before = WritesSoFar();
    pass();
    const TWriteCount after = WritesSoFar();
    return {before.Known && after.Known, after.Calls - before.Calls, after.Bytes - before.Bytes};
}
// Ends the program when a baseline and its measure do not write alike: the
// ratio would not compare like with like.
void RequireSameWrites(const char* measure, const TWriteCount& measured, const TWriteCount& baseline);
// Reports a pass's writes as counters of the benchmark.
void CountWrites(benchmark::State& state, const TWriteCount& writes);

// The records (RecordSize bytes each) that differ between two images of one
// file: in runs of neighbours (Spans false) or, block by block, as one span
// from the first to the last (Spans true), never across a block's end. These
// are the writes of a pass that writes back only what it changed.
TRuns ChangedRecords(const QByteArray& before, const QByteArray& after, int recordSize, bool spans);

// Runs Program with Args and Env, its output thrown away; the exit status
// (-1 when it could not start or did not end normally), the wall time and,
// when asked, the processor time of the process.
int Spawn(const QString& program, const QStringList& args, const std::vector<QByteArray>& env,
          double& seconds, double* cpuSeconds = nullptr);

// The peak resident memory of a program, noted by k5_peakmem, which runs it
// (PeakMemoryProgram(), with the result file, the program and its arguments).
QString PeakMemoryProgram();
// A result file for k5_peakmem that lives until the program ends.
QString PeakMemoryFile();
// The kilobytes k5_peakmem wrote into File, or -1 when it wrote none.
double ReadPeakMemory(const QString& file);
// Runs Program with Args and Env through k5_peakmem, its output thrown away:
// its peak resident memory in kilobytes, or -1 when it did not end with 0.
double PeakMemoryOf(const QString& program, const QStringList& args, const std::vector<QByteArray>& env);

// The main() of a benchmark program that lays text out, which takes the
// fonts of a GUI application: runs the benchmarks asked for by the arguments.
int RunWithGuiApplication(int argc, char** argv);

} // namespace k5bench

// Registers Function under Label at both sizes, timed in milliseconds.
#define K5_BENCHMARK(Function, Label)                                                                        \
    BENCHMARK(Function)                                                                                      \
        ->Name(Label)                                                                                        \
        ->Arg(k5bench::kSmall)                                                                               \
        ->Arg(k5bench::kLimit)                                                                               \
        ->Unit(benchmark::kMillisecond)
