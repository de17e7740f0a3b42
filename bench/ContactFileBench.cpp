// Reading the whole contact file: the record decoding against the plain read
// of the same bytes in the same blocks. The records of a pass are freed
// within it, so each pass also pays for freeing what it made. The whole file
// read in a single buffer, as passes once read it, and the decoding with the
// records freed outside the measure are shown beside for comparison.

#include "BenchSupport.h"

#include "shared/TypedFile.h"

#include <benchmark/benchmark.h>

namespace {

void ContactsBaselineRead(benchmark::State& state)
{
    k5bench::BaselineRead<TDataPerso>(state, "Filepers.fic");
}

void ContactsSingleRead(benchmark::State& state)
{
    const QString path = k5bench::DataFile(static_cast<qint32>(state.range(0)), "Filepers.fic");
    for (auto _ : state) {
        TFileOf<TDataPerso> file;
        k5bench::Require(file.OpenReadOnly(path), "open");
        QByteArray bytes = file.ReadRawRange(0, file.Count());
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void ContactsDecode(benchmark::State& state)
{
    k5bench::DecodeContacts(state);
}

// The same with the records freed outside the measure: the decoding alone.
void ContactsDecodeWithoutFreeing(benchmark::State& state)
{
    k5bench::DecodeContacts(state, true);
}

} // namespace

K5_BENCHMARK(ContactsBaselineRead, "contacts_decode/baseline");
K5_BENCHMARK(ContactsSingleRead, "contacts_decode/single_read");
K5_BENCHMARK(ContactsDecode, "contacts_decode/measured");
K5_BENCHMARK(ContactsDecodeWithoutFreeing, "contacts_decode/without_freeing");

BENCHMARK_MAIN();
