// Bringing every memo of the file up to its current occurrence, as the memo
// list and the alarm viewer do at start, against the plain read of the same
// file. The file is put back as generated before each pass (untimed), so
// that every pass rolls the same memos forward and rewrites them.

#include "BenchSupport.h"

#include "shared/UtilFil4.h"

#include <benchmark/benchmark.h>

namespace {

void MemosBaselineRead(benchmark::State& state)
{
    k5bench::BaselineRead<TDataRdv>(state, "Memo.fic");
}

void MemosRollForward(benchmark::State& state)
{
    const QString root = k5bench::BenchDataRoot(static_cast<qint32>(state.range(0)));
    const QString path = k5bench::DataFile(static_cast<qint32>(state.range(0)), "Memo.fic");
    const QByteArray original = k5bench::ReadFileBytes(path);
    const auto decl = k5bench::MakeDecl(root);
    qint64 changed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        k5bench::WriteFileBytes(path, original);
        state.ResumeTiming();

        OpenMemoFile(*decl);
        const TRdvFileRoll roll = RollRdvFileForward(*decl);
        if (!roll.Ok) state.SkipWithError("the memo file could not be rolled forward");
        changed += roll.Changed;
        CloseMemoFile(*decl);
    }
    k5bench::WriteFileBytes(path, original);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["rewritten"] =
        benchmark::Counter(static_cast<double>(changed), benchmark::Counter::kAvgIterations);
}

} // namespace

K5_BENCHMARK(MemosBaselineRead, "memo_rollforward/baseline");
K5_BENCHMARK(MemosRollForward, "memo_rollforward/measured");

BENCHMARK_MAIN();
