// The alarm viewer's whole process at logon against `remind` deciding the
// same day's reminders from an equivalent file: both programs started as the
// desktop starts them, on data made by k5_gendata for today and turned into
// the two logon cases, from files flushed to the disk. Only the process, from
// its start to its end, is timed; the load of the machine over the run is
// noted beside it (load_1min), and the viewer's peak memory (peak_kb). Beside
// them, a program that only loads Qt Core shows what of the viewer's time is
// the start of any Qt Core program.

#include "BenchSupport.h"
#include "LogonCases.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using k5bench::TLogonCase;

struct TLogonRoot
{
    QString Folder;       // holds home/, config/, data/Kestrova5/, run/ and reminders.rem
    QByteArray BirthDays; // the files as prepared, put back before each run that writes
    QByteArray Memos;
    std::vector<QByteArray> Environment;
};

QString Path(const TLogonRoot& r, const char* rel)
{
    return r.Folder + QLatin1String(rel);
}

[[noreturn]] void Fail(const QString& what)
{
    std::fprintf(stderr, "bench_logon: %s\n", qPrintable(what));
    std::exit(1);
}

void Flush(const QString& path)
{
    QFile file(path);
    if (!file.exists()) return;
    if (!file.open(QIODevice::ReadOnly) || ::fsync(file.handle()) != 0)
        Fail(QStringLiteral("cannot sync ") + path);
}

void PutBack(const QString& path, const QByteArray& bytes)
{
    k5bench::WriteFileBytes(path, bytes);
    Flush(path);
}

const TLogonRoot& LogonRoot(qint32 count, TLogonCase logonCase)
{
    static QTemporaryDir dir;
    static std::map<std::pair<qint32, int>, TLogonRoot> roots;
    const auto key = std::make_pair(count, static_cast<int>(logonCase));
    auto found = roots.find(key);
    if (found != roots.end()) return found->second;

    TLogonRoot r;
    r.Folder =
        dir.path() + QStringLiteral("/logon") + QString::number(count) +
        (logonCase == TLogonCase::NothingDue ? QStringLiteral("-nothing/") : QStringLiteral("-absence/"));
    for (const char* sub : {"home", "config", "data", "run"})
        QDir().mkpath(r.Folder + QLatin1String(sub));
    QFile::setPermissions(Path(r, "run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString root = Path(r, "data/Kestrova5/");
    const QDate today = QDate::currentDate(); // the day both programs see

    double seconds = 0;
    const QStringList generate{QStringLiteral("--contacts"), QString::number(count),
                               QStringLiteral("--memos"),    QString::number(count),
                               QStringLiteral("--today"),    today.toString(Qt::ISODate),
                               QStringLiteral("--out"),      root};
    std::vector<QByteArray> inherited;
    for (char** e = environ; *e != nullptr; ++e)
        inherited.emplace_back(*e);
    if (k5bench::Spawn(QStringLiteral(K5_PROGRAM_DIR "/bench/k5_gendata"), generate, inherited, seconds) != 0)
        Fail(QStringLiteral("k5_gendata failed for %1").arg(root));
    QString error;
    if (!k5bench::PrepareLogonCase(root, today, logonCase, error) ||
        !k5bench::WriteRemindFile(root, today, Path(r, "reminders.rem"), error))
        Fail(error);
    r.BirthDays = k5bench::ReadFileBytes(root + QStringLiteral("Persodat/Birthday.fic"));
    r.Memos = k5bench::ReadFileBytes(root + QStringLiteral("Persodat/Memo.fic"));
    // Both programs start from files on the disk, none still being written out.
    for (const char* file : {"Kestrova.ini", "Persodat/Birthday.fic", "Persodat/Memo.fic",
                             "Persodat/Filepers.fic", "Persodat/Fetes.dat"})
        Flush(root + QLatin1String(file));
    Flush(Path(r, "reminders.rem"));

    // A desktop session of its own: no documents folder, so the data root
    // is in the data location.
    r.Environment = {
        "PATH=/usr/bin:/bin",
        "LANG=fr_FR.UTF-8",
        "HOME=" + QFile::encodeName(Path(r, "home")),
        "XDG_CONFIG_HOME=" + QFile::encodeName(Path(r, "config")),
        "XDG_DATA_HOME=" + QFile::encodeName(Path(r, "data")),
        "XDG_RUNTIME_DIR=" + QFile::encodeName(Path(r, "run")),
        "QT_QPA_PLATFORM=offscreen",
    };
    return roots.emplace(key, std::move(r)).first->second;
}

// The programs started at the logon: the viewer, remind (the baseline), and
// a program that only loads Qt Core (what the viewer pays before its own code).
enum class TProgram
{
    Viewer,
    Remind,
    QtCoreStart
};

void Logon(benchmark::State& state, TLogonCase logonCase, TProgram program)
{
    const qint32 count = static_cast<qint32>(state.range(0));
    const TLogonRoot& r = LogonRoot(count, logonCase);
    const QString persodat = Path(r, "data/Kestrova5/Persodat/");
    const bool viewer = program == TProgram::Viewer;
    const QString remind = QStandardPaths::findExecutable(QStringLiteral("remind"));
    if (program == TProgram::Remind && remind.isEmpty()) {
        state.SkipWithError("remind is not installed");
        return;
    }
    const auto putBack = [&] {
        // A run after an absence writes: each one starts from the same
        // files, on disk as at a logon, not still being written out.
        if (!viewer || logonCase != TLogonCase::AfterAbsence) return;
        PutBack(persodat + QStringLiteral("Birthday.fic"), r.BirthDays);
        PutBack(persodat + QStringLiteral("Memo.fic"), r.Memos);
    };
    const QString viewerPath = QStringLiteral(K5_PROGRAM_DIR "/Memo");
    // The processor time of the process (user and system), beside its wall time.
    double cpuMs = 0;
    for (auto _ : state) {
        putBack();
        double seconds = 0;
        double cpu = 0;
        int status = -1;
        switch (program) {
        case TProgram::Viewer:
            status = k5bench::Spawn(viewerPath, {}, r.Environment, seconds, &cpu);
            break;
        case TProgram::Remind:
            status =
                k5bench::Spawn(remind, {QStringLiteral("-q"), QStringLiteral("-r"), Path(r, "reminders.rem")},
                               r.Environment, seconds, &cpu);
            break;
        case TProgram::QtCoreStart:
            status = k5bench::Spawn(QStringLiteral(K5_PROGRAM_DIR "/bench/k5_qtcore_start"), {},
                                    r.Environment, seconds, &cpu);
            break;
        }
        cpuMs += cpu * 1e3;
        if (status != 0) {
            state.SkipWithError("the program failed");
            break;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
    if (viewer && !state.error_occurred()) {
        // One more run, untimed, started so that its peak memory is its own.
        putBack();
        const double kb = k5bench::PeakMemoryOf(viewerPath, {}, r.Environment);
        if (kb < 0) state.SkipWithError("Memo failed under k5_peakmem");
        state.counters["peak_kb"] = kb;
    }
    double load[1] = {0};
    if (::getloadavg(load, 1) == 1) state.counters["load_1min"] = load[0];
}

void NothingDueRemind(benchmark::State& state)
{
    Logon(state, TLogonCase::NothingDue, TProgram::Remind);
}
void NothingDueMemo(benchmark::State& state)
{
    Logon(state, TLogonCase::NothingDue, TProgram::Viewer);
}
void NothingDueQtCore(benchmark::State& state)
{
    Logon(state, TLogonCase::NothingDue, TProgram::QtCoreStart);
}
void AfterAbsenceRemind(benchmark::State& state)
{
    Logon(state, TLogonCase::AfterAbsence, TProgram::Remind);
}
void AfterAbsenceMemo(benchmark::State& state)
{
    Logon(state, TLogonCase::AfterAbsence, TProgram::Viewer);
}

} // namespace

// remind is the baseline of both cases.
#define K5_LOGON_BENCHMARK(Function, Label) K5_BENCHMARK(Function, Label)->UseManualTime()
K5_LOGON_BENCHMARK(NothingDueRemind, "logon_nothing_due/baseline");
K5_LOGON_BENCHMARK(NothingDueMemo, "logon_nothing_due/measured");
K5_LOGON_BENCHMARK(NothingDueQtCore, "logon_nothing_due/qtcore_start");
K5_LOGON_BENCHMARK(AfterAbsenceRemind, "logon_after_absence/baseline");
K5_LOGON_BENCHMARK(AfterAbsenceMemo, "logon_after_absence/measured");

BENCHMARK_MAIN();
