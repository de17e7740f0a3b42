// Rebuilding the date index from the whole contact file, against its reads
// and writes alone: the contact file read once in the same blocks, and the
// same bytes written at the same places in the same calls (the rebuilt
// Birthday.fic, and the contacts whose indexes move, block by block from the
// first to the last). Each pass starts from the generated files (put back
// untimed), whose cleared slots and late entries make the rebuild move most
// contacts' entries, as a real re-index does.

#include "BenchSupport.h"

#include "shared/UIndex.h"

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

// The generated contact file and date index, what a rebuild makes of them,
// and the spans of contacts the rebuild writes back.
struct TBook
{
    QByteArray contacts;
    QByteArray index;
    QByteArray rebuiltContacts;
    QByteArray rebuiltIndex;
    std::vector<TTypedFile::TRun> spans;
    k5bench::TWriteCount writes;
};

void PutBack(qint32 count);

// The rebuild's reads and writes without the rebuild.
void ReplayRebuildWrites(UDeclar& decl, const TBook& book)
{
    TBlockReader blocks(decl.PersoFile, 0, decl.PersoFile.Count());
    while (blocks.Next())
        benchmark::DoNotOptimize(blocks.Record(0));
    k5bench::Require(decl.BirthDayFile.Rewrite() && decl.BirthDayFile.WriteRawRange(0, book.rebuiltIndex),
                     "date index write");
    for (const auto& [first, n] : book.spans)
        k5bench::Require(
            decl.PersoFile.WriteRawRange(
                first, QByteArray::fromRawData(book.rebuiltContacts.constData() + first * TDataPerso::Size,
                                               n * TDataPerso::Size)),
            "contact write");
}

const TBook& Book(qint32 count)
{
    static std::map<qint32, TBook> books;
    auto found = books.find(count);
    if (found != books.end()) return found->second;
    const QString dir = k5bench::PersodatOf(count);
    TBook book;
    book.contacts = k5bench::ReadFileBytes(dir + QStringLiteral("Filepers.fic"));
    book.index = k5bench::ReadFileBytes(dir + QStringLiteral("Birthday.fic"));
    {
        const auto decl = k5bench::OpenContactFiles(count);
        book.writes = k5bench::WritesOf([&] { Rebuild(*decl); });
    }
    book.rebuiltContacts = k5bench::ReadFileBytes(dir + QStringLiteral("Filepers.fic"));
    book.rebuiltIndex = k5bench::ReadFileBytes(dir + QStringLiteral("Birthday.fic"));
    book.spans = k5bench::ChangedRecords(book.contacts, book.rebuiltContacts, TDataPerso::Size, true);
    const TBook& stored = books.emplace(count, book).first->second;

    // The baseline must write what the rebuild writes, and leave the same files.
    PutBack(count);
    const auto decl = k5bench::OpenContactFiles(count);
    const k5bench::TWriteCount replayed = k5bench::WritesOf([&] { ReplayRebuildWrites(*decl, stored); });
    k5bench::RequireSameWrites("reindex", stored.writes, replayed);
    if (k5bench::ReadFileBytes(dir + QStringLiteral("Filepers.fic")) != stored.rebuiltContacts ||
        k5bench::ReadFileBytes(dir + QStringLiteral("Birthday.fic")) != stored.rebuiltIndex) {
        std::fprintf(stderr, "reindex: the baseline leaves other files\n");
        std::exit(1);
    }
    return stored;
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
    const auto decl = k5bench::OpenContactFiles(count);
    for (auto _ : state) {
        state.PauseTiming();
        PutBack(count);
        state.ResumeTiming();
        ReplayRebuildWrites(*decl, book);
    }
    state.SetItemsProcessed(state.iterations() * count);
    k5bench::CountWrites(state, book.writes);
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
    k5bench::CountWrites(state, Book(count).writes);
    state.counters["entries"] = static_cast<double>(entries);
}

} // namespace

K5_BENCHMARK(ReindexBaselineReadWrite, "reindex/baseline");
K5_BENCHMARK(Reindex, "reindex/measured");

BENCHMARK_MAIN();
