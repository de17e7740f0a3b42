// The benchmark report and its helper: a goal is called met only when the
// median meets it, in one run and in every run combined; a measure that
// failed meets nothing; the machine and the load of each program are shown
// beside the figures; and k5_peakmem gives a program's own peak memory, not
// that of the process that started it.
#include "TestEnv.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

// posix_spawn in DirectChildPeakKb hands this process's environment to the child through this
// pointer.
extern char** environ;

namespace {

// One aggregate as Google Benchmark writes it.
QByteArray Aggregate(const char* runName, const char* aggregate, double ms, const char* extra = "")
{
    // The name joins the run name and aggregate with an underscore, as in "x_median". Extra is
    // spliced in before the closing brace, so it must begin with a comma, such as `, "peak_kb":
    // 36864`. Every aggregate claims 7 repetitions and a cpu_time of 1.0.
    return QByteArray(R"({"name": ")") + runName + "_" + aggregate + R"(", "run_name": ")" + runName +
           R"(", "run_type": "aggregate", "repetitions": 7, "threads": 1, "aggregate_name": ")" + aggregate +
           R"(", "iterations": 7, "real_time": )" + QByteArray::number(ms) +
           R"(, "cpu_time": 1.0, "time_unit": "ms")" + extra + "}";
}

// A measure's aggregates alone, as --benchmark_report_aggregates_only writes them.
QByteArray Median(const char* runName, double ms, const char* extra = "")
{
    // Mean and median both carry Ms, so the report sees the same figure whichever aggregate it
    // reads. No repetition entries come with them, which is what makes the "0 of 7 repetitions"
    // case below.
    return Aggregate(runName, "mean", ms, extra) + ",\n" + Aggregate(runName, "median", ms, extra);
}

// A measure as scripts/bench has it written: its 7 repetitions one by one,
// each of Ms, then their aggregates. The repetition Failed, when given,
// failed (state.SkipWithError): it has no time and the aggregates leave it out.
QByteArray Measure(const char* runName, double ms, const char* extra = "", int failed = -1)
{
    // Repetition entries are appended one per line, each followed by a comma, so the aggregates
    // can come straight after.
    QByteArray json;
    // With Failed left at -1, no index matches and all seven repetitions carry Ms. The failed
    // entry drops Extra, so it has no peak_kb either.
    for (int i = 0; i < 7; ++i) {
        json +=
            QByteArray(R"({"name": ")") + runName + R"(", "run_name": ")" + runName +
            R"(", "run_type": "iteration", "repetitions": 7, "repetition_index": )" + QByteArray::number(i) +
            R"(, "threads": 1, )" +
            (i == failed ? QByteArray(R"("error_occurred": true, "error_message": "Memo failed", )"
                                      R"("iterations": 1, "real_time": 0, "cpu_time": 0, "time_unit": "ms"})")
                         : QByteArray(R"("iterations": 1, "real_time": )") + QByteArray::number(ms) +
                               R"(, "cpu_time": 1.0, "time_unit": "ms")" + extra + "}") +
            ",\n";
    }
    // The aggregates keep Ms even when one repetition failed, because the six others all took Ms.
    // A report that trusted the median alone would therefore still find a time.
    return json + Median(runName, ms, extra) + ",\n" + Aggregate(runName, "stddev", 0) + ",\n" +
           Aggregate(runName, "cv", 0);
}

QByteArray Results(const std::vector<QByteArray>& benchmarks)
{
    // Each benchmark entry follows the opening bracket: the first after a bare newline, the others
    // after a comma, so the array never starts with a comma.
    QByteArray json = R"({"context": {"num_cpus": 8}, "benchmarks": [)";
    for (std::size_t i = 0; i < benchmarks.size(); ++i)
        json += (i > 0 ? ",\n" : "\n") + benchmarks[i];
    return json + "\n]}\n";
}

// The report's exit code and standard output. Status stays -1 unless the program ended normally.
struct TReport
{
    int Status = -1;
    QString Out;
};

// Runs the report program from K5_BENCH_DIR and waits up to 30 s. A crash maps to -1, which
// matches none of the statuses the tests expect (0 or 3).
TReport RunReport(const QStringList& args)
{
    QProcess report;
    report.start(QStringLiteral(K5_BENCH_DIR "k5_bench_report"), args);
    EXPECT_TRUE(report.waitForFinished(30000));
    return {report.exitStatus() == QProcess::NormalExit ? report.exitCode() : -1,
            QString::fromUtf8(report.readAllStandardOutput())};
}

// The line of Out that starts with Start.
std::string Line(const QString& out, const std::string& start)
{
    // Returns the first matching line. An empty result means no line matched, which the failure
    // test uses to check that a summary row is absent.
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        if (line.toStdString().starts_with(start)) return line.toStdString();
    }
    return {};
}

// Each test builds its results folders under m_dir, which is deleted with the fixture.
class BenchReport : public ::testing::Test
{
protected:
    // A results folder as scripts/bench leaves it.
    QString Folder(const QString& name, const QByteArray& logon, const QByteArray& machine = {},
                   const QByteArray& load = {})
    {
        // bench_logon.json is always written. machine.txt and load.txt are written only when
        // given, so a folder without them gets the report's "load not noted" wording.
        const QString folder = m_dir.filePath(name);
        EXPECT_TRUE(WriteFileBytes(folder + QStringLiteral("/bench_logon.json"), logon));
        if (!machine.isEmpty()) {
            EXPECT_TRUE(WriteFileBytes(folder + QStringLiteral("/machine.txt"), machine));
        }
        if (!load.isEmpty()) {
            EXPECT_TRUE(WriteFileBytes(folder + QStringLiteral("/load.txt"), load));
        }
        return folder;
    }

    // The viewer at 32,500 after taking Ratio times remind's 100 ms.
    static QByteArray NothingDue(double ratio)
    {
        // Remind's measure is 100 ms and the viewer's is 100 × Ratio. For example, 0.3 gives 30
        // ms, shown as 0.30x (30.0 ms against 100.0 ms).
        return Results({Measure("logon_nothing_due/baseline/32500/manual_time", 100),
                        Measure("logon_nothing_due/measured/32500/manual_time", 100 * ratio)});
    }

    QTemporaryDir m_dir;
};

TEST_F(BenchReport, CallsAGoalMetOnlyWhenTheMedianMeetsIt)
{
    struct TCase
    {
        double ratio;
        const char* goal;
        int status;
    };
    // The goal is half of remind's time.
    for (const TCase& c :
         {TCase{0.45, "0.5x met", 0}, TCase{0.5, "0.5x met", 0}, TCase{0.55, "0.5x not met", 3}}) {
        SCOPED_TRACE(c.ratio);
        // Each case gets its own folder, named after its ratio, so one case's results never
        // overwrite another's.
        const TReport report = RunReport({Folder(QString::number(c.ratio), NothingDue(c.ratio))});
        EXPECT_EQ(report.Status, c.status);
        EXPECT_TRUE(Line(report.Out, "| logon_nothing_due | 32500 |").ends_with(std::string(c.goal) + " |"))
            << qPrintable(report.Out);
    }
}

TEST_F(BenchReport, TheSmallBookHasNoGoal)
{
    // At 1000 contacts the viewer takes 30 ms against 10, which is 3.0x, yet the goal column shows
    // "-" and the exit status stays 0.
    const TReport report = RunReport({Folder(
        QStringLiteral("small"), Results({Measure("logon_nothing_due/baseline/1000/manual_time", 10),
                                          Measure("logon_nothing_due/measured/1000/manual_time", 30)}))});
    EXPECT_EQ(report.Status, 0);
    EXPECT_EQ(Line(report.Out, "| logon_nothing_due | 1000 |"),
              std::string("| logon_nothing_due | 1000 | 10.00 | 30.00 | 3.0x | - |"));
}

TEST_F(BenchReport, AMeasureThatFailedMeetsNoGoal)
{
    // Google Benchmark writes a failed measure with no time.
    const QByteArray json = Results(
        {Measure("logon_nothing_due/baseline/32500/manual_time", 100),
         R"({"name": "logon_nothing_due/measured/32500/manual_time", "run_name": "logon_nothing_due/measured/32500/manual_time", "run_type": "iteration", "repetitions": 7, "error_occurred": true, "error_message": "Memo failed", "real_time": 0, "cpu_time": 0, "time_unit": "ms"})"});
    // The measured entry is a single failed iteration with no aggregates at all. The report must
    // still exit with 3, call nothing met and print the error message.
    const TReport report = RunReport({Folder(QStringLiteral("failed"), json)});
    EXPECT_EQ(report.Status, 3);
    EXPECT_FALSE(report.Out.contains(QStringLiteral(" met |"))) << qPrintable(report.Out);
    EXPECT_TRUE(report.Out.contains(QStringLiteral("failed: Memo failed"))) << qPrintable(report.Out);
}

// The median that Google Benchmark writes leaves out a repetition that
// failed: the six others meet the goal, and once printed "0.5x met".
TEST_F(BenchReport, AMeasureWithAFailedRepetitionHasNoFigure)
{
    const char* baseline = "logon_nothing_due/baseline/32500/manual_time";
    const char* measured = "logon_nothing_due/measured/32500/manual_time";
    struct TCase
    {
        const char* name;
        QByteArray measured;
        const char* failure;
    };
    // The first case fails repetition 3 but keeps 30 ms aggregates, which would meet the goal
    // against 100 ms. The second case has the 30 ms aggregates alone and no repetitions.
    for (const TCase& c :
         {TCase{"one of seven failed", Measure(measured, 30, "", 3),
                "1 of 7 repetitions failed: Memo failed"},
          // Written with --benchmark_report_aggregates_only, a failed repetition leaves no trace.
          TCase{"aggregates alone", Median(measured, 30), "0 of 7 repetitions in the results"}}) {
        SCOPED_TRACE(c.name);
        const QString folder =
            Folder(QString::fromLatin1(c.name), Results({Measure(baseline, 100), c.measured}));
        const TReport report = RunReport({folder});
        EXPECT_EQ(report.Status, 3);
        // No summary row may appear for the pair, since the measured side has no usable figure.
        EXPECT_EQ(Line(report.Out, "| logon_nothing_due | 32500 |"), std::string()) << qPrintable(report.Out);
        // The measured row shows dashes for its figures, followed by the reason: either the count
        // of failed repetitions with the message, or how many repetitions the results hold.
        EXPECT_TRUE(Line(report.Out, "| logon_nothing_due measured | 32500 | - | - | - | failed: ")
                        .starts_with("| logon_nothing_due measured | 32500 | - | - | - | failed: " +
                                     std::string(c.failure)))
            << qPrintable(report.Out);
        EXPECT_FALSE(report.Out.contains(QStringLiteral(" met |"))) << qPrintable(report.Out);

        // Beside a run that meets the goal, the summary has no figure for it and calls the goal not met.
        const QString met = Folder(QString::fromLatin1(c.name) + QStringLiteral(" met"), NothingDue(0.3));
        // A run at 0.3 is combined with the failed one. The summary keeps the 0.30x figure but
        // marks the range incomplete, and calls the goal not met even though that one run meets
        // it.
        const TReport combined = RunReport({QStringLiteral("--combine"), met, folder});
        EXPECT_EQ(combined.Status, 3);
        const std::string figure = "| `Memo` at logon, nothing due, 32,500 + 32,500, against `remind` |";
        EXPECT_EQ(Line(combined.Out, figure),
                  figure +
                      " incomplete | 0.30x (30.0 ms against 100.0 ms), load not noted | - | 0.5x: not met |");
        EXPECT_TRUE(combined.Out.contains(QStringLiteral("  failed: logon_nothing_due/measured/32500: ") +
                                          QLatin1String(c.failure)))
            << qPrintable(combined.Out);
    }
}

TEST_F(BenchReport, ShowsTheFirstListsWaitBesideTheEmptyBook)
{
    // Written straight to bench_namelist.json rather than through Folder, which only writes the
    // logon file.
    const QString folder = m_dir.filePath(QStringLiteral("list"));
    ASSERT_TRUE(WriteFileBytes(folder + QStringLiteral("/bench_namelist.json"),
                               Results({Measure("namelist_shown/empty_book/0/iterations:1/manual_time", 6.5,
                                                R"(, "peak_kb": 36864)"),
                                        Measure("namelist_shown/measured/32500/iterations:1/manual_time",
                                                10.75, R"(, "peak_kb": 57344)")})));
    const TReport report = RunReport({folder});
    EXPECT_EQ(report.Status, 0);
    // 10.75 − 6.50 gives +4.25 ms, checked against a 50 ms goal rather than against a ratio.
    EXPECT_EQ(Line(report.Out, "| namelist_shown | 32500 |"),
              std::string("| namelist_shown | 32500 | 6.50 | 10.75 | +4.25 ms | 50 ms met |"));
    // peak_kb is shown in MiB: 57344 / 1024 = 56.0, and 36864 / 1024 = 36.0 for the empty book.
    EXPECT_EQ(Line(report.Out, "| namelist_shown measured | 32500 |"),
              std::string("| namelist_shown measured | 32500 | 56.0 MiB |"));
    EXPECT_EQ(Line(report.Out, "| namelist_shown empty_book | 0 |"),
              std::string("| namelist_shown empty_book | 0 | 36.0 MiB |"));
}

TEST_F(BenchReport, NamesTheMachineAndTheLoadOfEachProgram)
{
    // The machine line turns memory_kb into GiB: 24682128 / 1024 / 1024 ≈ 23.5. The load row takes
    // the first figure of the start and end lines, to one decimal, giving 3.21 to 4.10 → "3.2 to
    // 4.1".
    const TReport report = RunReport(
        {Folder(QStringLiteral("noted"), NothingDue(0.3),
                "cores: 8\nmemory_kb: 24682128\ncpu: Some CPU\nkernel: Linux 6.1\n"
                "started: 2026-12-15 03:11 UTC\nended: 2026-12-15 03:19 UTC\n",
                "bench_logon start 3.21 4.00 5.00 1/200 100\nbench_logon end 4.10 4.00 5.00 1/200 101\n")});
    EXPECT_EQ(Line(report.Out, "Machine:"),
              std::string("Machine: 8 cores, 23.5 GiB, Some CPU, Linux 6.1; run from 2026-12-15 03:11 UTC to "
                          "2026-12-15 03:19 UTC"));
    EXPECT_EQ(Line(report.Out, "| bench_logon |"), std::string("| bench_logon | 3.2 to 4.1 |"));
}

TEST_F(BenchReport, CombinedGoalIsMetOnlyWhenEveryRunMeetsIt)
{
    const QByteArray load = "bench_logon start 2.0 2.0 2.0 1/1 1\nbench_logon end 3.0 3.0 3.0 1/1 1\n";
    const QString quiet = Folder(QStringLiteral("quiet"), NothingDue(0.33), "cores: 8\n", load);
    const QString busy = Folder(QStringLiteral("busy"), NothingDue(0.48), "cores: 8\n",
                                "bench_logon start 12.0 9 9 1/1 1\nbench_logon end 14.0 9 9 1/1 1\n");
    const QString busier = Folder(QStringLiteral("busier"), NothingDue(0.55), "cores: 8\n",
                                  "bench_logon start 20.0 9 9 1/1 1\nbench_logon end 21.0 9 9 1/1 1\n");
    const std::string figure = "| `Memo` at logon, nothing due, 32,500 + 32,500, against `remind` |";

    // Quiet appears twice, yet the range runs only from 0.33 to 0.48. The two columns after it
    // show the runs at each end of the range, with the load noted during each. 0.48 is under 0.5,
    // so the goal is met.
    TReport met = RunReport({QStringLiteral("--combine"), quiet, busy, quiet});
    const std::string line = Line(met.Out, figure);
    EXPECT_TRUE(line.starts_with(figure +
                                 " 0.33 to 0.48x | 0.33x (33.0 ms against 100.0 ms), load 2.0 to 3.0 | "
                                 "0.48x (48.0 ms against 100.0 ms), load 12.0 to 14.0 |"))
        << line;
    EXPECT_TRUE(line.ends_with("| 0.5x: met |")) << line;

    // A range that straddles the goal is not met, though its first runs meet it.
    const TReport straddles = RunReport({QStringLiteral("--combine"), quiet, busy, busier});
    EXPECT_EQ(straddles.Status, 3);
    EXPECT_TRUE(Line(straddles.Out, figure).ends_with("| 0.5x: not met |")) << qPrintable(straddles.Out);

    // A run without the figure leaves it incomplete, and so not met.
    const QString other = Folder(QStringLiteral("other"),
                                 Results({Measure("logon_after_absence/baseline/32500/manual_time", 100),
                                          Measure("logon_after_absence/measured/32500/manual_time", 40)}));
    const TReport incomplete = RunReport({QStringLiteral("--combine"), quiet, other});
    EXPECT_TRUE(Line(incomplete.Out, figure).starts_with(figure + " incomplete |"));
    EXPECT_TRUE(Line(incomplete.Out, figure).ends_with("| 0.5x: not met |"));
}

TEST_F(BenchReport, CombinedSaysWhenNoRunWasQuiet)
{
    // Busy's load starts at 12.0 and quiet's stays between 1.0 and 4.9, both on 8 cores. Only the
    // pair made of busy alone gets the note.
    const QString busy = Folder(QStringLiteral("busy"), NothingDue(0.4), "cores: 8\n",
                                "bench_logon start 12.0 9 9 1/1 1\nbench_logon end 4.0 9 9 1/1 1\n");
    const QString quiet = Folder(QStringLiteral("quiet"), NothingDue(0.4), "cores: 8\n",
                                 "bench_logon start 1.0 9 9 1/1 1\nbench_logon end 4.9 9 9 1/1 1\n");
    const QString note = QStringLiteral("No run was made on a quiet machine");
    EXPECT_TRUE(RunReport({QStringLiteral("--combine"), busy, busy}).Out.contains(note));
    EXPECT_FALSE(RunReport({QStringLiteral("--combine"), busy, quiet}).Out.contains(note));
}

// ---- k5_peakmem -------------------------------------------------------------------------------

// The peak memory of a child started directly, as its rusage gives it.
long DirectChildPeakKb(const char* program)
{
    // posix_spawn does not search PATH, so Program must be a full path. -1 is returned if the
    // spawn fails.
    char* argv[] = {const_cast<char*>(program), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) return -1;
    int status = 0;
    rusage usage{};
    // Only the rusage is read; the exit status is ignored. On Linux, ru_maxrss is counted in
    // kilobytes.
    wait4(pid, &status, 0, &usage);
    return usage.ru_maxrss;
}

TEST(PeakMemoryProgram, NotesTheProgramsOwnPeakNotItsStarters)
{
    // This process holds 256 MiB when it starts the program.
    constexpr std::size_t kHeld = std::size_t(256) << 20;
    std::vector<char> held(kHeld);
    std::memset(held.data(), 1, held.size());
    // Started directly, the child's peak counts the memory of this process.
    ASSERT_GT(DirectChildPeakKb("/bin/true"), 200 * 1024);

    QTemporaryDir dir;
    const QString result = dir.filePath(QStringLiteral("peak"));
    QProcess run;
    // k5_peakmem takes the file to write its result to, followed by the program to run and that
    // program's arguments.
    run.start(QStringLiteral(K5_BENCH_DIR "k5_peakmem"), {result, QStringLiteral("/bin/true")});
    ASSERT_TRUE(run.waitForFinished(30000));
    EXPECT_EQ(run.exitCode(), 0);
    // The result file holds the peak in kB. It must be above zero and below 32 MiB, far below the
    // 256 MiB this process holds.
    const long kb = ReadFileBytes(result).trimmed().toLong();
    EXPECT_GT(kb, 0);
    EXPECT_LT(kb, 32 * 1024);
    // Reading the buffer after the run keeps it in use until the program has finished.
    EXPECT_EQ(held[kHeld / 2], 1);
}

TEST(PeakMemoryProgram, EndsWithTheProgramsStatus)
{
    QTemporaryDir dir;
    const QString result = dir.filePath(QStringLiteral("peak"));
    struct TCase
    {
        QStringList args;
        int status;
    };
    // A plain exit passes its code through (7). Death by signal 9 becomes a normal exit with 128 +
    // 9 = 137. A program that cannot be started gives 127.
    for (const TCase& c :
         {TCase{{QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("exit 7")}, 7},
          TCase{{QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("kill -9 $$")}, 128 + 9},
          TCase{{dir.filePath(QStringLiteral("missing"))}, 127}}) {
        SCOPED_TRACE(qPrintable(c.args.join(QLatin1Char(' '))));
        QProcess run;
        // The result path always comes first, then the program and its arguments.
        run.start(QStringLiteral(K5_BENCH_DIR "k5_peakmem"), QStringList{result} + c.args);
        ASSERT_TRUE(run.waitForFinished(30000));
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.exitCode(), c.status);
    }
}

} // namespace
