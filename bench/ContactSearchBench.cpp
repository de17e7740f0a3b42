// The two windows that go through the whole contact file when they open or
// search: the reverse phone search (matching numbers found and written into
// the result document) and the upcoming events (every next date of every
// contact, sorted, then the year's events of every kind picked), each
// against the plain read of the same file.

#include "BenchSupport.h"

#include "addressbook/NextEvents.h"
#include "addressbook/PhoneSearch.h"

#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

void BaselineRead(benchmark::State& state)
{
    k5bench::BaselineRead<TDataPerso>(state, "Filepers.fic");
}

void PhoneSearch(benchmark::State& state, const char* digits, bool startOnly)
{
    const auto decl = k5bench::OpenContactFiles(static_cast<qint32>(state.range(0)));
    decl->PrivateAccess = true;
    const QString search = QString::fromLatin1(digits);
    int count = 0;
    for (auto _ : state) {
        QTextDocument doc;
        const TPhoneSearch found = FindPhoneMatches(*decl, search, false, startOnly);
        AppendPhoneResult(doc, found);
        count = found.Count;
        benchmark::DoNotOptimize(doc.characterCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["matches"] = count;
}

// A search as typed: a few numbers in a hundred start so.
void PhoneSearchFew(benchmark::State& state)
{
    PhoneSearch(state, "0645", true);
}

// The widest search the window lets through: two digits that start most mobiles.
void PhoneSearchMost(benchmark::State& state)
{
    PhoneSearch(state, "06", true);
}

void NextEvents(benchmark::State& state)
{
    const auto decl = k5bench::OpenContactFiles(static_cast<qint32>(state.range(0)));
    decl->PrivateAccess = true;
    std::vector<TEventEntry> entries;
    std::size_t shown = 0;
    for (auto _ : state) {
        if (!BuildEventEntries(*decl, entries)) state.SkipWithError("the contact file could not be read");
        // The first fill: a year of every kind.
        std::vector<int> rows;
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (DateInSpan(decl->Clock, 4, entries[i].Date) && EventInEvent(3, entries[i].Kind))
                rows.push_back(int(i));
        shown = rows.size();
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["events"] = double(shown);
}

} // namespace

K5_BENCHMARK(BaselineRead, "phone_search/baseline");
K5_BENCHMARK(PhoneSearchFew, "phone_search/few_matches");
K5_BENCHMARK(PhoneSearchMost, "phone_search/most_contacts");
K5_BENCHMARK(BaselineRead, "next_events/baseline");
K5_BENCHMARK(NextEvents, "next_events/measured");

int main(int argc, char** argv)
{
    // The result document lays its text out.
    return k5bench::RunWithGuiApplication(argc, argv);
}
