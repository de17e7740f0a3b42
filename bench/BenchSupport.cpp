/*
 * Supports the benchmark programs: it builds data books on demand, reads and writes whole files,
 * counts the process's writes, and spawns programs to time them or measure their peak memory. Each
 * book is generated once per process and size, into a temporary folder kept until exit, and later
 * calls get the same root. Contact files, declarations and whole-process measures all start from
 * that root. Failures that would leave a measure without valid data end the process with status 1
 * rather than report a figure.
 */
#include "BenchSupport.h"

#include "platform/FileWrite.h"

#include "DataGenerator.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

namespace k5bench {

// The map caches one root per record count; std::map keeps its elements in place, so the returned
// reference stays valid when later sizes are added.
const QString& BenchDataRoot(qint32 count)
{
    static QTemporaryDir dir;
    static std::map<qint32, QString> roots;
    auto found = roots.find(count);
    if (found != roots.end()) return found->second;

    const QString root = dir.path() + QStringLiteral("/data") + QString::number(count) + QLatin1Char('/');
    TGeneratorOptions options;
    options.Contacts = count;
    options.Memos = count;
    QString error;
    // An invalid temporary folder or a failed generation exits at once, so no benchmark runs on a
    // partial book.
    if (!dir.isValid() || !WriteDataRoot(options, root, error)) {
        std::fprintf(stderr, "cannot generate the benchmark data: %s\n", qPrintable(error));
        std::exit(1);
    }
    return roots.emplace(count, root).first->second;
}

QString DataFile(qint32 count, const char* fileName)
{
    return BenchDataRoot(count) + QStringLiteral("Persodat/") + QLatin1String(fileName);
}

std::unique_ptr<UDeclar> MakeDecl(const QString& dataRoot)
{
    auto decl = std::make_unique<UDeclar>();
    decl->SetFolders(QStringLiteral(K5_PROGRAM_DIR "/"), dataRoot);
    decl->Clock.SetToday(DefaultToday());
    return decl;
}

QString PersodatOf(qint32 count)
{
    return BenchDataRoot(count) + QStringLiteral("Persodat/");
}

// Stages every file before one commit, so the files are replaced together or the failing Require
// ends the process.
void ReplaceTogether(const QString& journalFolder, const QString& title,
                     const std::vector<TReplacedFile>& files)
{
    platform::TFileUpdate update(journalFolder, title);
    for (const TReplacedFile& file : files)
        Require(update.Stage(file.Target, file.Bytes, file.WorkName), "write");
    Require(update.Commit().Ok(), "rename");
}

std::unique_ptr<UDeclar> OpenContactFiles(qint32 count)
{
    auto decl = MakeDecl(BenchDataRoot(count));
    if (!decl->PersoFile.OpenOrCreate(decl->PersoFileName) ||
        !decl->BirthDayFile.OpenOrCreate(decl->BirthDayFileName)) {
        std::fprintf(stderr, "cannot open the benchmark's contact files\n");
        std::exit(1);
    }
    return decl;
}

QByteArray ReadFileBytes(const QString& path)
{
    QFile file(path);
    // An unopenable file gives an empty array, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return {};
    return file.readAll();
}

void WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Opened without truncation: the bytes overwrite the start of an existing file, and any longer
    // tail stays.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

void DecodeContacts(benchmark::State& state, bool freeOutside)
{
    // range(0) is the record count, both for the file chosen and for the items processed.
    const QString path = DataFile(static_cast<qint32>(state.range(0)), "Filepers.fic");
    for (auto _ : state) {
        TFileOf<TDataPerso> file;
        Require(file.OpenReadOnly(path), "open");
        std::vector<TDataPerso> records = file.ReadAll();
        benchmark::DoNotOptimize(records.data());
        // With freeOutside, freeing the records is left out of the timing; otherwise each
        // iteration's destruction of the vector is timed.
        if (freeOutside) {
            state.PauseTiming();
            records = {};
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

TWriteCount WritesSoFar()
{
    TWriteCount count;
    // syscw and wchar are totals since the process started; Known is set only when both lines
    // parse.
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly)) return count;
    bool calls = false;
    bool bytes = false;
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("syscw:")) count.Calls = line.mid(6).trimmed().toLongLong(&calls);
        if (line.startsWith("wchar:")) count.Bytes = line.mid(6).trimmed().toLongLong(&bytes);
    }
    count.Known = calls && bytes;
    return count;
}

void RequireSameWrites(const char* measure, const TWriteCount& measured, const TWriteCount& baseline)
{
    // Unknown counts skip the check rather than fail it.
    if (!measured.Known || !baseline.Known) return;
    if (measured.Calls == baseline.Calls && measured.Bytes == baseline.Bytes) return;
    std::fprintf(stderr,
                 "%s: the baseline writes %lld bytes in %lld calls, the measure %lld bytes in %lld calls\n",
                 measure, static_cast<long long>(baseline.Bytes), static_cast<long long>(baseline.Calls),
                 static_cast<long long>(measured.Bytes), static_cast<long long>(measured.Calls));
    std::exit(1);
}

void CountWrites(benchmark::State& state, const TWriteCount& writes)
{
    if (!writes.Known) return;
    state.counters["write_calls"] = static_cast<double>(writes.Calls);
    state.counters["written_bytes"] = static_cast<double>(writes.Bytes);
}

// Groups changed records into (first, count) runs that never cross a block of RecordsPerBlock
// records. Only whole records of the shorter buffer are compared. Example: changes at 3 and 5 in
// one block give (3,3) with spans, covering the unchanged 4, and (3,1),(5,1) without.
TRuns ChangedRecords(const QByteArray& before, const QByteArray& after, int recordSize, bool spans)
{
    TRuns runs;
    const qint64 count = std::min(before.size(), after.size()) / recordSize;
    for (qint64 i = 0; i < count; ++i) {
        const qint64 at = i * recordSize;
        if (std::memcmp(before.constData() + at, after.constData() + at, std::size_t(recordSize)) == 0)
            continue;
        const bool sameBlock = !runs.empty() && runs.back().first / TTypedFile::RecordsPerBlock ==
                                                    i / TTypedFile::RecordsPerBlock;
        const bool next = !runs.empty() && runs.back().first + runs.back().second == i;
        if (sameBlock && (spans || next))
            runs.back().second = i - runs.back().first + 1;
        else
            runs.emplace_back(i, 1);
    }
    return runs;
}

int Spawn(const QString& program, const QStringList& args, const std::vector<QByteArray>& env,
          double& seconds, double* cpuSeconds)
{
    std::vector<QByteArray> argBytes{QFile::encodeName(program)};
    for (const QString& a : args)
        argBytes.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    for (QByteArray& a : argBytes)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // posix_spawn takes non-const pointers, so the environment is copied into owned buffers that
    // live until the call returns; env is the child's whole environment.
    std::vector<QByteArray> envBytes = env;
    std::vector<char*> envp;
    for (QByteArray& e : envBytes)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's output goes to /dev/null, so printing does not weigh on the timing.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    // argv[0] is used as a path; posix_spawn does not search PATH.
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    int status = 0;
    rusage usage{};
    if (failed == 0) wait4(pid, &status, 0, &usage);
    // Wall time covers spawning and waiting; processor time is the child's user plus system time
    // from wait4, zero when spawning failed.
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (cpuSeconds != nullptr) {
        *cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                      double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }
    posix_spawn_file_actions_destroy(&actions);
    // -1 for a failed spawn or a child killed by a signal; otherwise the child's exit status.
    if (failed != 0 || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

QString PeakMemoryProgram()
{
    return QStringLiteral(K5_PROGRAM_DIR "/bench/k5_peakmem");
}

QString PeakMemoryFile()
{
    // One folder per process: every call returns the same file path.
    static QTemporaryDir dir;
    Require(dir.isValid(), "a temporary folder");
    return dir.filePath(QStringLiteral("peak"));
}

double ReadPeakMemory(const QString& file)
{
    QFile result(file);
    if (!result.open(QIODevice::ReadOnly)) return -1;
    bool ok = false;
    const double kb = result.readAll().trimmed().toDouble(&ok);
    result.close();
    result.remove(); // a later run that writes nothing must not find this one's figure
    return ok ? kb : -1;
}

// Runs k5_peakmem with the result file, then the program and its arguments; a nonzero exit removes
// the file and gives -1.
double PeakMemoryOf(const QString& program, const QStringList& args, const std::vector<QByteArray>& env)
{
    const QString file = PeakMemoryFile();
    double seconds = 0;
    if (Spawn(PeakMemoryProgram(), QStringList{file, program} + args, env, seconds) != 0) {
        QFile::remove(file);
        return -1;
    }
    return ReadPeakMemory(file);
}

int RunWithGuiApplication(int argc, char** argv)
{
    // The application is built first so Qt can take its own options out of argc and argv before
    // Google Benchmark checks the rest.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace k5bench
