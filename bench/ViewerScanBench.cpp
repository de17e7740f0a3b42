// The alarm viewer's two scans at logon (the date index and the memo file,
// with the settings key it reads first) against the plain read of the same
// three files. Both logon cases: nothing due and nothing to write, and the
// first logon after an absence, whose files are put back (untimed) before
// each pass.

#include "BenchSupport.h"
#include "DataGenerator.h"
#include "LogonCases.h"

#include "alarmviewer/logon/UFilMe.h"
#include "shared/UtilFil4.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

using k5bench::TLogonCase;

// A data root of Count contacts and memos made into the case, once per run.
const QString& CaseRoot(qint32 count, TLogonCase logonCase)
{
    static QTemporaryDir dir;
    static std::map<std::pair<qint32, int>, QString> roots;
    const auto key = std::make_pair(count, static_cast<int>(logonCase));
    auto found = roots.find(key);
    if (found != roots.end()) return found->second;
    const QString root = dir.path() + QStringLiteral("/case") + QString::number(count) + QLatin1Char('-') +
                         QString::number(key.second) + QLatin1Char('/');
    k5bench::TGeneratorOptions options;
    options.Contacts = count;
    options.Memos = count;
    QString error;
    if (!k5bench::WriteDataRoot(options, root, error) ||
        !k5bench::PrepareLogonCase(root, options.Today, logonCase, error)) {
        std::fprintf(stderr, "bench_viewer: %s\n", qPrintable(error));
        std::exit(1);
    }
    return roots.emplace(key, root).first->second;
}

void ScansBaselineRead(benchmark::State& state)
{
    const QString root = CaseRoot(static_cast<qint32>(state.range(0)), TLogonCase::NothingDue);
    for (auto _ : state) {
        for (const char* name : {"Kestrova.ini", "Persodat/Birthday.fic", "Persodat/Memo.fic"}) {
            QByteArray bytes = k5bench::ReadFileBytes(root + QLatin1String(name));
            benchmark::DoNotOptimize(bytes.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Scans(benchmark::State& state, TLogonCase logonCase)
{
    const QString root = CaseRoot(static_cast<qint32>(state.range(0)), logonCase);
    const QString birthdays = root + QStringLiteral("Persodat/Birthday.fic");
    const QString memos = root + QStringLiteral("Persodat/Memo.fic");
    const QByteArray birthdayBytes = k5bench::ReadFileBytes(birthdays);
    const QByteArray memoBytes = k5bench::ReadFileBytes(memos);
    const auto decl = k5bench::MakeDecl(root);
    decl->IniFileName = root + QStringLiteral("Kestrova.ini");
    for (auto _ : state) {
        if (logonCase == TLogonCase::AfterAbsence) {
            state.PauseTiming();
            k5bench::WriteFileBytes(birthdays, birthdayBytes);
            k5bench::WriteFileBytes(memos, memoBytes);
            state.ResumeTiming();
        }
        qint32 birth = 0;
        qint32 memo = 0;
        bool due = ReadShowDay(*decl);
        due = (OpenBirthDayFile(*decl) && ScanBirthDayFile(*decl, birth).Found) || due;
        due = (OpenMemoFile(*decl) && ScanMemoFile(*decl, memo).Found) || due;
        CloseBirthDayFile(*decl);
        CloseMemoFile(*decl);
        if (due) state.SkipWithError("something is due");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void ScansNothingDue(benchmark::State& state)
{
    Scans(state, TLogonCase::NothingDue);
}
void ScansAfterAbsence(benchmark::State& state)
{
    Scans(state, TLogonCase::AfterAbsence);
}

} // namespace

K5_BENCHMARK(ScansBaselineRead, "viewer_scans/baseline");
K5_BENCHMARK(ScansNothingDue, "viewer_scans/measured");
K5_BENCHMARK(ScansAfterAbsence, "viewer_scans/after_absence");

BENCHMARK_MAIN();
