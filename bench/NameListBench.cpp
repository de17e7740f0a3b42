// Building the main window's sorted name list from the whole contact file,
// against the plain read of the same file.

#include "BenchSupport.h"

#include "addressbook/ListeNoms.h"

#include <benchmark/benchmark.h>

namespace {

QString ContactFile(qint32 count)
{
    return k5bench::BenchDataRoot(count) + QStringLiteral("Persodat/Filepers.fic");
}

void NameListBaselineRead(benchmark::State& state)
{
    const QString path = ContactFile(static_cast<qint32>(state.range(0)));
    for (auto _ : state) {
        TFileOf<TDataPerso> file;
        file.OpenReadOnly(path);
        QByteArray bytes = file.ReadRawRange(0, file.Count());
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void NameListBuild(benchmark::State& state)
{
    const QString path = ContactFile(static_cast<qint32>(state.range(0)));
    TListeNoms list;
    for (auto _ : state) {
        TFileOf<TDataPerso> file;
        file.OpenReadOnly(path);
        // Private contacts shown: no password, or the password given.
        BuildListeNoms(file, UDeclar::MaxRecords, true, list);
        benchmark::DoNotOptimize(list.Count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["names"] = list.Count();
}

} // namespace

BENCHMARK(NameListBaselineRead)
    ->Name("namelist_build/baseline")
    ->Arg(k5bench::kSmall)
    ->Arg(k5bench::kLimit)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(NameListBuild)
    ->Name("namelist_build/measured")
    ->Arg(k5bench::kSmall)
    ->Arg(k5bench::kLimit)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
