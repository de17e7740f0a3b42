// The purge of the removed contacts over the whole contact file, against
// reading the contact file and the date index and writing, each to a new
// file flushed to the disk and renamed over the old one under the command's
// journal, the bytes the purge leaves. Each pass starts from the generated files (put back
// untimed), whose removed and discarded contacts the purge drops.

#include "BenchSupport.h"

#include "platform/FileWrite.h"
#include "shared/ContactLifecycle.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

// The generated contact file and date index, and what a purge makes of them.
struct TBook
{
    QByteArray contacts;
    QByteArray index;
    QByteArray purgedContacts;
    QByteArray purgedIndex;
    qint32 dropped = 0;
};

void Purge(UDeclar& decl, TBook& book)
{
    const TPurgeResult r = PurgeContacts(decl, true);
    if (!r.Ok()) {
        std::fprintf(stderr, "the purge failed on %s\n", qPrintable(r.File));
        std::exit(1);
    }
    book.dropped = r.Dropped;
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
    Purge(*k5bench::OpenContactFiles(count), book);
    book.purgedContacts = k5bench::ReadFileBytes(dir + QStringLiteral("Filepers.fic"));
    book.purgedIndex = k5bench::ReadFileBytes(dir + QStringLiteral("Birthday.fic"));
    return books.emplace(count, book).first->second;
}

void Replace(const QString& path, const QByteArray& bytes)
{
    QFile::remove(path);
    k5bench::WriteFileBytes(path, bytes);
}

void PutBack(qint32 count)
{
    const TBook& book = Book(count);
    Replace(k5bench::PersodatOf(count) + QStringLiteral("Filepers.fic"), book.contacts);
    Replace(k5bench::PersodatOf(count) + QStringLiteral("Birthday.fic"), book.index);
}

void PurgeBaselineReadWrite(benchmark::State& state)
{
    const qint32 count = static_cast<qint32>(state.range(0));
    const TBook& book = Book(count);
    const QString contacts = k5bench::PersodatOf(count) + QStringLiteral("Filepers.fic");
    const QString index = k5bench::PersodatOf(count) + QStringLiteral("Birthday.fic");
    for (auto _ : state) {
        state.PauseTiming();
        PutBack(count);
        state.ResumeTiming();
        QByteArray bytes = k5bench::ReadFileBytes(contacts);
        benchmark::DoNotOptimize(bytes.data());
        k5bench::ReplaceTogether(k5bench::PersodatOf(count), QStringLiteral("la purge des fiches supprimées"),
                                 {{QStringLiteral("Birthday.tmp"), index, book.purgedIndex},
                                  {QStringLiteral("Fileper.tmp"), contacts, book.purgedContacts}});
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void PurgeMeasured(benchmark::State& state)
{
    const qint32 count = static_cast<qint32>(state.range(0));
    TBook measured = Book(count);
    for (auto _ : state) {
        state.PauseTiming();
        PutBack(count);
        const auto decl = k5bench::OpenContactFiles(count);
        state.ResumeTiming();
        Purge(*decl, measured);
    }
    // The purge must have left what it left the first time.
    if (k5bench::ReadFileBytes(k5bench::PersodatOf(count) + QStringLiteral("Filepers.fic")) !=
            Book(count).purgedContacts ||
        k5bench::ReadFileBytes(k5bench::PersodatOf(count) + QStringLiteral("Birthday.fic")) !=
            Book(count).purgedIndex)
        state.SkipWithError("the purge wrote other files");
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["dropped"] = static_cast<double>(measured.dropped);
}

} // namespace

K5_BENCHMARK(PurgeBaselineReadWrite, "purge/baseline");
K5_BENCHMARK(PurgeMeasured, "purge/measured");

BENCHMARK_MAIN();
