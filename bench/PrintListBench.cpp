// Printing the whole address book as the address list to a PDF file, against
// a job that writes the same number of pages with nothing on them.

#include "BenchSupport.h"

#include "printing/AddressList.h"
#include "printing/MPrinters.h"
#include "printing/QtPrinterBackend.h"
#include "shared/ListeNoms.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

std::shared_ptr<TPrinterBackend> Pdf(const QString& file)
{
    // A PDF-only backend: system printers are off and AskPdfFileName always returns the given
    // path, so the job writes straight to that file without asking.
    TQtPrinterOptions options;
    options.SystemPrinters = false;
    options.PdfResolution = 600;
    options.PdfMargins = QMarginsF(5, 5, 5, 5);
    options.PdfPaper = QPageSize::A4;
    options.AskPdfFileName = [file](const QString&) { return file; };
    return std::make_shared<TQtPrinterBackend>(options);
}

// Every contact of the Count-sized book, as the print dialog hands them on.
TPrintSelection Everyone(UDeclar& d)
{
    TListeNoms list;
    BuildListeNoms(d.PersoFile, UDeclar::MaxRecords, true, list);
    TPrintSelection entries;
    for (int i = 0; i < list.Count(); ++i) {
        const QString item = list.Item(i);
        // The display name joins surname and first name and is trimmed again, so a blank first
        // name leaves no trailing space; the record index is one less than GetNumRec.
        entries.append(
            TPrintEntry{QString(GetNom(item).trimmed() + QLatin1Char(' ') + GetPrenom(item)).trimmed(),
                        GetNumRec(item) - 1});
    }
    return entries;
}

int ListPages(qint32 count)
{
    // Page counts are cached per count, so the real print that finds them runs once per size,
    // before the baseline loop or after the measured one, never inside timing.
    static QMap<qint32, int> pages;
    if (!pages.contains(count)) {
        auto d = k5bench::OpenContactFiles(count);
        const TPrintSelection entries = Everyone(*d);
        QTemporaryDir dir;
        TPrinter printer(Pdf(dir.filePath(QStringLiteral("liste.pdf"))));
        int n = 0;
        (void)RunPrintJob(printer, QStringLiteral("Répertoire Kestrova"), [&](TPrinter& p) {
            PrintAddressList(p, *d, TPrintCfg(), entries);
            // Taken after PrintAddressList returns, it is the number of the last page printed.
            n = p.PageNumber();
        });
        pages[count] = n;
    }
    return pages[count];
}

void PrintListBaseline(benchmark::State& state)
{
    const int pages = ListPages(static_cast<qint32>(state.range(0)));
    QTemporaryDir dir;
    for (auto _ : state) {
        TPrinter printer(Pdf(dir.filePath(QStringLiteral("vide.pdf"))));
        const TPrintResult result =
            RunPrintJob(printer, QStringLiteral("Répertoire Kestrova"), [&](TPrinter& p) {
                // The job already opens on its first page, so pages - 1 NewPage calls give the
                // same page count as the real list.
                for (int i = 1; i < pages; ++i)
                    p.NewPage();
            });
        benchmark::DoNotOptimize(result.Ok);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["pages"] = pages;
}

void PrintListMeasured(benchmark::State& state)
{
    const qint32 count = static_cast<qint32>(state.range(0));
    auto d = k5bench::OpenContactFiles(count);
    const TPrintSelection entries = Everyone(*d);
    QTemporaryDir dir;
    qsizetype reported = 0;
    for (auto _ : state) {
        TPrinter printer(Pdf(dir.filePath(QStringLiteral("liste.pdf"))));
        const TPrintResult result =
            RunPrintJob(printer, QStringLiteral("Répertoire Kestrova"), [&](TPrinter& p) {
                // The callback keeps the last done count, so the progress counter shows how far
                // the final pass reported.
                PrintAddressList(p, *d, TPrintCfg(), entries,
                                 [&](qsizetype done, qsizetype) { reported = done; });
            });
        benchmark::DoNotOptimize(result.Ok);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["progress"] = double(reported);
    state.counters["pages"] = ListPages(count);
}

} // namespace

// One pass per size, each printing a whole PDF.
K5_BENCHMARK(PrintListBaseline, "print_list/baseline")->Iterations(1);
K5_BENCHMARK(PrintListMeasured, "print_list/measured")->Iterations(1);

int main(int argc, char** argv)
{
    return k5bench::RunWithGuiApplication(argc, argv);
}
