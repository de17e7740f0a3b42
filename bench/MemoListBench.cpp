// Loading the memo list: every memo of the file brought up to its current
// occurrence (the moved ones written back), the list ordered and its rows
// filled, as the memo list does when it is shown, against the plain read of
// the same file. The file is put back as generated before each pass
// (untimed), so that every pass moves the same memos.

#include "BenchSupport.h"

#include "memos/MemoList.h"
#include "shared/UtilFil4.h"

#include <benchmark/benchmark.h>

namespace {

void MemoListBaselineRead(benchmark::State& state)
{
    k5bench::BaselineRead<TDataRdv>(state, "Memo.fic");
}

void MemoListLoad(benchmark::State& state)
{
    const QString root = k5bench::BenchDataRoot(static_cast<qint32>(state.range(0)));
    const QString path = k5bench::DataFile(static_cast<qint32>(state.range(0)), "Memo.fic");
    const QByteArray original = k5bench::ReadFileBytes(path);
    const auto decl = k5bench::MakeDecl(root);
    TRdvGridModel model(decl->UserFormatSettings);
    for (auto _ : state) {
        state.PauseTiming();
        k5bench::WriteFileBytes(path, original);
        state.ResumeTiming();

        if (!OpenMemoFile(*decl)) state.SkipWithError("the memo file could not be opened");
        model.Load(LoadRdvLines(*decl));
        benchmark::DoNotOptimize(model.RowCount());
        CloseMemoFile(*decl);
    }
    k5bench::WriteFileBytes(path, original);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["rows"] = model.RowCount();
}

} // namespace

K5_BENCHMARK(MemoListBaselineRead, "memo_list/baseline");
K5_BENCHMARK(MemoListLoad, "memo_list/measured");

BENCHMARK_MAIN();
