// The address file's export and import at the book's two sizes.
// Export: the whole book, every field ticked, written to a file, against the
// decoding of the whole contact file; beside it, its lines built alone. Import: a spreadsheet's
// comma-separated file of the same book (its 18 columns in the targets' order) loaded, split, mapped and
// written into an empty book with its date index and name list, against writing the same records and entries,
// in the same calls, with the record layer alone; beside it the same with the wizard's preview text made too.
// `abook` converting the same file to its own book is shown beside the import.

#include "BenchSupport.h"

#include "exchange/CsvColumns.h"
#include "exchange/CsvExport.h"
#include "exchange/CsvImport.h"
#include "shared/Cp1252.h"
#include "shared/FilePerso.h"
#include "shared/ListeNoms.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

[[noreturn]] void Fail(const QString& what)
{
    std::fprintf(stderr, "bench_exchange: %s\n", qPrintable(what));
    std::exit(1);
}

QTemporaryDir& ScratchDir()
{
    static QTemporaryDir dir;
    if (!dir.isValid()) Fail(QStringLiteral("no temporary folder"));
    return dir;
}

TExportTicks AllTicks()
{
    TExportTicks ticks{};
    ticks.fill(true);
    return ticks;
}

// ---- Export -------------------------------------------------------------------------------

void ExportBaselineDecode(benchmark::State& state)
{
    k5bench::DecodeContacts(state);
}

void ExportMeasured(benchmark::State& state)
{
    const qint32 count = static_cast<qint32>(state.range(0));
    auto decl = k5bench::OpenContactFiles(count);
    decl->PrivateAccess = true;
    const QString out = ScratchDir().filePath(QStringLiteral("export%1.csv").arg(count));
    const TExportTicks ticks = AllTicks();
    for (auto _ : state) {
        QString error;
        if (!WriteExportFile(*decl, out, ticks, error)) Fail(error);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same lines built in memory and not written: what of the export's time
// is its own pass, the rest being the new file written and flushed.
void ExportLinesOnly(benchmark::State& state)
{
    const qint32 count = static_cast<qint32>(state.range(0));
    auto decl = k5bench::OpenContactFiles(count);
    decl->PrivateAccess = true;
    const TExportTicks ticks = AllTicks();
    qsizetype size = 0;
    for (auto _ : state) {
        QByteArray bytes;
        QString error;
        if (!BuildExportFile(*decl, ticks, bytes, error)) Fail(error);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["bytes"] = double(size);
}

// ---- Import -------------------------------------------------------------------------------

QString CommaValue(const QString& value)
{
    if (!value.contains(QLatin1Char(',')) && !value.contains(QLatin1Char('"'))) return value;
    QString quoted = value;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The Count-sized book's live contacts as a spreadsheet saves them: commas,
// values quoted only where they hold a comma or a quote, Windows-1252.
QString SpreadsheetFile(qint32 count)
{
    const QString path = ScratchDir().filePath(QStringLiteral("import%1.csv").arg(count));
    if (QFileInfo::exists(path)) return path;
    TFileOf<TDataPerso> file;
    if (!file.OpenReadOnly(k5bench::DataFile(count, "Filepers.fic"))) Fail(QStringLiteral("no contact file"));
    QStringList names;
    for (int column = 0; column < CsvColumnCount; ++column)
        names << CsvColumnName(column);
    QString text = names.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    for (const TDataPerso& rec : file.ReadAll()) {
        if (rec.NumFiche < 0) continue;
        QStringList values;
        for (int column = 0; column < CsvColumnCount; ++column) {
            switch (column) {
            case ccDateAniv:
                values << DateToSDate(rec.DateAniv, rec.Annee, QLatin1Char('/'));
                break;
            case ccDateFete:
                values << DateToSDate(rec.DateFete, 0, QLatin1Char('/'));
                break;
            case ccDateAutre:
                values << DateToSDate(rec.DateAutre, 0, QLatin1Char('/'));
                break;
            default:
                values << CommaValue(CleanCsvValue(*CsvTextField(rec, column)));
            }
        }
        text += values.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    k5bench::WriteFileBytes(path, cp1252::Encode(text));
    return path;
}

// An empty book that the import and its baseline write into.
struct TEmptyBook
{
    std::unique_ptr<UDeclar> Decl;
    TListeNoms List;

    void Empty()
    {
        if (!Decl->PersoFile.Rewrite() || !Decl->BirthDayFile.Rewrite()) Fail(QStringLiteral("cannot empty"));
        List.Clear();
    }
};

TEmptyBook& EmptyBook(qint32 count)
{
    static std::map<qint32, TEmptyBook> books;
    auto found = books.find(count);
    if (found != books.end()) return found->second;
    const QString root = ScratchDir().filePath(QStringLiteral("book%1/").arg(count));
    if (!QDir().mkpath(root + QStringLiteral("Persodat"))) Fail(QStringLiteral("cannot make ") + root);
    TEmptyBook& book = books[count];
    book.Decl = k5bench::MakeDecl(root);
    if (!book.Decl->PersoFile.OpenOrCreate(book.Decl->PersoFileName) ||
        !book.Decl->BirthDayFile.OpenOrCreate(book.Decl->BirthDayFileName))
        Fail(QStringLiteral("cannot open the empty book"));
    return book;
}

// The whole import: the file read and split (pages 2 and 3), the rows
// mapped (page 4) and written ("Terminer"). The preview's text shown on page
// 4 is made only WithPreview.
int ImportFile(UDeclar& decl, const QString& path, TListeNoms& list, bool withPreview = false)
{
    TCsvFile file;
    QString error;
    if (LoadCsvFile(path, file, error) != TLoadResult::Loaded) Fail(error);
    const std::vector<TCsvRecord> records = file.Records();
    const QStringList names = SplitHeader(records.front(), file.Format);
    TFieldMatches matches;
    for (int column = 0; column < names.size() && column < CsvColumnCount; ++column)
        matches.push_back({column, names[column], column});
    TImportPreview preview;
    if (withPreview)
        preview = BuildImportPreview(decl, records, matches, 0);
    else
        preview.Rows = BuildImportRows(decl, records, matches, 0);
    const bool fetesOpen = OpenFetesFile(decl);
    const TImportResult result = ImportRows(decl, preview.Rows, fetesOpen, list);
    CloseFetesFile(decl);
    if (result.Failed > 0) Fail(result.FirstError);
    return result.Imported;
}

// What one import writes: each contact with the date-index entries it
// appends, in the order of their writes.
struct TImportedContact
{
    TDataPerso Contact;
    std::vector<std::pair<qint32, TDataBirthDay>> Entries;
};

const std::vector<TImportedContact>& ImportedContacts(qint32 count)
{
    static std::map<qint32, std::vector<TImportedContact>> written;
    auto found = written.find(count);
    if (found != written.end()) return found->second;
    TEmptyBook& book = EmptyBook(count);
    book.Empty();
    ImportFile(*book.Decl, SpreadsheetFile(count), book.List);
    std::vector<TImportedContact>& contacts = written[count];
    for (TDataPerso& rec : book.Decl->PersoFile.ReadAll()) {
        TImportedContact contact;
        for (const qint32 index : {rec.NumRecAniv, rec.NumRecFete, rec.NumRecAutre}) {
            TDataBirthDay entry;
            if (index < 0) continue;
            if (!book.Decl->BirthDayFile.Read(index, entry)) Fail(QStringLiteral("cannot read the index"));
            contact.Entries.emplace_back(index, entry);
        }
        contact.Contact = std::move(rec);
        contacts.push_back(std::move(contact));
    }
    return contacts;
}

void ImportBaselineWrite(benchmark::State& state)
{
    const qint32 count = static_cast<qint32>(state.range(0));
    const std::vector<TImportedContact>& contacts = ImportedContacts(count);
    TEmptyBook& book = EmptyBook(count);
    for (auto _ : state) {
        state.PauseTiming();
        book.Empty();
        state.ResumeTiming();
        qint64 index = 0;
        for (const TImportedContact& contact : contacts) {
            for (const auto& [at, entry] : contact.Entries) {
                if (!book.Decl->BirthDayFile.Write(at, entry)) Fail(QStringLiteral("cannot write"));
            }
            if (!book.Decl->PersoFile.Write(index++, contact.Contact)) Fail(QStringLiteral("cannot write"));
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void ImportRun(benchmark::State& state, bool withPreview)
{
    const qint32 count = static_cast<qint32>(state.range(0));
    const QString path = SpreadsheetFile(count);
    TEmptyBook& book = EmptyBook(count);
    int imported = 0;
    for (auto _ : state) {
        state.PauseTiming();
        book.Empty();
        state.ResumeTiming();
        imported = ImportFile(*book.Decl, path, book.List, withPreview);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["contacts"] = imported;
}

void ImportMeasured(benchmark::State& state)
{
    ImportRun(state, false);
}

// The same with the preview's text, as the wizard makes it for page 4.
void ImportWithPreview(benchmark::State& state)
{
    ImportRun(state, true);
}

// abook's own conversion of the same file into its book, as a process.
void ImportAbook(benchmark::State& state)
{
    const qint32 count = static_cast<qint32>(state.range(0));
    const QString abook = QStandardPaths::findExecutable(QStringLiteral("abook"));
    if (abook.isEmpty()) {
        state.SkipWithError("abook is not installed");
        return;
    }
    const QString path = SpreadsheetFile(count);
    const QString home = ScratchDir().filePath(QStringLiteral("abook-home"));
    QDir().mkpath(home);
    const QString book = home + QStringLiteral("/addressbook");
    const std::vector<QByteArray> env{"HOME=" + QFile::encodeName(home), "LANG=C.UTF-8"};
    const QStringList args{QStringLiteral("--convert"),
                           QStringLiteral("--informat"),
                           QStringLiteral("csv"),
                           QStringLiteral("--infile"),
                           path,
                           QStringLiteral("--outformat"),
                           QStringLiteral("abook"),
                           QStringLiteral("--outfile"),
                           book};
    for (auto _ : state) {
        QFile::remove(book); // abook writes no file over an existing one
        double seconds = 0;
        if (k5bench::Spawn(abook, args, env, seconds) != 0) {
            state.SkipWithError("abook failed");
            break;
        }
        state.SetIterationTime(seconds);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

K5_BENCHMARK(ExportBaselineDecode, "csv_export/baseline");
K5_BENCHMARK(ExportMeasured, "csv_export/measured");
K5_BENCHMARK(ExportLinesOnly, "csv_export/lines_only");
K5_BENCHMARK(ImportBaselineWrite, "csv_import/baseline");
K5_BENCHMARK(ImportMeasured, "csv_import/measured");
K5_BENCHMARK(ImportWithPreview, "csv_import/with_preview");
K5_BENCHMARK(ImportAbook, "csv_import/abook")->UseManualTime();

BENCHMARK_MAIN();
