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

// Goals: the most a measure may cost, as a multiple of its baseline.
double GoalOf(const QString& measure)
{
    static const QMap<QString, double> kGoals = {
        {QStringLiteral("contacts_decode"), 4.0},
        {QStringLiteral("memo_rollforward"), 1.5},
        {QStringLiteral("namelist_build"), 6.0},
        {QStringLiteral("reindex"), 1.5},
        {QStringLiteral("csv_export"), 2.0},
        {QStringLiteral("csv_import"), 3.0},
        // The viewer's whole process at logon, against remind's.
        {QStringLiteral("logon_nothing_due"), 0.5},
        {QStringLiteral("logon_after_absence"), 1.0},
    };
    return kGoals.value(measure, 0.0);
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
        const QJsonArray benchmarks =
            QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("benchmarks")).toArray();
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
            const QStringList parts = name.split(QLatin1Char('/'));
            if (parts.size() != 3 || (fromMedian.value(name) && !median)) continue;
            TRun run{parts[0], parts[1], parts[2].toInt(),
                     ToMilliseconds(b.value(QStringLiteral("real_time")).toDouble(),
                                    b.value(QStringLiteral("time_unit")).toString()),
                     b.value(QStringLiteral("cpu_ms")).toDouble()};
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
        if (!runs.contains(baseName) || runs[baseName].ms <= 0) continue;
        const double base = runs[baseName].ms;
        const double ratio = run.ms / base;
        // Other variants are shown for comparison; the goal is the measure's.
        const double goal = run.variant == QLatin1String("measured") ? GoalOf(run.measure) : 0.0;
        QString goalText = QStringLiteral("-");
        if (goal > 0) {
            const bool met = ratio <= goal;
            // The goals hold at the record limit; the small book is shown for scale.
            if (!met && run.size >= 32500) allMet = false;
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
            std::printf("\n| Processor time | N | Baseline (ms) | Measured (ms) | Ratio |\n");
            std::printf("|---|---:|---:|---:|---:|\n");
            header = true;
        }
        const double base = runs[baseName].cpuMs;
        std::printf("| %s | %d | %.2f | %.2f | %.2fx |\n", qPrintable(run.measure), run.size, base, run.cpuMs,
                    run.cpuMs / base);
    }
    return allMet ? 0 : 3;
}
