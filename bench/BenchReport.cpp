// k5_bench_report <results.json ...>
//
// Reads the JSON results of the benchmark programs and prints, as a Markdown
// table, each measure beside its baseline of the same run and size, with the
// ratio and the goal it must meet. Runs named "<measure>/baseline/<N>" are the
// baselines; every other "<measure>/<variant>/<N>" is compared with them. With
// repetitions, the median is taken.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace {

// Goals: the most a measure may cost, as a multiple of its baseline, at the
// record limit (Size 32,500) or, where one is given, at the small book.
double GoalOf(const QString& measure, int size)
{
    // With nothing due, remind's time at 1,000 is mostly its own start.
    if (measure == QLatin1String("logon_nothing_due") && size < 32500) return 1.0;
    static const QMap<QString, double> kGoals = {
        {QStringLiteral("contacts_decode"), 4.0},
        {QStringLiteral("memo_rollforward"), 1.5},
        {QStringLiteral("namelist_build"), 6.0},
        {QStringLiteral("reindex"), 1.5},
        {QStringLiteral("csv_export"), 2.0},
        {QStringLiteral("csv_import"), 3.0},
        // The viewer's whole process at logon, against remind's.
        {QStringLiteral("logon_nothing_due"), 0.25},
        {QStringLiteral("logon_after_absence"), 0.75},
    };
    return kGoals.value(measure, 0.0);
}

// Goals that are a time the user waits, in milliseconds, at the record limit.
double TimeGoalOf(const QString& measure)
{
    return measure == QLatin1String("namelist_shown") ? 50.0 : 0.0;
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
    double ms = 0;
    double cpuMs = 0; // the processor time of a whole process, when the measure counts it
    double load = 0;  // the machine's load average (1 minute) at the end of the measure, when noted
};

} // namespace

int main(int argc, char** argv)
{
    // run name -> time; medians replace single runs of the same name.
    QMap<QString, TRun> runs;
    QMap<QString, bool> fromMedian;
    for (int i = 1; i < argc; ++i) {
        QFile file(QString::fromLocal8Bit(argv[i]));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "k5_bench_report: cannot read %s\n", argv[i]);
            return 1;
        }
        // A counter that is 0 at every repetition has a coefficient of
        // variation of NaN, which Google Benchmark writes as it stands and
        // JSON does not allow: the whole file would be lost.
        QByteArray json = file.readAll();
        json.replace(": NaN", ": null").replace(": -NaN", ": null");
        const QJsonArray benchmarks =
            QJsonDocument::fromJson(json).object().value(QStringLiteral("benchmarks")).toArray();
        for (const QJsonValue& value : benchmarks) {
            const QJsonObject b = value.toObject();
            const bool median =
                b.value(QStringLiteral("aggregate_name")).toString() == QLatin1String("median");
            if (b.value(QStringLiteral("run_type")).toString() == QLatin1String("aggregate") && !median)
                continue;
            QString name = b.value(QStringLiteral("run_name")).toString();
            // Measures that time themselves (whole processes) carry their clock's name.
            for (const QLatin1String clock : {QLatin1String("/manual_time"), QLatin1String("/real_time")}) {
                if (name.endsWith(clock)) name.chop(clock.size());
            }
            // A measure run a fixed number of times carries that number too.
            QStringList parts = name.split(QLatin1Char('/'));
            parts.removeIf([](const QString& part) { return part.startsWith(QLatin1String("iterations:")); });
            name = parts.join(QLatin1Char('/'));
            if (parts.size() != 3 || (fromMedian.value(name) && !median)) continue;
            TRun run{parts[0],
                     parts[1],
                     parts[2].toInt(),
                     ToMilliseconds(b.value(QStringLiteral("real_time")).toDouble(),
                                    b.value(QStringLiteral("time_unit")).toString()),
                     b.value(QStringLiteral("cpu_ms")).toDouble(),
                     b.value(QStringLiteral("load_1min")).toDouble()};
            runs.insert(name, run);
            fromMedian.insert(name, median);
        }
    }

    std::printf("| Measure | N | Baseline (ms) | Measured (ms) | Ratio | Goal |\n");
    std::printf("|---|---:|---:|---:|---:|---|\n");
    bool allMet = true;
    for (const TRun& run : runs) {
        if (run.variant == QLatin1String("baseline")) continue;
        const QString baseName = run.measure + QStringLiteral("/baseline/") + QString::number(run.size);
        if (const double limit = TimeGoalOf(run.measure); limit > 0 && !runs.contains(baseName)) {
            const bool met = run.ms <= limit;
            if (!met && run.size >= 32500) allMet = false;
            std::printf("| %s | %d | - | %.2f | - | %g ms %s |\n", qPrintable(run.measure), run.size, run.ms,
                        limit, met ? "met" : "MISSED");
            continue;
        }
        if (!runs.contains(baseName) || runs[baseName].ms <= 0) continue;
        const double base = runs[baseName].ms;
        const double ratio = run.ms / base;
        // Other variants are shown for comparison; the goal is the measure's.
        const double goal = run.variant == QLatin1String("measured") ? GoalOf(run.measure, run.size) : 0.0;
        QString goalText = QStringLiteral("-");
        if (goal > 0) {
            const bool met = ratio <= goal;
            // The goals hold at the record limit, the small book being shown
            // for scale, but for the one set at the small book.
            const bool binding = run.size >= 32500 || run.measure == QLatin1String("logon_nothing_due");
            if (!met && binding) allMet = false;
            goalText = QStringLiteral("%1x %2")
                           .arg(goal, 0, 'g', 3)
                           .arg(met ? QStringLiteral("met") : QStringLiteral("MISSED"));
        }
        const QString label = run.variant == QLatin1String("measured")
                                  ? run.measure
                                  : run.measure + QLatin1Char(' ') + run.variant;
        // Below 1x (a measure against another program) two decimals tell the ratios apart.
        std::printf(ratio < 1 ? "| %s | %d | %.2f | %.2f | %.2fx | %s |\n"
                              : "| %s | %d | %.2f | %.2f | %.1fx | %s |\n",
                    qPrintable(label), run.size, base, run.ms, ratio, qPrintable(goalText));
    }

    // Whole processes: their processor time too, which the load of the machine
    // changes less than their wall time.
    bool header = false;
    for (const TRun& run : runs) {
        const QString baseName = run.measure + QStringLiteral("/baseline/") + QString::number(run.size);
        if (run.variant == QLatin1String("baseline") || run.cpuMs <= 0 || runs.value(baseName).cpuMs <= 0)
            continue;
        if (!header) {
            std::printf("\n| Processor time | N | Baseline (ms) | Measured (ms) | Ratio | Load |\n");
            std::printf("|---|---:|---:|---:|---:|---:|\n");
            header = true;
        }
        const double base = runs[baseName].cpuMs;
        std::printf("| %s | %d | %.2f | %.2f | %.2fx | %.1f |\n", qPrintable(run.measure), run.size, base,
                    run.cpuMs, run.cpuMs / base, run.load);
    }
    return allMet ? 0 : 3;
}
