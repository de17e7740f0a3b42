/*
 * Reads a delimited text file for the import. GetFileSignature sorts the file by its first bytes,
 * and ConvertToAnsi turns the bytes it accepts into text limited to what Windows-1252 can hold.
 * DetectFileFormat guesses the separator, quote and column count from the first record of that
 * text. SplitCsvRecords, SplitHeader and GetFieldName then read the values. All the splitting and
 * guessing goes through TRecordReader, which keeps a reference to the text and a moving position;
 * each function builds its own reader, so the functions share no state.
 */
#include "exchange/CsvFormat.h"

#include "shared/ByteCodec.h"
#include "shared/Cp1252.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>

namespace {

bool IsQuote(QChar ch)
{
    return ch == QLatin1Char('"') || ch == QLatin1Char('\'');
}

bool IsLineEnd(QChar ch)
{
    return ch == QLatin1Char('\r') || ch == QLatin1Char('\n');
}

bool IsValidUtf8(const QByteArray& bytes)
{
    // Stateless: the whole buffer is judged at once, so a sequence cut off at the end counts as an
    // error rather than waiting for more bytes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

bool HasHighBytes(const QByteArray& bytes)
{
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

} // namespace

// ---- TRecordReader ----------------------------------------------------------------------

TRecordReader::TRecordReader(const QString& text, const TCsvFormat& format)
    : m_text(text), m_sep(format.Separator), m_quote(format.QuoteChar()), m_quoted(format.Quoted),
      m_fieldCount(std::max(format.FieldCount, 1)), m_oneColumn(format.FieldCount == 1),
      m_lastQuote(text.lastIndexOf(m_quote))
{
}

TCsvRecord TRecordReader::Next()
{
    TCsvRecord record;
    record.Values.reserve(m_fieldCount);
    record.OneColumn = m_oneColumn;
    const qsizetype start = m_pos;
    m_firstBoundary = 0;
    for (;;) {
        record.Values << NextValue();
        if (!AtEnd() && IsSeparator(m_text[m_pos])) {
            // 1-based and relative to the record: for "ab;cd" read from position 0, the separator
            // at index 2 gives 3. Only the record's first separator is kept.
            if (m_firstBoundary == 0) m_firstBoundary = m_pos - start + 1;
            ++m_pos;
            continue;
        }
        // Taken before the line end is skipped, so FirstRecordText can cut the text without the CR
        // or LF.
        m_recordEnd = m_pos;
        SkipLineEnd();
        // A character that is neither data, separator nor line end must not
        // hold the reader in place: the file would never end.
        if (m_pos == start && !AtEnd()) ++m_pos;
        return record;
    }
}

bool TRecordReader::IsSeparator(QChar ch) const
{
    // No separator set (a null character) is never one: a NUL byte is data.
    return !m_sep.isNull() && ch == m_sep;
}

QString TRecordReader::NextValue()
{
    const qsizetype start = m_pos;
    // A quote at or after the text's last quote cannot be closed, so the search for a closing
    // quote is not even tried.
    if (!AtEnd() && m_text[m_pos] == m_quote && m_pos < m_lastQuote) {
        QString value;
        if (ReadEnclosed(value)) return value;
        m_pos = start; // never closed: the quote is a plain character
    }
    while (!AtEnd() && !IsSeparator(m_text[m_pos]) && !IsLineEnd(m_text[m_pos]))
        ++m_pos;
    // The values of a file share a few blocks rather than each having its own.
    QString value =
        m_pos > start ? m_texts.Copy(m_text.constData() + start, m_pos - start) : m_text.mid(start, 0);
    // Only unenclosed values are trimmed and stripped; a value read by ReadEnclosed is returned as
    // it stands.
    if (m_quoted) {
        value = value.trimmed();
        StripQuotes(value);
    }
    return value;
}

bool TRecordReader::ReadEnclosed(QString& value)
{
    qsizetype i = m_pos + 1;
    const qsizetype n = m_text.size();
    // For "a""b"x; the loop adds a, then one quote for the doubled pair, then b, and stops after
    // the closing quote at index 5. The scan below adds x and leaves the position on the ";".
    for (;;) {
        const qsizetype close = m_text.indexOf(m_quote, i);
        if (close < 0) return false;
        value += QStringView(m_text).mid(i, close - i);
        if (close + 1 < n && m_text[close + 1] == m_quote) {
            value += m_quote;
            i = close + 2;
            continue;
        }
        i = close + 1;
        break;
    }
    const qsizetype rest = i;
    while (i < n && !IsSeparator(m_text[i]) && !IsLineEnd(m_text[i]))
        ++i;
    value += QStringView(m_text).mid(rest, i - rest);
    m_pos = i;
    return true;
}

void TRecordReader::SkipLineEnd()
{
    // Only one line end is skipped, so a blank line that follows reads as a record of one empty
    // value.
    if (AtEnd()) return;
    if (m_text[m_pos] == QLatin1Char('\r')) {
        ++m_pos;
        if (!AtEnd() && m_text[m_pos] == QLatin1Char('\n')) ++m_pos;
    } else if (m_text[m_pos] == QLatin1Char('\n')) {
        ++m_pos;
    }
}

int GetFileSignature(const QByteArray& head)
{
    // Bytes past the end of Head read as 0, so a head of only FF FE already gives fkUtf16LE.
    const auto b = [&](int i) { return i < head.size() ? static_cast<unsigned char>(head[i]) : 0u; };
    if (b(0) == 0xEF && b(1) == 0xBB && b(2) == 0xBF) return fkUtf8;
    // Beyond the byte-order mark, a zero byte is required where the first character's high byte
    // stands.
    if (b(0) == 0xFF && b(1) == 0xFE && b(3) == 0x00) return fkUtf16LE;
    if (b(0) == 0xFE && b(1) == 0xFF && b(2) == 0x00) return fkUtf16BE;
    if (b(0) == 0x7B && b(1) == 0x5C && b(2) == 0x72 && b(3) == 0x74) return fkRtf;
    if (b(0) == 0xD0 && b(1) == 0xCF && b(2) == 0x11 && b(3) == 0xE0) return fkOffice;
    return fkText;
}

int GetFileSignature(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    // A file shorter than four bytes gives a shorter head, which the overload above pads with
    // zeros.
    return GetFileSignature(file.read(4));
}

QString ConvertToAnsi(const QByteArray& bytes, int kind)
{
    QString text;
    if (kind == fkUtf8) {
        // Drops the three bytes of the byte-order mark.
        text = QString::fromUtf8(bytes.mid(3));
    } else if (kind == fkText && HasHighBytes(bytes) && IsValidUtf8(bytes)) {
        text = QString::fromUtf8(bytes);
    } else {
        // Plain ASCII, invalid UTF-8 and every other kind are all decoded as Windows-1252.
        return cp1252::Decode(bytes);
    }
    // The round trip through Windows-1252 happens only when some character has no place in it;
    // text that fits is kept unchanged.
    if (!cp1252::IsRepresentable(text)) text = cp1252::Decode(cp1252::Encode(text));
    return text;
}

QString UnsupportedEncodingMessage()
{
    return QStringLiteral("Seuls les codages ANSI et UTF-8 sont pris en charge.\r\r"
                          "Ouvrez votre fichier avec le Bloc-Notes Windows\r"
                          "et enregistrez-le au format ANSI ou UTF-8.");
}

QString FirstLine(const QString& text)
{
    qsizetype end = 0;
    while (end < text.size() && !IsLineEnd(text[end]))
        ++end;
    // The whole text when it holds no CR or LF.
    return text.left(end);
}

bool DetectQuotedSeparator(const QString& line, QChar& sep, QChar& quote)
{
    sep = QChar();
    quote = QChar();
    if (line.isEmpty() || !IsQuote(line[0])) return false;
    const QChar q = line[0];
    // The first value's closing quote; a line where it never closes is not quoted.
    const qsizetype p = line.indexOf(q, 1);
    if (p < 0) return false;
    for (const QChar candidate : {QChar(u','), QChar(u';'), QChar(u'\t')}) {
        // For "Nom";"Prénom" the closing quote is at 4, ";" at 5 and a quote at 6, so Sep is ";".
        if (p + 2 < line.size() && line[p + 1] == candidate && line[p + 2] == q) {
            sep = candidate;
            quote = q;
            return true;
        }
    }
    return false;
}

QChar DetectSeparator(const QString& line)
{
    QChar sep;
    QChar quote;
    if (DetectQuotedSeparator(line, sep, quote)) return sep;
    const qsizetype commas = line.count(QLatin1Char(','));
    const qsizetype semicolons = line.count(QLatin1Char(';'));
    // "a,b;c,d" has two commas and one semicolon, so the comma wins. Equal counts, including none
    // of either, leave the separator undecided.
    if (commas > semicolons) return QLatin1Char(',');
    if (semicolons > commas) return QLatin1Char(';');
    return QChar();
}

namespace {

// One of the separators the wizard offers.
bool HoldsKnownSeparator(const QString& text)
{
    return text.contains(QLatin1Char(',')) || text.contains(QLatin1Char(';')) ||
           text.contains(QLatin1Char('\t'));
}

// The number of values the reader finds in the first record of Text: the
// columns are counted as they will be read.
int FirstRecordValues(const QString& text, const TCsvFormat& format)
{
    TRecordReader reader(text, format);
    return reader.AtEnd() ? 0 : static_cast<int>(reader.Next().Values.size());
}

} // namespace

TCsvFormat DetectCsvFormat(const QString& firstLine)
{
    TCsvFormat format;
    format.Quoted = DetectQuotedSeparator(firstLine, format.Separator, format.Quote);
    if (!format.Quoted) format.Separator = DetectSeparator(firstLine);
    if (format.Separator.isNull()) {
        // A file of one column (a name a line); a line that holds separators
        // the guess could not choose between is left to the user.
        if (!firstLine.isEmpty() && !HoldsKnownSeparator(firstLine)) format.FieldCount = 1;
        return format;
    }
    // The count comes from reading the line, so a separator inside a quoted value adds no column.
    format.FieldCount = FirstRecordValues(firstLine, format);
    return format;
}

QString FirstRecordText(const QString& text, const TCsvFormat& format)
{
    TRecordReader reader(text, format);
    if (reader.AtEnd()) return QString();
    reader.Next();
    return text.left(reader.RecordEnd());
}

TCsvFormat DetectFileFormat(const QString& text)
{
    QString record = FirstLine(text);
    TCsvFormat format = DetectCsvFormat(record);
    // The first line's guess tells which quote encloses values and where
    // values begin; the record it reads may change the guess, so it is read
    // again under the new one, a few times at most.
    for (int pass = 0; pass < 3; ++pass) {
        const QString whole = FirstRecordText(text, format);
        // Stops as soon as a guess reads back the record it was made from.
        if (whole == record) break;
        record = whole;
        format = DetectCsvFormat(record);
    }
    // The count is taken over the whole text, so a quoted name that spans lines still counts as
    // one column. With no separator, the 1 or 0 set by DetectCsvFormat stays.
    if (!format.Separator.isNull()) format.FieldCount = FirstRecordValues(text, format);
    return format;
}

void StripQuotes(QString& text)
{
    // Each end is checked on its own and for either quote kind, so "abc' loses both of its ends.
    if (!text.isEmpty() && IsQuote(text.front())) text.remove(0, 1);
    if (!text.isEmpty() && IsQuote(text.back())) text.chop(1);
}

std::vector<TCsvRecord> SplitCsvRecords(const QString& text, const TCsvFormat& format)
{
    std::vector<TCsvRecord> records;
    TRecordReader reader(text, format);
    while (!reader.AtEnd())
        records.push_back(reader.Next());
    return records;
}

QStringList SplitHeader(const TCsvRecord& header, const TCsvFormat& format)
{
    if (format.FieldCount <= 0) return {};
    QStringList names = header.Values.mid(0, format.FieldCount);
    // With FieldCount 3 and the values "Nom", "Prénom", "", the names become "Nom" and "Prénom".
    // The empty last name is dropped only when every value of the header was taken.
    if (names.size() > 1 && names.size() == header.Values.size() && names.back().isEmpty())
        names.removeLast();
    return names;
}

QString GetFieldName(const TCsvRecord& record, int index)
{
    if (index < 0 || index >= record.Values.size()) return {};
    // A single value from a file of more than one column is a line without a boundary, and every
    // column of it reads as empty.
    if (record.Values.size() < 2 && !record.OneColumn) return {};
    return record.Values[index];
}

int GetRealyPos(const QString& line, const TCsvFormat& format)
{
    TRecordReader reader(line, format);
    reader.Next();
    // 0 also for an empty line, since the reader then finds no separator.
    return static_cast<int>(reader.FirstBoundary());
}

QString GetFieldName(const QString& line, int index, const TCsvFormat& format)
{
    TRecordReader reader(line, format);
    return GetFieldName(reader.Next(), index);
}
