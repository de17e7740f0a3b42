// Building the main window's sorted name list from the whole contact file,
// against the plain read of the same file; and what the user sees of it: the
// wait after the main window in a fresh address book (k5_firstlist), whose
// goal is a time, not a ratio, beside the same wait on an empty book (the
// difference is the list's own share), with the program's peak memory.

#include "BenchSupport.h"
#include "DataGenerator.h"

#include "shared/IniFile.h"
#include "shared/ListeNoms.h"

#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>

namespace {

void NameListBaselineRead(benchmark::State& state)
{
    k5bench::BaselineRead<TDataPerso>(state, "Filepers.fic");
}

void NameListBuild(benchmark::State& state)
{
    const QString path = k5bench::DataFile(static_cast<qint32>(state.range(0)), "Filepers.fic");
    TListeNoms list;
    for (auto _ : state) {
        TFileOf<TDataPerso> file;
        k5bench::Require(file.OpenReadOnly(path), "open");
        // Private contacts shown: no password, or the password given.
        BuildListeNoms(file, UDeclar::MaxRecords, true, list);
        benchmark::DoNotOptimize(list.Count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["names"] = list.Count();
}

// A documents folder whose Kestrova5/ holds Count contacts and memos, without
// sounds (whose splash waits twice as long) or tip of the day.
const QString& DocumentsFolder(qint32 count)
{
    static QTemporaryDir dir;
    static std::map<qint32, QString> folders;
    auto found = folders.find(count);
    if (found != folders.end()) return found->second;
    const QString documents =
        dir.path() + QStringLiteral("/documents") + QString::number(count) + QLatin1Char('/');
    const QString root = documents + QStringLiteral("Kestrova5/");
    k5bench::TGeneratorOptions options;
    options.Contacts = count;
    options.Memos = count;
    QString error;
    k5bench::Require(k5bench::WriteDataRoot(options, root, error), "data generation");
    TIniFile ini(root + QStringLiteral("Kestrova.ini"));
    k5bench::Require(ini.WriteBool(QStringLiteral("Options"), QStringLiteral("PlaySound"), false) &&
                         ini.WriteBool(QStringLiteral("Options"), QStringLiteral("ShowHelp"), false),
                     "settings");
    return folders.emplace(count, documents).first->second;
}

// The wait after the main window in a fresh address book (k5_firstlist),
// started through k5_peakmem, which notes the process's peak memory.
void NameListShown(benchmark::State& state)
{
    const qint32 count = static_cast<qint32>(state.range(0));
    const QString& documents = DocumentsFolder(count);
    const QString peakFile = k5bench::PeakMemoryFile();
    for (auto _ : state) {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(environment);
        program.start(k5bench::PeakMemoryProgram(),
                      {peakFile, QStringLiteral(K5_PROGRAM_DIR "/bench/k5_firstlist"), documents});
        if (!program.waitForFinished(60000) || program.exitStatus() != QProcess::NormalExit ||
            program.exitCode() != 0) {
            state.SkipWithError("k5_firstlist failed");
            break;
        }
        const QList<QByteArray> out = program.readAllStandardOutput().trimmed().split(' ');
        const double names = out.value(1).toDouble();
        // A book with contacts whose list comes out empty has shown nothing.
        if (out.size() != 2 || (count > 0 && names <= 0)) {
            state.SkipWithError("k5_firstlist showed no list");
            break;
        }
        state.SetIterationTime(out.value(0).toDouble() / 1e3);
        state.counters["names"] = names;
        state.counters["peak_kb"] = k5bench::ReadPeakMemory(peakFile);
    }
}

} // namespace

K5_BENCHMARK(NameListShown, "namelist_shown/measured")->UseManualTime()->Iterations(1);
// The same on an empty book: what the wait holds besides the list.
BENCHMARK(NameListShown)
    ->Name("namelist_shown/empty_book")
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
K5_BENCHMARK(NameListBaselineRead, "namelist_build/baseline");
K5_BENCHMARK(NameListBuild, "namelist_build/measured");

BENCHMARK_MAIN();
