#include "exchange/CsvExport.h"

#include "exchange/CsvColumns.h"
#include "platform/FileWrite.h"
#include "shared/ByteCodec.h"
#include "shared/Cp1252.h"
#include "shared/RecordLayouts.h"
#include "shared/UDeclar.h"
#include "shared/UtilDate.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace {

constexpr char kLineEnd[] = "\r\n";

// The columns of export field Field: one, two for the office phone.
int FirstColumn(int field)
{
    return field <= ExportFieldTelPro ? field : field + 1;
}
int LastColumn(int field)
{
    return field == ExportFieldTelPro ? ccPoste : FirstColumn(field);
}

// The most bytes one contact's line takes: every text doubled by quoting,
// the dates, the separators and the line's end.
constexpr qsizetype kMaxLineBytes = 2 * TDataPerso::Size + 64;

// The writers below put their bytes at Out and move it on; the caller has
// made room for a whole line.
void PutTwoDigits(char*& out, quint16 value)
{
    *out++ = char('0' + value / 10 % 10);
    *out++ = char('0' + value % 10);
}

void PutDate(char*& out, NumDate code, quint16 annee, char separator)
{
    quint16 day = 0;
    quint16 month = 0;
    if (!NumDateToDayMonth(code, day, month) || day == 0) return;
    PutTwoDigits(out, day);
    *out++ = separator;
    PutTwoDigits(out, month);
    if (annee != 0) {
        *out++ = separator;
        char digits[5];
        int n = 0;
        for (quint16 rest = annee; rest != 0; rest /= 10)
            digits[n++] = char('0' + rest % 10);
        while (n > 0)
            *out++ = digits[--n];
    }
}

// The Windows-1252 bytes that CleanCsvValue cleans (the C0 controls), and ";".
enum : unsigned char
{
    kPlainByte,
    kControlByte,
    kSemicolon
};
constexpr std::array<unsigned char, 256> kByteKinds = [] {
    std::array<unsigned char, 256> kinds{};
    for (int b = 0; b < 0x20; ++b)
        kinds[std::size_t(b)] = kControlByte;
    kinds[';'] = kSemicolon;
    return kinds;
}();
inline unsigned char KindOf(char ch)
{
    return kByteKinds[static_cast<unsigned char>(ch)];
}

// A stored text as the file holds it: on one line (as CleanCsvValue), ";"
// written ","; a text that begins with a double quote is enclosed in double
// quotes with its own doubled, so that it reads back as stored.
void PutValue(char*& out, QByteArrayView value)
{
    char* const start = out;
    bool plain = true;
    for (const char ch : value) {
        if (KindOf(ch) != kPlainByte) {
            plain = false;
            break;
        }
    }
    if (plain && !value.startsWith('"')) {
        out = std::copy(value.begin(), value.end(), out); // nearly every value
        return;
    }
    bool inBreak = false;
    for (const char ch : value) {
        if (ch == '\t' || ch == '\r' || ch == '\n') {
            if (!inBreak) *out++ = ' ';
            inBreak = true;
            continue;
        }
        if (KindOf(ch) == kControlByte) continue;
        inBreak = false;
        *out++ = ch == ';' ? ',' : ch;
    }
    if (out == start || *start != '"') return;
    // Enclosed: the text moves one place on, each quote doubled, from the end.
    const qsizetype quotes = std::count(start, out, '"');
    char* from = out;
    out += quotes + 2;
    char* to = out;
    *--to = '"';
    while (from != start) {
        *--to = *--from;
        if (*from == '"') *--to = '"';
    }
    *--to = '"';
}

// Where each text column lies in a contact's bytes, looked up once per file:
// the file is written from the stored Windows-1252 bytes as they are, without
// decoding the records.
using TTextLayouts = std::array<TTextField, ccDateAniv>;
TTextLayouts TextLayouts()
{
    TTextLayouts layouts{};
    for (int column = 0; column < ccDateAniv; ++column)
        layouts[std::size_t(column)] = CsvTextLayout(column);
    return layouts;
}

// The line of the contact whose bytes In reads: every ticked column followed
// by ";", the last ";" removed.
void PutLine(char*& out, const TByteReader& in, const TExportTicks& ticks, const TTextLayouts& layouts,
             char dateSeparator)
{
    char* const start = out;
    for (int field = 0; field < ExportFieldCount; ++field) {
        if (!ticks[static_cast<std::size_t>(field)]) continue;
        for (int column = FirstColumn(field); column <= LastColumn(field); ++column) {
            switch (column) {
            case ccDateAniv:
                PutDate(out, in.Read(TPersoLayout::DateAniv), in.Read(TPersoLayout::Annee), dateSeparator);
                break;
            case ccDateFete:
                PutDate(out, in.Read(TPersoLayout::DateFete), 0, dateSeparator);
                break;
            case ccDateAutre:
                PutDate(out, in.Read(TPersoLayout::DateAutre), 0, dateSeparator);
                break;
            default:
                PutValue(out, in.View(layouts[std::size_t(column)]));
            }
            *out++ = ';';
        }
    }
    if (out != start) --out;
}

// Removed and discarded contacts never; private ones only while unlocked.
bool IsExported(const TByteReader& in, bool privateAccess)
{
    return in.Read(TPersoLayout::NumFiche) >= 0 && (privateAccess || !in.Read(TPersoLayout::Prive));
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
    char text[16];
    char* end = text;
    PutDate(end, code, annee, '/'); // digits and "/" only
    return QString::fromLatin1(text, end - text).replace(QLatin1Char('/'), separator);
}

QString ExportHeader(const TExportTicks& ticks)
{
    QStringList names;
    for (int field = 0; field < ExportFieldCount; ++field) {
        if (!ticks[static_cast<std::size_t>(field)]) continue;
        for (int column = FirstColumn(field); column <= LastColumn(field); ++column)
            names << CsvColumnName(column);
    }
    return names.join(QLatin1Char(';'));
}

bool BuildExportFile(UDeclar& decl, const TExportTicks& ticks, QByteArray& bytes, QString& error)
{
    if (!decl.PersoFile.IsOpen()) {
        error = QStringLiteral("Le fichier des contacts n'est pas ouvert.");
        return false;
    }
    const QByteArray separator =
        cp1252::Encode(QString(ExportDateSeparator(decl.UserFormatSettings.DateSeparator)));
    QByteArray out = cp1252::Encode(ExportHeader(ticks)) + kLineEnd;
    qsizetype size = out.size();
    out.resize(size + decl.PersoFile.Count() * 200 + kMaxLineBytes);
    const TTextLayouts layouts = TextLayouts();
    TBlockReader blocks(decl.PersoFile, 0, decl.PersoFile.Count());
    while (blocks.Next()) {
        for (qint64 i = 0; i < blocks.Count(); ++i) {
            const TByteReader in(blocks.Record(i));
            if (!IsExported(in, decl.PrivateAccess)) continue;
            if (out.size() - size < kMaxLineBytes) out.resize(2 * out.size());
            char* end = out.data() + size;
            PutLine(end, in, ticks, layouts, separator.at(0));
            *end++ = '\r';
            *end++ = '\n';
            size = end - out.data();
        }
    }
    out.resize(size);
    if (blocks.Failed()) {
        error = decl.PersoFile.ErrorString();
        return false;
    }
    bytes = std::move(out);
    return true;
}

bool WriteExportFile(UDeclar& decl, const QString& fileName, const TExportTicks& ticks, QString& error)
{
    QByteArray bytes;
    if (!BuildExportFile(decl, ticks, bytes, error)) return false;
    const platform::TWriteResult saved = platform::SaveWholeFile(fileName, bytes);
    if (!saved.Ok()) error = FailedFileLines(saved);
    return saved.Ok();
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
