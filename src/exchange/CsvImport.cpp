#include "exchange/CsvImport.h"

#include "exchange/CsvColumns.h"
#include "shared/DateIndexEntries.h"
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

QString UpperText(const QString& text)
{
    QString upper = text;
    for (QChar& ch : upper)
        ch = UpperChar(ch);
    return upper;
}

void CutTexts(TDataPerso& rec)
{
    for (int column = 0; column < CsvColumnCount; ++column) {
        if (QString* field = CsvTextField(rec, column)) field->truncate(CsvTextCapacity(column));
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
    file.Format = DetectCsvFormat(FirstLine(file.Text));
    return TLoadResult::Loaded;
}

QString PreviewSeparatorLine()
{
    return QStringLiteral("              --------------");
}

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
        line(QLatin1String("  "), match.ColumnName, QLatin1String(" -> "), CsvColumnName(match.Target));
    if (records.size() < 2) return preview;
    line(PreviewSeparatorLine());
    line(QLatin1Char(' '));
    line(QStringLiteral("  Aperçu de la valeur du champ importé"));
    line(QLatin1Char(' '));

    QSet<QString> bookKeys;
    QSet<QString> fileKeys;
    if (options & ioExist) bookKeys = BookKeys(decl);
    for (std::size_t r = 1; r < records.size(); ++r) {
        // The row's lines go in at once and come out again when it is refused.
        const qsizetype rowStart = text.size();
        TImportRow row;
        QString nom;
        QString prenom;
        bool refused = false;
        for (const TFieldMatch& match : matches) {
            const QString value = CleanCsvValue(GetFieldName(records[r], match.Column));
            const QString trimmed = value.trimmed();
            if (match.Target == ccNom) nom = trimmed;
            if (match.Target == ccPrenom) prenom = trimmed;
            if ((options & OptionOf(match.Target)) && trimmed.isEmpty()) {
                refused = true;
                break;
            }
            line(QLatin1String("  "), CsvColumnName(match.Target), QLatin1String(": "), value);
            row.Values.emplace_back(match.Target, value);
        }
        if (!refused && nom.isEmpty() && prenom.isEmpty()) refused = true;
        if (!refused && (options & ioExist)) {
            const QString key = FicheKey(nom, prenom);
            refused = bookKeys.contains(key) || fileKeys.contains(key);
            fileKeys.insert(key);
        }
        if (refused) {
            text.truncate(rowStart);
        } else {
            line(PreviewSeparatorLine());
            preview.Rows.push_back(std::move(row));
        }
        if (onRow) onRow();
    }
    return preview;
}

bool GetData(UDeclar& decl, const TImportRow& row, TDataPerso& rec)
{
    if (row.Values.empty()) return false;
    InitPersoRecord(decl, rec);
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
            if (QString* field = CsvTextField(rec, target)) *field = value.left(CsvTextCapacity(target));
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
    const qint32 index = static_cast<qint32>(decl.PersoFile.Count());
    rec.NumFiche = index + 1;
    rec.NumRecAniv = -1;
    rec.NumRecFete = -1;
    rec.NumRecAutre = -1;
    if (fetesOpen && rec.DateFete == 0) rec.DateFete = GetFeteNumDate(decl, rec.Prenom);

    // The entries go one after the other at the end of the date index.
    const qint32 indexCount = static_cast<qint32>(decl.BirthDayFile.Count());
    struct TSlot
    {
        NumDate Date;
        qint32& Index;
        quint8 Lead;
    };
    const TSlot slots[] = {
        {rec.DateAniv, rec.NumRecAniv, rec.AlarmeAniv},
        {rec.DateFete, rec.NumRecFete, rec.AlarmeFete},
        {rec.DateAutre, rec.NumRecAutre, rec.AlarmeAutre},
    };
    qint32 next = indexCount;
    for (const TSlot& slot : slots) {
        if (slot.Date != 0) slot.Index = next++;
    }
    // What a failed contact leaves: the entries it wrote belong to no contact.
    std::vector<int> written;
    const auto fail = [&](const QString& fileName) {
        for (const int kind : written)
            (void)BlankDataBirthday(decl, slots[kind].Index, kind);
        error = fileName;
        return false;
    };
    for (int kind = 0; kind < 3; ++kind) {
        if (slots[kind].Index < 0) continue;
        if (!SaveDataBirthday(decl, slots[kind].Index, rec.NumFiche, slots[kind].Lead, kind, slots[kind].Date,
                              rec.Description))
            return fail(decl.BirthDayFile.FileName());
        written.push_back(kind);
    }
    if (!WritePersoRecord(decl, index, rec)) return fail(decl.PersoFile.FileName());
    return true;
}

TImportResult ImportRows(UDeclar& decl, const std::vector<TImportRow>& rows, bool fetesOpen, TListeNoms& list,
                         const std::function<void(int)>& onRow)
{
    TImportResult result;
    QStringList items;
    int done = 0;
    for (const TImportRow& row : rows) {
        if (decl.PersoFile.Count() >= UDeclar::MaxRecords) {
            result.LimitReached = true;
            break;
        }
        TDataPerso rec;
        QString error;
        if (GetData(decl, row, rec)) {
            if (AppendDataPerso(decl, rec, fetesOpen, error)) {
                items << MakeNameItem(rec.Nom, rec.Prenom, rec.Tel1, rec.Mobile, rec.NumFiche);
                ++result.Imported;
            } else {
                if (result.Failed++ == 0) result.FirstError = error;
            }
        }
        if (onRow) onRow(++done);
    }
    // One sort for the whole import rather than one insertion per contact.
    if (!items.isEmpty()) list.Assign(list.Items() + items);
    return result;
}
