// Rebuilding the date index from the whole contact file, against reading the
// contact file and writing the same bytes the rebuild leaves: the contact file
// and the rebuilt Birthday.fic. Each pass starts from the generated files
// (put back untimed), whose cleared slots and late entries make the rebuild
// move most contacts' entries, as a real re-index does.

#include "BenchSupport.h"

#include "shared/UIndex.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

void Rebuild(UDeclar& decl)
{
    if (!RebuildDateIndex(decl).Ok) {
        std::fprintf(stderr, "the date index could not be rebuilt\n");
        std::exit(1);
    }
}

// The generated contact file and date index, and what a rebuild makes of them.
struct TBook
{
    QByteArray contacts;
    QByteArray index;
    QByteArray rebuiltContacts;
    QByteArray rebuiltIndex;
};

const TBook& Book(qint32 count)
{
    static std::map<qint32, TBook> books;
    auto found = books.find(count);
    if (found != books.end()) return found->second;
    const QString dir = k5bench::PersodatOf(count);
    TBook book;
    book.contacts = k5bench::ReadFileBytes(dir + QStringLiteral("Filepers.fic"));
    book.index = k5bench::ReadFileBytes(dir + QStringLiteral("Birthday.fic"));
    Rebuild(*k5bench::OpenContactFiles(count));
    book.rebuiltContacts = k5bench::ReadFileBytes(dir + QStringLiteral("Filepers.fic"));
    book.rebuiltIndex = k5bench::ReadFileBytes(dir + QStringLiteral("Birthday.fic"));
    return books.emplace(count, book).first->second;
}

void PutBack(qint32 count)
{
    const TBook& book = Book(count);
    k5bench::WriteFileBytes(k5bench::PersodatOf(count) + QStringLiteral("Filepers.fic"), book.contacts);
    k5bench::WriteFileBytes(k5bench::PersodatOf(count) + QStringLiteral("Birthday.fic"), book.index);
}

void ReindexBaselineReadWrite(benchmark::State& state)
{
    const qint32 count = static_cast<qint32>(state.range(0));
    const TBook& book = Book(count);
    const QString contacts = k5bench::PersodatOf(count) + QStringLiteral("Filepers.fic");
    const QString index = k5bench::PersodatOf(count) + QStringLiteral("Birthday.fic");
    for (auto _ : state) {
        state.PauseTiming();
        PutBack(count);
        state.ResumeTiming();
        QFile in(contacts);
        in.open(QIODevice::ReadWrite | QIODevice::Unbuffered);
        QByteArray bytes(in.size(), Qt::Uninitialized);
        in.read(bytes.data(), bytes.size());
        benchmark::DoNotOptimize(bytes.data());
        in.seek(0);
        in.write(book.rebuiltContacts);
        QFile out(index);
        out.open(QIODevice::ReadWrite | QIODevice::Unbuffered);
        out.resize(0);
        out.write(book.rebuiltIndex);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void Reindex(benchmark::State& state)
{
    const qint32 count = static_cast<qint32>(state.range(0));
    Book(count);
    const auto decl = k5bench::OpenContactFiles(count);
    qint64 entries = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PutBack(count);
        state.ResumeTiming();
        entries = RebuildDateIndex(*decl).Entries;
    }
    // The rebuild must have left what it left the first time.
    if (k5bench::ReadFileBytes(k5bench::PersodatOf(count) + QStringLiteral("Birthday.fic")) !=
        Book(count).rebuiltIndex)
        state.SkipWithError("the rebuild wrote another index");
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["entries"] = static_cast<double>(entries);
}

} // namespace

K5_BENCHMARK(ReindexBaselineReadWrite, "reindex/baseline");
K5_BENCHMARK(Reindex, "reindex/measured");

BENCHMARK_MAIN();
