// Rebuilding the date index from the whole contact file, against its reads
// and writes alone: the contact file read once in the same blocks and once
// whole, and the same bytes written the same way (the rebuilt Birthday.fic
// and, when contacts' indexes move, the whole contact file, each written to
// a new file, flushed to the disk and renamed over the old one, under the
// command's journal). Each pass
// starts from the generated files (put back untimed), whose cleared slots and
// late entries make the rebuild move most contacts' entries, as a real
// re-index does.

#include "BenchSupport.h"

#include "platform/FileWrite.h"
#include "shared/UIndex.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

void Rebuild(UDeclar& decl)
{
    if (!RebuildDateIndex(decl).Ok()) {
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
    k5bench::TWriteCount writes;
};

void PutBack(qint32 count);

// The rebuild's reads and writes without the rebuild.
void ReplayRebuildWrites(UDeclar& decl, const TBook& book)
{
    TBlockReader blocks(decl.PersoFile, 0, decl.PersoFile.Count());
    while (blocks.Next())
        benchmark::DoNotOptimize(blocks.Record(0));
    const QByteArray whole = decl.PersoFile.ReadRawRange(0, decl.PersoFile.Count());
    benchmark::DoNotOptimize(whole.data());
    const QString contacts = decl.PersoFile.FileName();
    const QString index = decl.BirthDayFile.FileName();
    decl.PersoFile.Close();
    decl.BirthDayFile.Close();
    // The same bytes replaced as a command replaces them, journal included.
    std::vector<k5bench::TReplacedFile> files{{QStringLiteral("Birthday.tmp"), index, book.rebuiltIndex}};
    if (book.rebuiltContacts != book.contacts)
        files.push_back({QStringLiteral("Fileper.tmp"), contacts, book.rebuiltContacts});
    k5bench::ReplaceTogether(decl.PersodatDir, QStringLiteral("la réindexation des fichiers"), files);
    k5bench::Require(decl.PersoFile.OpenOrCreate(contacts) && decl.BirthDayFile.OpenOrCreate(index),
                     "reopen");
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
