// Reading the whole contact file: the record decoding against the plain read
// of the same bytes.

#include "BenchSupport.h"

#include "shared/TypedFile.h"

#include <benchmark/benchmark.h>

namespace {

QString ContactFile(qint32 count)
{
    return k5bench::BenchDataRoot(count) + QStringLiteral("Persodat/Filepers.fic");
}

void ContactsBaselineRead(benchmark::State& state)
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

void ContactsDecode(benchmark::State& state)
{
    const QString path = ContactFile(static_cast<qint32>(state.range(0)));
    for (auto _ : state) {
        TFileOf<TDataPerso> file;
        file.OpenReadOnly(path);
        std::vector<TDataPerso> records = file.ReadAll();
        benchmark::DoNotOptimize(records.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(ContactsBaselineRead)
    ->Name("contacts_decode/baseline")
    ->Arg(k5bench::kSmall)
    ->Arg(k5bench::kLimit)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ContactsDecode)
    ->Name("contacts_decode/measured")
    ->Arg(k5bench::kSmall)
    ->Arg(k5bench::kLimit)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
