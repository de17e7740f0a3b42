// Bringing every memo of the file up to its current occurrence, as the memo
// list and the alarm viewer do at start, against its reads and writes alone:
// the file read in the same blocks and the moved memos' bytes written at the
// same places in the same calls. The file is put back as generated before
// each pass (untimed), so that every pass moves the same memos.

#include "BenchSupport.h"
#include "shared/RunWriter.h"

#include "shared/UtilFil4.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

// The generated memo file, what a roll-forward makes of it, and the runs of
// memos the roll writes back.
struct TMemos
{
    QByteArray original;
    QByteArray rolled;
    TRuns runs;
    k5bench::TWriteCount writes;
};

bool Roll(UDeclar& decl)
{
    if (!OpenMemoFile(decl)) return false;
    const TRdvFileRoll roll = RollRdvFileForward(decl);
    CloseMemoFile(decl);
    return roll.Ok;
}

// The roll's reads and writes without the roll: the blocks read as it reads
// them, and the moved memos (copied from the rolled file where the roll
// encodes them) written back run by run at the end, through the same writer
// and its journal.
void ReplayRollWrites(const QString& path, const TMemos& memos)
{
    TFileOf<TDataRdv> file;
    k5bench::Require(file.OpenOrCreate(path), "open");
    TBlockReader blocks(file, 0, file.Count());
    auto run = memos.runs.begin();
    TRuns runs;
    TRunWriter writer(file, QStringLiteral("la mise à jour des dates des mémos"));
    while (blocks.Next()) {
        const qint64 end = blocks.First() + blocks.Count();
        runs.clear();
        for (; run != memos.runs.end() && run->first < end; ++run) {
            std::memcpy(blocks.Record(run->first - blocks.First()),
                        memos.rolled.constData() + run->first * TDataRdv::Size,
                        std::size_t(run->second * TDataRdv::Size));
            runs.push_back(*run);
        }
        writer.Write(blocks.Record(0), blocks.First(), blocks.Count(), runs);
    }
    k5bench::Require(writer.Finish(), "write");
}

const TMemos& Memos(qint32 count)
{
    static std::map<qint32, TMemos> all;
    auto found = all.find(count);
    if (found != all.end()) return found->second;
    const QString path = k5bench::DataFile(count, "Memo.fic");
    TMemos memos;
    memos.original = k5bench::ReadFileBytes(path);
    const auto decl = k5bench::MakeDecl(k5bench::BenchDataRoot(count));
    bool rolled = false;
    memos.writes = k5bench::WritesOf([&] { rolled = Roll(*decl); });
    if (!rolled) {
        std::fprintf(stderr, "the memo file could not be rolled forward\n");
        std::exit(1);
    }
    memos.rolled = k5bench::ReadFileBytes(path);
    memos.runs = k5bench::ChangedRecords(memos.original, memos.rolled, TDataRdv::Size, false);
    // The baseline must write what the roll writes, and leave the same file.
    k5bench::WriteFileBytes(path, memos.original);
    const k5bench::TWriteCount replayed = k5bench::WritesOf([&] { ReplayRollWrites(path, memos); });
    k5bench::RequireSameWrites("memo_rollforward", memos.writes, replayed);
    if (k5bench::ReadFileBytes(path) != memos.rolled) {
        std::fprintf(stderr, "memo_rollforward: the baseline leaves another file\n");
        std::exit(1);
    }
    k5bench::WriteFileBytes(path, memos.original);
    return all.emplace(count, memos).first->second;
}

void MemosBaselineReadWrite(benchmark::State& state)
{
    const qint32 count = static_cast<qint32>(state.range(0));
    const TMemos& memos = Memos(count);
    const QString path = k5bench::DataFile(count, "Memo.fic");
    for (auto _ : state) {
        state.PauseTiming();
        k5bench::WriteFileBytes(path, memos.original);
        state.ResumeTiming();
        ReplayRollWrites(path, memos);
    }
    k5bench::WriteFileBytes(path, memos.original);
    state.SetItemsProcessed(state.iterations() * count);
    k5bench::CountWrites(state, memos.writes);
}

void MemosRollForward(benchmark::State& state)
{
    const qint32 count = static_cast<qint32>(state.range(0));
    const TMemos& memos = Memos(count);
    const QString path = k5bench::DataFile(count, "Memo.fic");
    const auto decl = k5bench::MakeDecl(k5bench::BenchDataRoot(count));
    for (auto _ : state) {
        state.PauseTiming();
        k5bench::WriteFileBytes(path, memos.original);
        state.ResumeTiming();
        if (!Roll(*decl)) state.SkipWithError("the memo file could not be rolled forward");
    }
    k5bench::WriteFileBytes(path, memos.original);
    state.SetItemsProcessed(state.iterations() * count);
    k5bench::CountWrites(state, memos.writes);
    qint64 moved = 0;
    for (const auto& run : memos.runs)
        moved += run.second;
    state.counters["rewritten"] = static_cast<double>(moved);
}

} // namespace

K5_BENCHMARK(MemosBaselineReadWrite, "memo_rollforward/baseline");
K5_BENCHMARK(MemosRollForward, "memo_rollforward/measured");

BENCHMARK_MAIN();
