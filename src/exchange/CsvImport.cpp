#include "exchange/CsvImport.h"

#include "exchange/CsvColumns.h"
#include "platform/FileJournal.h"
#include "shared/Cp1252.h"
#include "shared/FilePerso.h"
#include "shared/ListeNoms.h"
#include "shared/NumTel.h"
#include "shared/RecordScan.h"
#include "shared/UDeclar.h"
#include "shared/UtilDate.h"
#include "shared/UtilFil1.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

// The option that refuses a row whose value for Target is empty.
int OptionOf(int target)
{
    switch (target) {
    case ccPrenom:
        return ioFirstName;
    case ccAdresse1:
        return ioAdress;
    case ccTel1:
        return ioPhone;
    case ccMobile:
        return ioGsm;
    default:
        return 0;
    }
}

// The persons of the book as FicheExiste sees them.
QSet<QString> BookKeys(UDeclar& decl)
{
    QSet<QString> keys;
    // A contact file that cannot be read here cannot take the imported
    // contacts either: their writing reports it, with the file's name.
    static_cast<void>(ScanRecords(decl.PersoFile, 0, [&](qint64, const TDataPerso& rec) {
        if (rec.NumFiche != FicheEnlevee) keys.insert(FicheKey(rec.Nom, rec.Prenom));
        return true;
    }));
    return keys;
}

// A value as its field stores it.
QString StoredValue(const QString& value, int column)
{
    return cp1252::StoredText(value, CsvTextCapacity(column));
}

void CutTexts(TDataPerso& rec)
{
    for (int column = 0; column < CsvColumnCount; ++column) {
        if (QString* field = CsvTextField(rec, column)) *field = StoredValue(*field, column);
    }
}

} // namespace

TLoadResult LoadCsvFile(const QString& fileName, TCsvFile& file, QString& error)
{
    QFile in(fileName);
    if (!QFileInfo(fileName).isFile() || !in.open(QIODevice::ReadOnly)) {
        error = in.errorString();
        return TLoadResult::CannotOpen;
    }
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        error = in.errorString();
        return TLoadResult::CannotOpen;
    }
    file = TCsvFile();
    file.FileName = fileName;
    file.Kind = GetFileSignature(bytes.left(4));
    if (file.Kind != fkText && file.Kind != fkUtf8) return TLoadResult::Unsupported;
    file.Text = ConvertToAnsi(bytes, file.Kind);
    file.Format = DetectFileFormat(file.Text);
    return TLoadResult::Loaded;
}

QString PreviewSeparatorLine()
{
    return QStringLiteral("              --------------");
}

namespace {

// A column name on one line of the preview: a header may hold a line break
// inside a quoted name.
QString OnOneLine(const QString& name)
{
    QString line = name;
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

// The rows that pass the options, and with Text the preview's lines of
// each, after the lines already in Text.
std::vector<TImportRow> CollectRows(UDeclar& decl, const std::vector<TCsvRecord>& records,
                                    const TFieldMatches& matches, int options, QString* text,
                                    const std::function<void()>& onRow)
{
    std::vector<TImportRow> rows;
    if (records.size() < 2) return rows;
    // Each value's line is its head (a line feed, two blanks, its target's
    // name and ": ") and the value; room is made for the whole text at once.
    std::vector<QString> valueHeads;
    const QString separator = QLatin1Char('\n') + PreviewSeparatorLine();
    if (text) {
        valueHeads.reserve(matches.size());
        for (const TFieldMatch& match : matches)
            valueHeads.push_back(QLatin1String("\n  ") + CsvColumnName(match.Target) + QLatin1String(": "));
        qsizetype room = text->size();
        for (std::size_t r = 1; r < records.size(); ++r) {
            room += separator.size();
            for (std::size_t m = 0; m < matches.size(); ++m) {
                const QStringList& values = records[r].Values;
                const int column = matches[m].Column;
                room += valueHeads[m].size() +
                        (column >= 0 && column < values.size() ? values[column].size() : 0);
            }
        }
        text->reserve(room);
    }

    QSet<QString> bookKeys;
    QSet<QString> fileKeys;
    if (options & ioExist) bookKeys = BookKeys(decl);
    rows.reserve(records.size() - 1);
    for (std::size_t r = 1; r < records.size(); ++r) {
        // The row's lines go in at once and come out again when it is refused.
        const qsizetype rowStart = text ? text->size() : 0;
        TImportRow row;
        row.Values.reserve(matches.size());
        QString nom;
        QString prenom;
        bool refused = false;
        for (std::size_t m = 0; m < matches.size(); ++m) {
            const TFieldMatch& match = matches[m];
            QString value = CleanCsvValue(GetFieldName(records[r], match.Column));
            if (match.Target == ccNom) nom = value.trimmed();
            if (match.Target == ccPrenom) prenom = value.trimmed();
            if ((options & OptionOf(match.Target)) && value.trimmed().isEmpty()) {
                refused = true;
                break;
            }
            if (text) {
                *text += valueHeads[m];
                *text += value;
            }
            row.Values.emplace_back(match.Target, std::move(value));
        }
        if (!refused && nom.isEmpty() && prenom.isEmpty()) refused = true;
        if (!refused && (options & ioExist)) {
            // The book holds names as stored: a longer name is cut to its field.
            const QString key = FicheKey(StoredValue(nom, ccNom), StoredValue(prenom, ccPrenom));
            refused = bookKeys.contains(key) || fileKeys.contains(key);
            fileKeys.insert(key);
        }
        if (refused) {
            if (text) text->truncate(rowStart);
        } else {
            if (text) *text += separator;
            rows.push_back(std::move(row));
        }
        if (onRow) onRow();
    }
    return rows;
}

} // namespace

TImportPreview BuildImportPreview(UDeclar& decl, const std::vector<TCsvRecord>& records,
                                  const TFieldMatches& matches, int options,
                                  const std::function<void()>& onRow)
{
    TImportPreview preview;
    // One text for the whole preview: a large file has a line per value.
    QString& text = preview.Text;
    const auto line = [&text](auto&&... parts) {
        if (!text.isEmpty()) text += QLatin1Char('\n');
        ((text += parts), ...);
    };
    line(QStringLiteral("   Correspondance entre le champ importé et le Champ de Kestrova"));
    line(QLatin1Char(' '));
    for (const TFieldMatch& match : matches)
        line(QLatin1String("  "), OnOneLine(match.ColumnName), QLatin1String(" -> "),
             CsvColumnName(match.Target));
    if (records.size() < 2) return preview;
    line(PreviewSeparatorLine());
    line(QLatin1Char(' '));
    line(QStringLiteral("  Aperçu de la valeur du champ importé"));
    line(QLatin1Char(' '));
    preview.Rows = CollectRows(decl, records, matches, options, &text, onRow);
    return preview;
}

std::vector<TImportRow> BuildImportRows(UDeclar& decl, const std::vector<TCsvRecord>& records,
                                        const TFieldMatches& matches, int options)
{
    return CollectRows(decl, records, matches, options, nullptr, {});
}

bool GetData(UDeclar& decl, const TImportRow& row, TDataPerso& rec)
{
    return GetData(decl, row, rec, GetNextNumFiche(decl));
}

bool GetData(const UDeclar& decl, const TImportRow& row, TDataPerso& rec, qint32 numFiche)
{
    if (row.Values.empty()) return false;
    InitPersoRecord(decl, rec, numFiche);
    for (const auto& [target, raw] : row.Values) {
        const QString value = CleanCsvValue(raw).trimmed();
        qint16 year = 0;
        switch (target) {
        case ccDateAniv:
            rec.DateAniv = StrToNumDate(decl.Clock, value, year);
            rec.Annee = year > 0 ? static_cast<quint16>(year) : 0;
            break;
        case ccDateFete:
            rec.DateFete = StrToNumDate(decl.Clock, value, year);
            break;
        case ccDateAutre:
            rec.DateAutre = StrToNumDate(decl.Clock, value, year);
            break;
        default:
            if (QString* field = CsvTextField(rec, target)) *field = StoredValue(value, target);
        }
    }
    FormatFields(decl, rec);
    return true;
}

void FormatFields(const UDeclar& decl, TDataPerso& rec)
{
    for (QString* field : {&rec.Nom, &rec.Prenom, &rec.Tel1, &rec.Tel2, &rec.TelPro, &rec.Fax, &rec.Mobile})
        *field = field->trimmed();
    if (decl.OptFormatName) rec.Nom = UpperText(rec.Nom);
    if (decl.OptFormatFirstName) rec.Prenom = CapitalizeName(rec.Prenom);
    if (decl.OptFormatTel) {
        for (QString* field : {&rec.Tel1, &rec.Tel2, &rec.TelPro, &rec.Fax, &rec.Mobile})
            *field = FormatNumTel(*field, decl.LandCountry);
    }
    CutTexts(rec);
}

bool AppendDataPerso(UDeclar& decl, TDataPerso& rec, bool fetesOpen, QString& error)
{
    TContactEnds ends = ContactEndsOf(decl);
    return AppendDataPerso(decl, rec, fetesOpen, error, ends);
}

bool AppendDataPerso(UDeclar& decl, TDataPerso& rec, bool fetesOpen, QString& error, TContactEnds& ends,
                     platform::TFileJournal* command)
{
    if (fetesOpen && rec.DateFete == 0) rec.DateFete = GetFeteNumDate(decl, rec.Prenom);
    const TContactSaveResult saved = SaveContact(decl, ends.Contacts, rec, ends, QByteArray(), command);
    if (saved.Ok()) return true;
    error = FailedFileLines(saved);
    return false;
}

TImportResult ImportRows(UDeclar& decl, const std::vector<TImportRow>& rows, bool fetesOpen, TListeNoms& list,
                         const std::function<void(int)>& onRow)
{
    TImportResult result;
    QStringList items;
    int done = 0;
    // The files' ends are taken once: nothing else appends to them while the
    // import runs, and a file size query per row would cost more than the row.
    TContactEnds ends = ContactEndsOf(decl);
    // One journal for the whole import: cut short, the import is undone
    // whole by the next start; the contacts are written without a sync each.
    platform::TFileJournal journal(decl.PersodatDir, QStringLiteral("l'importation de fiches"));
    for (const TImportRow& row : rows) {
        if (ends.Contacts >= UDeclar::MaxRecords) {
            result.LimitReached = true;
            break;
        }
        TDataPerso rec;
        QString error;
        if (GetData(decl, row, rec, ends.Contacts + 1)) {
            if (AppendDataPerso(decl, rec, fetesOpen, error, ends, &journal)) {
                items << MakeNameItem(rec.Nom, rec.Prenom, rec.Tel1, rec.Mobile, rec.NumFiche);
                ++result.Imported;
            } else {
                if (result.Failed++ == 0) result.FirstError = error;
            }
        }
        if (onRow) onRow(++done);
    }
    // What was written goes to the disk once, at the end of the import.
    for (TTypedFile* file :
         {static_cast<TTypedFile*>(&decl.BirthDayFile), static_cast<TTypedFile*>(&decl.PersoFile)}) {
        if (result.Imported > 0 && !file->Sync() && result.SyncFailed.isEmpty())
            result.SyncFailed = FailedFileLines(file->Failure());
    }
    journal.Finish();
    // One sort for the whole import rather than one insertion per contact.
    if (!items.isEmpty()) list.Assign(list.Items() + items);
    return result;
}
