// Rebuilding the date index from the contact file: the rebuild against the
// plain read of the contact file and one write of the index it gives.

#include "BenchSupport.h"

#include "shared/TypedFile.h"
#include "shared/UIndex.h"

#include <benchmark/benchmark.h>

#include <QFile>

namespace {

QString Persodat(qint32 count)
{
    return k5bench::BenchDataRoot(count) + QStringLiteral("Persodat/");
}

void ReindexBaseline(benchmark::State& state)
{
    const QString dir = Persodat(static_cast<qint32>(state.range(0)));
    QFile index(dir + QStringLiteral("Birthday.fic"));
    index.open(QIODevice::ReadWrite | QIODevice::Unbuffered);
    const QByteArray entries = index.readAll();
    for (auto _ : state) {
        TFileOf<TDataPerso> contacts;
        contacts.OpenReadOnly(dir + QStringLiteral("Filepers.fic"));
        const QByteArray bytes = contacts.ReadRawRange(0, contacts.Count());
        benchmark::DoNotOptimize(bytes.data());
        index.resize(0);
        index.seek(0);
        index.write(entries);
        index.flush();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void ReindexMeasured(benchmark::State& state)
{
    const QString root = k5bench::BenchDataRoot(static_cast<qint32>(state.range(0)));
    auto decl = k5bench::MakeDecl(root);
    decl->PersoFileName = decl->PersodatDir + QStringLiteral("Filepers.fic");
    decl->BirthDayFileName = decl->PersodatDir + QStringLiteral("Birthday.fic");
    decl->PersoFile.OpenOrCreate(decl->PersoFileName);
    decl->BirthDayFile.OpenOrCreate(decl->BirthDayFileName);
    for (auto _ : state) {
        const TReindexResult result = RebuildDateIndex(*decl);
        if (!result.Ok) state.SkipWithError("rebuild failed");
        benchmark::DoNotOptimize(result.Entries);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(ReindexBaseline)
    ->Name("reindex/baseline")
    ->Arg(k5bench::kSmall)
    ->Arg(k5bench::kLimit)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ReindexMeasured)
    ->Name("reindex/measured")
    ->Arg(k5bench::kSmall)
    ->Arg(k5bench::kLimit)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
