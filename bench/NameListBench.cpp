// Building the main window's sorted name list from the whole contact file,
// against the plain read of the same file.

#include "BenchSupport.h"

#include "shared/ListeNoms.h"

#include <benchmark/benchmark.h>

namespace {

void NameListBaselineRead(benchmark::State& state)
{
    k5bench::BaselineRead<TDataPerso>(state, "Filepers.fic");
}

void NameListBuild(benchmark::State& state)
{
    const QString path = k5bench::DataFile(static_cast<qint32>(state.range(0)), "Filepers.fic");
    TListeNoms list;
    for (auto _ : state) {
        TFileOf<TDataPerso> file;
        k5bench::Require(file.OpenReadOnly(path), "open");
        // Private contacts shown: no password, or the password given.
        BuildListeNoms(file, UDeclar::MaxRecords, true, list);
        benchmark::DoNotOptimize(list.Count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["names"] = list.Count();
}

} // namespace

K5_BENCHMARK(NameListBaselineRead, "namelist_build/baseline");
K5_BENCHMARK(NameListBuild, "namelist_build/measured");

BENCHMARK_MAIN();
