#pragma once

#include "shared/ByteCodec.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

// Reading a delimited text file for the import: what kind of file it is, its
// text, the guess of its format from its first line, and its values.

// The kind of file its first four bytes tell.
enum TFileKind : int
{
    fkText = 0,    // plain text, Windows-1252 or UTF-8 without byte-order mark
    fkUtf8 = 1,    // UTF-8 with byte-order mark
    fkUtf16LE = 2, // UTF-16, with byte-order mark
    fkUtf16BE = 3,
    fkRtf = 4,    // "{\rt"
    fkOffice = 5, // a compound document of an office suite
};

// The kind of the file that begins with Head (missing bytes count as 0).
int GetFileSignature(const QByteArray& head);
// The kind of the file FileName; -1 when it cannot be opened.
int GetFileSignature(const QString& fileName);

// The file's text: after a UTF-8 byte-order mark, or without one when the
// bytes are valid UTF-8 holding at least one multi-byte sequence, read as
// UTF-8; otherwise as Windows-1252. Characters that Windows-1252 lacks
// become "?", as they would in the contact file.
QString ConvertToAnsi(const QByteArray& bytes, int kind);

// The message for the kinds the import does not read (2 to 5).
QString UnsupportedEncodingMessage();

// The format of the file being imported. Separator and Quote are null while
// none is set; FieldCount 0.
struct TCsvFormat
{
    QChar Separator;
    int FieldCount = 0;
    bool Quoted = false;
    QChar Quote;

    // The character that encloses values: the one found, else the double quote.
    QChar QuoteChar() const { return Quote.isNull() ? QChar(u'"') : Quote; }
};

// The file's first line (up to its first CR or LF).
QString FirstLine(const QString& text);

// The line begins with a quote character (q), its first value is closed by q
// and followed by ",", ";" or tab (tried in that order) and q again: Sep and
// Quote take them. Otherwise both are null and the result false.
bool DetectQuotedSeparator(const QString& line, QChar& sep, QChar& quote);
// The quoted separator, else "," or ";" when the line holds only one of them,
// else the more frequent of the two; null when undecided. Never tab unquoted.
QChar DetectSeparator(const QString& line);
// Separator, field count and quoting guessed from the first line: the field
// count is the number of values the record reader finds in it. A line
// without any of the separators ",", ";" and tab is one field; a line whose
// separator could not be chosen sets nothing.
TCsvFormat DetectCsvFormat(const QString& firstLine);

// The text of the first record of Text under Format, read as every record
// is (a quoted value may hold line breaks), without its line end.
QString FirstRecordText(const QString& text, const TCsvFormat& format);
// The format of a whole file: DetectCsvFormat on its first record rather
// than its first line, so that a header whose quoted name holds a line
// break counts the columns after it.
TCsvFormat DetectFileFormat(const QString& text);

// One quote character (double or single, whichever) removed from each end.
void StripQuotes(QString& text);

// One record of the file: its values as they stand in the file.
struct TCsvRecord
{
    QStringList Values;
    // Read from a file of one column: a record without boundary is then
    // that column's value, not a line to leave empty.
    bool OneColumn = false;
};

// Reads the records of a text one after the other, under the rules of
// SplitCsvRecords. Each record moves the reader forward, so a loop on
// AtEnd() and Next() ends whatever the text holds.
class TRecordReader
{
public:
    // Text must outlive the reader.
    TRecordReader(const QString& text, const TCsvFormat& format);

    bool AtEnd() const { return m_pos >= m_text.size(); }
    TCsvRecord Next();

    // The 1-based position, in the record's text, of the first field
    // boundary of the record read last; 0 when it had none.
    qsizetype FirstBoundary() const { return m_firstBoundary; }
    // Where the record read last ends in the text, before its line end.
    qsizetype RecordEnd() const { return m_recordEnd; }

private:
    bool IsSeparator(QChar ch) const;
    QString NextValue();
    // From the opening quote to the closing one; what follows the closing
    // quote up to the next separator is kept too. False when it never closes.
    bool ReadEnclosed(QString& value);
    void SkipLineEnd();

    const QString& m_text;
    QChar m_sep;
    QChar m_quote;
    bool m_quoted;
    int m_fieldCount;
    bool m_oneColumn;
    qsizetype m_lastQuote;
    qsizetype m_pos = 0;
    qsizetype m_firstBoundary = 0;
    qsizetype m_recordEnd = 0;
    TTextBlocks m_texts;
};

// The records of Text under Format: records end at CR LF, LF or a lone CR;
// a value that begins with the quote character runs to its closing quote,
// two quote characters inside it being one, and separators and line breaks
// inside it are data. A quote that never closes is taken as a plain
// character. With Quoted, the value that was not enclosed loses its blanks
// and its quotes (StripQuotes). Without a separator every line is one value.
std::vector<TCsvRecord> SplitCsvRecords(const QString& text, const TCsvFormat& format);

// The column names from the header record: at most FieldCount of them, an
// empty name after a final separator left out; none when FieldCount is 0.
QStringList SplitHeader(const TCsvRecord& header, const TCsvFormat& format);

// Column Index (0-based) of a record: empty beyond its last column, and for
// every column of a record that has no field boundary, unless the file has
// one column (then the record is its value).
QString GetFieldName(const TCsvRecord& record, int index);

// The record Line is the first of, and the 1-based position of its first
// field boundary (0 when it has none): the helpers of the wizard's line view.
int GetRealyPos(const QString& line, const TCsvFormat& format);
QString GetFieldName(const QString& line, int index, const TCsvFormat& format);
