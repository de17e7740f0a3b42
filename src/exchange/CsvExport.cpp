#include "exchange/CsvExport.h"

#include "exchange/CsvColumns.h"
#include "shared/Cp1252.h"
#include "shared/RecordScan.h"
#include "shared/SaveFile.h"
#include "shared/UDeclar.h"
#include "shared/UtilDate.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QLatin1String kLineEnd("\r\n");

// The columns of export field Field: one, two for the office phone.
int FirstColumn(int field)
{
    return field <= ExportFieldTelPro ? field : field + 1;
}
int LastColumn(int field)
{
    return field == ExportFieldTelPro ? ccPoste : FirstColumn(field);
}

void AppendTwoDigits(QString& out, quint16 value)
{
    out += QLatin1Char(char('0' + value / 10 % 10));
    out += QLatin1Char(char('0' + value % 10));
}

void AppendDate(QString& out, NumDate code, quint16 annee, QChar separator)
{
    quint16 day = 0;
    quint16 month = 0;
    if (!NumDateToDayMonth(code, day, month) || day == 0) return;
    AppendTwoDigits(out, day);
    out += separator;
    AppendTwoDigits(out, month);
    if (annee != 0) {
        out += separator;
        out += QString::number(annee);
    }
}

void AppendValue(QString& out, const QString& value)
{
    const bool plain = !value.contains(QLatin1Char(';')) && !value.startsWith(QLatin1Char('"')) &&
                       std::none_of(value.begin(), value.end(),
                                    [](QChar ch) { return ch.category() == QChar::Other_Control; });
    if (plain) {
        out += value; // nearly every value: no copy
        return;
    }
    QString text = CleanCsvValue(value);
    text.replace(QLatin1Char(';'), QLatin1Char(','));
    if (text.startsWith(QLatin1Char('"'))) {
        text.replace(QLatin1String("\""), QLatin1String("\"\""));
        text = QLatin1Char('"') + text + QLatin1Char('"');
    }
    out += text;
}

void AppendColumn(QString& out, const TDataPerso& rec, int column, QChar dateSeparator)
{
    switch (column) {
    case ccDateAniv:
        AppendDate(out, rec.DateAniv, rec.Annee, dateSeparator);
        break;
    case ccDateFete:
        AppendDate(out, rec.DateFete, 0, dateSeparator);
        break;
    case ccDateAutre:
        AppendDate(out, rec.DateAutre, 0, dateSeparator);
        break;
    default:
        AppendValue(out, *CsvTextField(rec, column));
    }
}

// Every ticked column's text (from Column), each followed by ";", the
// last ";" removed.
template <class Append> void AppendTicked(QString& out, const TExportTicks& ticks, Append append)
{
    const qsizetype start = out.size();
    for (int field = 0; field < ExportFieldCount; ++field) {
        if (!ticks[static_cast<std::size_t>(field)]) continue;
        for (int column = FirstColumn(field); column <= LastColumn(field); ++column) {
            append(column);
            out += QLatin1Char(';');
        }
    }
    if (out.size() > start) out.chop(1);
}

void AppendLine(QString& out, const TDataPerso& rec, const TExportTicks& ticks, QChar dateSeparator)
{
    AppendTicked(out, ticks, [&](int column) { AppendColumn(out, rec, column, dateSeparator); });
}

} // namespace

QStringList ExportFieldNames()
{
    QStringList names;
    for (int field = 0; field < ExportFieldCount; ++field)
        names << CsvColumnName(FirstColumn(field));
    return names;
}

TExportTicks DefaultExportTicks()
{
    TExportTicks ticks{};
    for (int field = 0; field < ExportFieldCount; ++field)
        ticks[static_cast<std::size_t>(field)] = field < 14;
    return ticks;
}

QString DefaultExportFileName()
{
    return QStringLiteral("Carnet adresses kestrova.csv");
}

QChar ExportDateSeparator(QChar userSeparator)
{
    return userSeparator == QLatin1Char(';') ? QLatin1Char('/') : userSeparator;
}

QString DateToSDate(NumDate code, quint16 annee, QChar separator)
{
    QString out;
    AppendDate(out, code, annee, separator);
    return out;
}

QString ExportValue(const QString& value)
{
    QString out;
    AppendValue(out, value);
    return out;
}

QString ExportHeader(const TExportTicks& ticks)
{
    QString out;
    AppendTicked(out, ticks, [&](int column) { out += CsvColumnName(column); });
    return out;
}

QString ExportLine(const TDataPerso& rec, const TExportTicks& ticks, QChar dateSeparator)
{
    QString out;
    AppendLine(out, rec, ticks, ExportDateSeparator(dateSeparator));
    return out;
}

bool IsExported(const TDataPerso& rec, bool privateAccess)
{
    return rec.NumFiche >= 0 && (privateAccess || !rec.Prive);
}

bool BuildExportFile(UDeclar& decl, const TExportTicks& ticks, QByteArray& bytes, QString& error)
{
    const QChar separator = ExportDateSeparator(decl.UserFormatSettings.DateSeparator);
    QString text = ExportHeader(ticks) + kLineEnd;
    text.reserve(text.size() + decl.PersoFile.Count() * 160);
    const bool read = ScanRecords(decl.PersoFile, 0, [&](qint64, const TDataPerso& rec) {
        if (IsExported(rec, decl.PrivateAccess)) {
            AppendLine(text, rec, ticks, separator);
            text += kLineEnd;
        }
        return true;
    });
    if (!read) {
        error = decl.PersoFile.IsOpen() ? decl.PersoFile.ErrorString()
                                        : QStringLiteral("Le fichier des contacts n'est pas ouvert.");
        return false;
    }
    bytes = cp1252::Encode(text);
    return true;
}

bool WriteExportFile(UDeclar& decl, const QString& fileName, const TExportTicks& ticks, QString& error)
{
    QByteArray bytes;
    if (!BuildExportFile(decl, ticks, bytes, error)) return false;
    return SaveWholeFile(fileName, bytes, &error);
}

bool ExistFileCsv(const QString& fileName)
{
    const QFileInfo info(fileName);
    return info.suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0 && info.dir().exists();
}

QString GetNonExistFileName(const QString& folder, const QString& name)
{
    if (!QFileInfo::exists(folder + name)) return name;
    const QString stem = name.left(name.size() - 4);
    for (int n = 1;; ++n) {
        const QString candidate = stem + QString::number(n) + QStringLiteral(".csv");
        if (!QFileInfo::exists(folder + candidate)) return candidate;
    }
}
