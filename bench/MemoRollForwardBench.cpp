// Bringing every memo of the file up to its current occurrence, as the memo
// list and the alarm viewer do at start, against the plain read of the same
// file. The file is put back as generated before each pass (untimed), so
// that every pass rolls the same memos forward and rewrites them.

#include "BenchSupport.h"

#include "shared/UtilFil4.h"

#include <benchmark/benchmark.h>

namespace {

QString MemoFile(qint32 count)
{
    return k5bench::BenchDataRoot(count) + QStringLiteral("Persodat/Memo.fic");
}

void MemosBaselineRead(benchmark::State& state)
{
    const QString path = MemoFile(static_cast<qint32>(state.range(0)));
    for (auto _ : state) {
        TFileOf<TDataRdv> file;
        file.OpenReadOnly(path);
        QByteArray bytes = file.ReadRawRange(0, file.Count());
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void MemosRollForward(benchmark::State& state)
{
    const QString root = k5bench::BenchDataRoot(static_cast<qint32>(state.range(0)));
    const QString path = MemoFile(static_cast<qint32>(state.range(0)));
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

BENCHMARK(MemosBaselineRead)
    ->Name("memo_rollforward/baseline")
    ->Arg(k5bench::kSmall)
    ->Arg(k5bench::kLimit)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(MemosRollForward)
    ->Name("memo_rollforward/measured")
    ->Arg(k5bench::kSmall)
    ->Arg(k5bench::kLimit)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
