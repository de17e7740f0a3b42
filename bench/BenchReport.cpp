// k5_bench_report <results folder | results.json ...>
// k5_bench_report --combine <results folder> <results folder> ...
//
// Reads the JSON results of the benchmark programs and prints, as Markdown
// tables, each measure beside its baseline of the same run and size, with the
// ratio and the goal it must meet, the processes' processor time and peak
// memory, the machine and its load while each program ran (a results folder
// of scripts/bench holds machine.txt and load.txt beside the JSON files).
// Runs named "<measure>/baseline/<N>" are the baselines; every other
// "<measure>/<variant>/<N>" is compared with them. With repetitions, the
// median is taken; a measure with a repetition that failed, or whose
// repetitions are not all in the results, has no figure and meets no goal.
//
// With --combine, reads several runs' folders and prints the figures the
// README keeps, each as the range of the runs' medians with each run's value
// and load; a goal is "met" only where it is met in every run.
//
// Ends with 3 when a goal is not met, 1 when the results cannot be read.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

// The goals hold at the record limit; the small book is shown for scale.
constexpr int kLimit = 32500;
// Below this load average the machine counts as quiet: one of the runs that
// the README's figures come from must be.
constexpr double kQuietLoad = 5;

// Goals: the most a measure may cost, as a multiple of its baseline, at the
// record limit.
double GoalOf(const QString& measure)
{
    static const QMap<QString, double> kGoals = {
        {QStringLiteral("contacts_decode"), 4.0},
        {QStringLiteral("memo_rollforward"), 1.5},
        {QStringLiteral("namelist_build"), 15.0},
        {QStringLiteral("reindex"), 1.5},
        {QStringLiteral("csv_export"), 5.0},
        {QStringLiteral("csv_import"), 3.0},
        // The viewer's whole process at logon, against remind's.
        {QStringLiteral("logon_nothing_due"), 0.5},
        {QStringLiteral("logon_after_absence"), 1.0},
    };
    return kGoals.value(measure, 0.0);
}

// Goals that are a time the user waits, in milliseconds, at the record limit.
double TimeGoalOf(const QString& measure)
{
    return measure == QLatin1String("namelist_shown") ? 50.0 : 0.0;
}

// The run a time-goal measure is shown beside: the same wait on an empty book.
QString EmptyBookOf(const QString& measure)
{
    return measure + QStringLiteral("/empty_book/0");
}

double ToMilliseconds(double value, const QString& unit)
{
    if (unit == QLatin1String("ns")) return value / 1e6;
    if (unit == QLatin1String("us")) return value / 1e3;
    if (unit == QLatin1String("s")) return value * 1e3;
    return value;
}

struct TRun
{
    QString measure;
    QString variant;
    int size = 0;
    QString program; // the benchmark program that measured it
    double ms = 0;
    double cpuMs = 0;   // the processor time of a whole process, when the measure counts it
    double load = 0;    // the machine's load average (1 minute) at the end of the measure, when noted
    double peakKb = -1; // a process's peak resident memory, when the measure notes it
    QString error;      // not empty when the measure failed: it has no figure

    QString Name() const
    {
        return measure + QLatin1Char('/') + variant + QLatin1Char('/') + QString::number(size);
    }
};

// The 1-minute load average when a benchmark program started and ended.
struct TLoad
{
    double start = -1;
    double end = -1;
};

// One run of scripts/bench: its measures, its machine and its loads.
struct TResults
{
    QString source;
    QMap<QString, TRun> runs; // by "measure/variant/size"
    QMap<QString, QString> machine;
    QMap<QString, TLoad> loads; // by program
    QStringList failures;

    const TRun* Find(const QString& name) const
    {
        const auto found = runs.constFind(name);
        return found == runs.constEnd() || !found->error.isEmpty() ? nullptr : &*found;
    }
    const TRun* Baseline(const TRun& run) const
    {
        return Find(run.measure + QStringLiteral("/baseline/") + QString::number(run.size));
    }
};

bool ReadJson(const QString& path, TResults& results)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "k5_bench_report: cannot read %s\n", qPrintable(path));
        return false;
    }
    // A counter that is 0 at every repetition has a coefficient of
    // variation of NaN, which Google Benchmark writes as it stands and
    // JSON does not allow: the whole file would be lost.
    QByteArray json = file.readAll();
    json.replace(": NaN", ": null").replace(": -NaN", ": null");
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (document.isNull()) {
        std::fprintf(stderr, "k5_bench_report: %s is not JSON: %s\n", qPrintable(path),
                     qPrintable(parseError.errorString()));
        return false;
    }
    const QString program = QFileInfo(path).completeBaseName();
    // What each measure's entries say: its repetitions one by one, then the
    // aggregates of those that did not fail.
    struct TTally
    {
        TRun run;
        bool median = false;
        int declared = 0; // the repetitions asked for
        int seen = 0;     // the repetitions written one by one
        int failed = 0;
    };
    QMap<QString, TTally> tallies;
    for (const QJsonValue& value : document.object().value(QStringLiteral("benchmarks")).toArray()) {
        const QJsonObject b = value.toObject();
        const bool aggregate = b.value(QStringLiteral("run_type")).toString() == QLatin1String("aggregate");
        const bool median = b.value(QStringLiteral("aggregate_name")).toString() == QLatin1String("median");
        if (aggregate && !median) continue;
        QString name = b.value(QStringLiteral("run_name")).toString();
        // Measures that time themselves (whole processes) carry their clock's name.
        for (const QLatin1String clock : {QLatin1String("/manual_time"), QLatin1String("/real_time")}) {
            if (name.endsWith(clock)) name.chop(clock.size());
        }
        // A measure run a fixed number of times carries that number too.
        QStringList parts = name.split(QLatin1Char('/'));
        parts.removeIf([](const QString& part) { return part.startsWith(QLatin1String("iterations:")); });
        name = parts.join(QLatin1Char('/'));
        if (parts.size() != 3) continue;
        TTally& tally = tallies[name];
        tally.declared = std::max(tally.declared, b.value(QStringLiteral("repetitions")).toInt());
        if (!aggregate) {
            ++tally.seen;
            if (b.value(QStringLiteral("error_occurred")).toBool()) {
                if (tally.failed++ == 0)
                    tally.run.error = b.value(QStringLiteral("error_message")).toString();
                continue;
            }
            // The median, once written, is the figure; a lone repetition is its own.
            if (tally.median) continue;
        }
        tally.median = tally.median || median;
        TRun& run = tally.run;
        run.measure = parts[0];
        run.variant = parts[1];
        run.size = parts[2].toInt();
        run.program = program;
        run.ms = ToMilliseconds(b.value(QStringLiteral("real_time")).toDouble(),
                                b.value(QStringLiteral("time_unit")).toString());
        run.cpuMs = b.value(QStringLiteral("cpu_ms")).toDouble();
        run.load = b.value(QStringLiteral("load_1min")).toDouble();
        run.peakKb = b.value(QStringLiteral("peak_kb")).toDouble(-1);
    }
    for (auto it = tallies.begin(); it != tallies.end(); ++it) {
        TTally& tally = it.value();
        TRun& run = tally.run;
        if (run.measure.isEmpty()) {
            const QStringList parts = it.key().split(QLatin1Char('/'));
            run.measure = parts[0];
            run.variant = parts[1];
            run.size = parts[2].toInt();
            run.program = program;
        }
        // Google Benchmark leaves a failed repetition out of the median: a
        // measure that failed once has no figure. Aggregates without their
        // repetitions may hide one that failed.
        if (tally.failed > 0) {
            if (run.error.isEmpty()) run.error = QStringLiteral("failed");
            if (tally.seen > 1)
                run.error = QStringLiteral("%1 of %2 repetitions failed: %3")
                                .arg(tally.failed)
                                .arg(std::max(tally.declared, tally.seen))
                                .arg(run.error);
        } else if (tally.median && tally.seen < tally.declared) {
            run.error =
                QStringLiteral("%1 of %2 repetitions in the results (run with "
                               "--benchmark_display_aggregates_only, not --benchmark_report_aggregates_only)")
                    .arg(tally.seen)
                    .arg(tally.declared);
        }
        if (!run.error.isEmpty()) results.failures << it.key() + QStringLiteral(": ") + run.error;
        results.runs.insert(it.key(), run);
    }
    return true;
}

// machine.txt: "key: value" lines; load.txt: "<program> start|end <the
// contents of /proc/loadavg>" lines. Both are optional.
void ReadNotes(const QString& folder, TResults& results)
{
    QFile machine(folder + QStringLiteral("/machine.txt"));
    if (machine.open(QIODevice::ReadOnly | QIODevice::Text)) {
        for (const QByteArray& line : machine.readAll().split('\n')) {
            const int colon = line.indexOf(':');
            if (colon > 0)
                results.machine.insert(QString::fromUtf8(line.left(colon)).trimmed(),
                                       QString::fromUtf8(line.mid(colon + 1)).trimmed());
        }
    }
    QFile load(folder + QStringLiteral("/load.txt"));
    if (load.open(QIODevice::ReadOnly | QIODevice::Text)) {
        for (const QByteArray& line : load.readAll().split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() < 3) continue;
            bool ok = false;
            const double oneMinute = fields[2].toDouble(&ok);
            if (!ok) continue;
            TLoad& noted = results.loads[QString::fromUtf8(fields[0])];
            (fields[1] == "start" ? noted.start : noted.end) = oneMinute;
        }
    }
}

// A results folder of scripts/bench, or JSON files.
bool ReadResults(const QStringList& paths, TResults& results)
{
    results.source = paths.join(QLatin1Char(' '));
    for (const QString& path : paths) {
        if (!QFileInfo(path).isDir()) {
            if (!ReadJson(path, results)) return false;
            continue;
        }
        const QDir folder(path);
        const QStringList files = folder.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
        if (files.isEmpty()) {
            std::fprintf(stderr, "k5_bench_report: no results in %s\n", qPrintable(path));
            return false;
        }
        for (const QString& file : files) {
            if (!ReadJson(folder.filePath(file), results)) return false;
        }
        ReadNotes(path, results);
    }
    return true;
}

QString MachineText(const TResults& results)
{
    const QMap<QString, QString>& m = results.machine;
    if (m.isEmpty()) return QStringLiteral("not noted");
    QStringList parts;
    if (m.contains(QStringLiteral("cores")))
        parts << m.value(QStringLiteral("cores")) + QStringLiteral(" cores");
    if (const double kb = m.value(QStringLiteral("memory_kb")).toDouble(); kb > 0)
        parts << QStringLiteral("%1 GiB").arg(kb / 1024 / 1024, 0, 'f', 1);
    for (const char* key : {"cpu", "kernel"}) {
        if (m.contains(QLatin1String(key))) parts << m.value(QLatin1String(key));
    }
    QString text = parts.join(QStringLiteral(", "));
    if (m.contains(QStringLiteral("started")))
        text += QStringLiteral("; run from %1 to %2")
                    .arg(m.value(QStringLiteral("started")),
                         m.value(QStringLiteral("ended"), QStringLiteral("?")));
    return text;
}

QString LoadText(const TLoad& load)
{
    if (load.start < 0 && load.end < 0) return QStringLiteral("not noted");
    const auto one = [](double value) -> QString {
        return value < 0 ? QStringLiteral("?") : QString::number(value, 'f', 1);
    };
    return one(load.start) + QStringLiteral(" to ") + one(load.end);
}

QString Ratio(double ratio)
{
    // Below 1x (a measure against another program) two decimals tell the ratios apart.
    return QString::number(ratio, 'f', ratio < 1 ? 2 : 1) + QLatin1Char('x');
}

QString Mebibytes(double kb)
{
    return QString::number(kb / 1024, 'f', 1) + QStringLiteral(" MiB");
}

// ---- One run -----------------------------------------------------------------------------

int ReportOne(const TResults& results)
{
    std::printf("Machine: %s\n", qPrintable(MachineText(results)));
    if (!results.loads.isEmpty()) {
        std::printf("\n| Program | Load average (1 minute) at its start and end |\n|---|---|\n");
        for (auto it = results.loads.cbegin(); it != results.loads.cend(); ++it)
            std::printf("| %s | %s |\n", qPrintable(it.key()), qPrintable(LoadText(it.value())));
    }

    std::printf("\n| Measure | N | Baseline (ms) | Measured (ms) | Ratio | Goal |\n");
    std::printf("|---|---:|---:|---:|---:|---|\n");
    bool allMet = true;
    bool timeGoals = false;
    for (const TRun& run : results.runs) {
        if (run.variant == QLatin1String("baseline") || !run.error.isEmpty()) continue;
        const bool binding = run.size >= kLimit && run.variant == QLatin1String("measured");
        if (const double limit = TimeGoalOf(run.measure); limit > 0) {
            if (run.variant == QLatin1String("empty_book")) continue; // shown beside each size
            timeGoals = true;
            const TRun* empty = results.Find(EmptyBookOf(run.measure));
            QString goal = QStringLiteral("-");
            if (binding) {
                const bool met = run.ms <= limit;
                allMet = allMet && met;
                goal = QStringLiteral("%1 ms %2")
                           .arg(limit)
                           .arg(met ? QStringLiteral("met") : QStringLiteral("not met"));
            }
            std::printf("| %s | %d | %s | %.2f | %s | %s |\n", qPrintable(run.measure), run.size,
                        empty ? qPrintable(QString::number(empty->ms, 'f', 2)) : "-", run.ms,
                        empty ? qPrintable(QString::asprintf("%+.2f ms", run.ms - empty->ms)) : "-",
                        qPrintable(goal));
            continue;
        }
        const TRun* base = results.Baseline(run);
        if (base == nullptr || base->ms <= 0) continue;
        const double ratio = run.ms / base->ms;
        // Other variants are shown for comparison; the goal is the measure's.
        const double goal = binding ? GoalOf(run.measure) : 0.0;
        QString goalText = QStringLiteral("-");
        if (goal > 0) {
            const bool met = ratio <= goal;
            allMet = allMet && met;
            goalText = QStringLiteral("%1x %2")
                           .arg(goal, 0, 'g', 3)
                           .arg(met ? QStringLiteral("met") : QStringLiteral("not met"));
        }
        const QString label = run.variant == QLatin1String("measured")
                                  ? run.measure
                                  : run.measure + QLatin1Char(' ') + run.variant;
        std::printf("| %s | %d | %.2f | %.2f | %s | %s |\n", qPrintable(label), run.size, base->ms, run.ms,
                    qPrintable(Ratio(ratio)), qPrintable(goalText));
    }
    // A goal whose measure failed is not met.
    for (const TRun& run : results.runs) {
        if (run.error.isEmpty()) continue;
        std::printf("| %s %s | %d | - | - | - | failed: %s |\n", qPrintable(run.measure),
                    qPrintable(run.variant), run.size, qPrintable(run.error));
        const bool goal = GoalOf(run.measure) > 0 || TimeGoalOf(run.measure) > 0;
        if (goal && run.size >= kLimit) allMet = false;
    }
    if (timeGoals)
        std::printf(
            "\nnamelist_shown: the wait after the main window; its baseline is the same wait on an empty "
            "book, and its ratio column the difference, the list's own share.\n");

    // Whole processes: their processor time too, which the load of the machine
    // changes less than their wall time.
    bool header = false;
    for (const TRun& run : results.runs) {
        const TRun* base = results.Baseline(run);
        if (run.variant == QLatin1String("baseline") || !run.error.isEmpty() || run.cpuMs <= 0 ||
            base == nullptr || base->cpuMs <= 0)
            continue;
        if (!header) {
            std::printf("\n| Processor time | N | Baseline (ms) | Measured (ms) | Ratio | Load |\n");
            std::printf("|---|---:|---:|---:|---:|---:|\n");
            header = true;
        }
        const QString label = run.variant == QLatin1String("measured")
                                  ? run.measure
                                  : run.measure + QLatin1Char(' ') + run.variant;
        std::printf("| %s | %d | %.2f | %.2f | %.2fx | %.1f |\n", qPrintable(label), run.size, base->cpuMs,
                    run.cpuMs, run.cpuMs / base->cpuMs, run.load);
    }

    header = false;
    for (const TRun& run : results.runs) {
        if (run.peakKb <= 0 || !run.error.isEmpty()) continue;
        if (!header) {
            std::printf("\n| Peak resident memory | N | Median |\n|---|---:|---:|\n");
            header = true;
        }
        std::printf("| %s %s | %d | %s |\n", qPrintable(run.measure), qPrintable(run.variant), run.size,
                    qPrintable(Mebibytes(run.peakKb)));
    }
    return allMet ? 0 : 3;
}

// ---- Several runs ------------------------------------------------------------------------

// A figure the README keeps, read from one run.
struct TFigure
{
    enum class TKind
    {
        Ratio,      // Run against Reference
        Share,      // the same, as a percentage
        Time,       // Run's milliseconds
        Seconds,    // Run's time in seconds
        Difference, // Run's milliseconds less Reference's
        Memory,     // Run's peak memory
    };
    const char* label;
    TKind kind;
    const char* run;
    const char* reference; // nullptr: none; "" : the run's baseline
    double goal;           // the most Run may take (ratio or milliseconds); 0: none
};

// What one figure is in one run: its value and the text shown for it.
struct TValue
{
    double value = 0;
    QString text;
    QString program;
};

std::optional<TValue> ValueOf(const TResults& results, const TFigure& figure)
{
    using TKind = TFigure::TKind;
    const TRun* run = results.Find(QLatin1String(figure.run));
    if (run == nullptr) return std::nullopt;
    const TRun* reference = nullptr;
    if (figure.reference != nullptr) {
        reference = *figure.reference == '\0' ? results.Baseline(*run)
                                              : results.Find(QLatin1String(figure.reference));
        if (reference == nullptr || reference->ms <= 0) return std::nullopt;
    }
    const auto ms = [](double value) -> QString {
        return QString::number(value, 'f', value < 10 ? 2 : 1) + QStringLiteral(" ms");
    };
    TValue v;
    v.program = run->program;
    switch (figure.kind) {
    case TKind::Ratio:
        v.value = run->ms / reference->ms;
        v.text = Ratio(v.value) + QStringLiteral(" (") + ms(run->ms) + QStringLiteral(" against ") +
                 ms(reference->ms) + QLatin1Char(')');
        break;
    case TKind::Share:
        v.value = 100 * run->ms / reference->ms;
        v.text = QString::number(v.value, 'f', 0) + QStringLiteral(" % (") + ms(run->ms) +
                 QStringLiteral(" of ") + ms(reference->ms) + QLatin1Char(')');
        break;
    case TKind::Time:
        v.value = run->ms;
        v.text = ms(run->ms);
        break;
    case TKind::Seconds:
        v.value = run->ms / 1e3;
        v.text = QString::number(v.value, 'f', 1) + QStringLiteral(" s");
        break;
    case TKind::Difference:
        v.value = run->ms - reference->ms;
        v.text = ms(v.value);
        break;
    case TKind::Memory:
        if (run->peakKb <= 0) return std::nullopt;
        v.value = run->peakKb / 1024;
        v.text = Mebibytes(run->peakKb);
        break;
    }
    return v;
}

QString RangeText(const TFigure& figure, double low, double high)
{
    using TKind = TFigure::TKind;
    const auto number = [&](double value) -> QString {
        switch (figure.kind) {
        case TKind::Ratio:
            return QString::number(value, 'f', value < 1 ? 2 : 1);
        case TKind::Share:
        case TKind::Memory:
            return QString::number(value, 'f', figure.kind == TKind::Memory ? 1 : 0);
        case TKind::Seconds:
            return QString::number(value, 'f', 1);
        case TKind::Time:
        case TKind::Difference:
            break;
        }
        return QString::number(value, 'f', std::abs(value) < 10 ? 2 : 1);
    };
    static const QMap<TKind, QString> kUnits = {
        {TKind::Ratio, QStringLiteral("x")},        {TKind::Share, QStringLiteral(" %")},
        {TKind::Time, QStringLiteral(" ms")},       {TKind::Seconds, QStringLiteral(" s")},
        {TKind::Difference, QStringLiteral(" ms")}, {TKind::Memory, QStringLiteral(" MiB")}};
    const QString lowText = number(low);
    const QString highText = number(high);
    return (lowText == highText ? lowText : lowText + QStringLiteral(" to ") + highText) +
           kUnits.value(figure.kind);
}

int ReportCombined(const std::vector<TResults>& runs)
{
    using TKind = TFigure::TKind;
    static const TFigure kFigures[] = {
        {"`Memo` at logon, nothing due, 1,000 + 1,000, against `remind`", TKind::Ratio,
         "logon_nothing_due/measured/1000", "", 0},
        {"Qt Core's own start, in `Memo`'s time at 1,000", TKind::Share,
         "logon_nothing_due/qtcore_start/1000", "logon_nothing_due/measured/1000", 0},
        {"`Memo` at logon, nothing due, 32,500 + 32,500, against `remind`", TKind::Ratio,
         "logon_nothing_due/measured/32500", "", 0.5},
        {"`Memo` after an absence, 1,000 + 1,000, against `remind`", TKind::Ratio,
         "logon_after_absence/measured/1000", "", 0},
        {"`Memo` after an absence, 32,500 + 32,500, against `remind`", TKind::Ratio,
         "logon_after_absence/measured/32500", "", 1.0},
        {"The wait after the main window, 32,500 contacts", TKind::Time, "namelist_shown/measured/32500",
         nullptr, 50},
        {"The same wait on an empty book", TKind::Time, "namelist_shown/empty_book/0", nullptr, 0},
        {"The list's own share (the difference)", TKind::Difference, "namelist_shown/measured/32500",
         "namelist_shown/empty_book/0", 0},
        {"Importing 32,500 contacts, against writing the same records", TKind::Ratio,
         "csv_import/measured/32500", "", 3.0},
        {"Importing 32,500 contacts, against `abook --convert`", TKind::Ratio, "csv_import/measured/32500",
         "csv_import/abook/32500", 0},
        {"Exporting 32,500 contacts, against decoding the contact file", TKind::Ratio,
         "csv_export/measured/32500", "", GoalOf(QStringLiteral("csv_export"))},
        {"Building and sorting the name list, 32,500, against reading the file", TKind::Ratio,
         "namelist_build/measured/32500", "", GoalOf(QStringLiteral("namelist_build"))},
        {"Printing 32,500 contacts as the address list (PDF)", TKind::Seconds, "print_list/measured/32500",
         nullptr, 0},
        {"Peak memory of `Memo`, nothing due, 1,000", TKind::Memory, "logon_nothing_due/measured/1000",
         nullptr, 0},
        {"Peak memory of `Memo`, nothing due, 32,500", TKind::Memory, "logon_nothing_due/measured/32500",
         nullptr, 0},
        {"Peak memory of the address book up to its first list, empty book", TKind::Memory,
         "namelist_shown/empty_book/0", nullptr, 0},
        {"Peak memory of the address book up to its first list, 32,500", TKind::Memory,
         "namelist_shown/measured/32500", nullptr, 0},
    };

    std::printf("| Figure | Range of the medians |");
    for (std::size_t i = 0; i < runs.size(); ++i)
        std::printf(" Run %zu |", i + 1);
    std::printf(" Goal |\n|---|---|");
    for (std::size_t i = 0; i < runs.size(); ++i)
        std::printf("---|");
    std::printf("---|\n");

    bool allMet = true;
    for (const TFigure& figure : kFigures) {
        std::vector<std::optional<TValue>> values;
        for (const TResults& results : runs)
            values.push_back(ValueOf(results, figure));
        const bool complete =
            std::all_of(values.begin(), values.end(), [](const auto& v) { return v.has_value(); });
        QString range = QStringLiteral("incomplete");
        if (complete) {
            const auto [low, high] =
                std::minmax_element(values.begin(), values.end(),
                                    [](const auto& a, const auto& b) { return a->value < b->value; });
            range = RangeText(figure, (*low)->value, (*high)->value);
        }
        QString goal = QStringLiteral("-");
        if (figure.goal > 0) {
            // Met only where every run meets it: a range that straddles the goal is not met.
            const bool met = complete && std::all_of(values.begin(), values.end(),
                                                     [&](const auto& v) { return v->value <= figure.goal; });
            allMet = allMet && met;
            goal = QString::number(figure.goal) +
                   (figure.kind == TKind::Ratio ? QStringLiteral("x") : QStringLiteral(" ms")) +
                   (met ? QStringLiteral(": met") : QStringLiteral(": not met"));
        }
        std::printf("| %s | %s |", figure.label, qPrintable(range));
        for (std::size_t i = 0; i < runs.size(); ++i) {
            if (!values[i]) {
                std::printf(" - |");
                continue;
            }
            std::printf(" %s, load %s |", qPrintable(values[i]->text),
                        qPrintable(LoadText(runs[i].loads.value(values[i]->program))));
        }
        std::printf(" %s |\n", qPrintable(goal));
    }
    std::printf("\n");
    bool quiet = false;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        // The lowest and highest load noted around the run's programs.
        TLoad span{-1, -1};
        for (const TLoad& load : runs[i].loads) {
            for (const double value : {load.start, load.end}) {
                if (value < 0) continue;
                span.start = span.start < 0 ? value : std::min(span.start, value);
                span.end = std::max(span.end, value);
            }
        }
        quiet = quiet || (span.end >= 0 && span.end < kQuietLoad);
        std::printf("Run %zu (%s): %s; load average %s\n", i + 1, qPrintable(runs[i].source),
                    qPrintable(MachineText(runs[i])), qPrintable(LoadText(span)));
        for (const QString& failure : runs[i].failures)
            std::printf("  failed: %s\n", qPrintable(failure));
    }
    if (!quiet)
        std::printf("\nNo run was made on a quiet machine (load average below %g throughout).\n", kQuietLoad);
    return allMet ? 0 : 3;
}

} // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const bool combine = !arguments.isEmpty() && arguments.front() == QLatin1String("--combine");
    if (combine) arguments.removeFirst();
    if (arguments.isEmpty()) {
        std::fprintf(stderr, "usage: k5_bench_report <results folder | results.json ...>\n"
                             "       k5_bench_report --combine <results folder> <results folder> ...\n");
        return 1;
    }
    if (!combine) {
        TResults results;
        if (!ReadResults(arguments, results)) return 1;
        return ReportOne(results);
    }
    std::vector<TResults> runs;
    for (const QString& folder : arguments) {
        if (!QFileInfo(folder).isDir()) {
            std::fprintf(stderr, "k5_bench_report: %s is not a results folder\n", qPrintable(folder));
            return 1;
        }
        runs.emplace_back();
        if (!ReadResults({folder}, runs.back())) return 1;
    }
    return ReportCombined(runs);
}
