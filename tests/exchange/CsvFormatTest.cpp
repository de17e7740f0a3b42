/*
 * Covers the CSV format layer, with a table of cases for each function. GetFileSignature
 * recognises a file kind from its leading bytes. Separator, quote and column count are detected
 * from one line or from a whole text. TRecordReader and SplitCsvRecords split text into records,
 * and GetFieldName, GetRealyPos, StripQuotes and SplitHeader read values from a line or record.
 * LoadCsvFile checks the kind and decodes the file as UTF-8 or Windows-1252. The Format helper
 * builds a TCsvFormat for each case, and disk cases write hex bytes into the temporary directory
 * of a TTestEnv.
 */
#include "exchange/CsvFormat.h"
#include "TestEnv.h"
#include "exchange/CsvImport.h"
#include "shared/Cp1252.h"

#include <gtest/gtest.h>

namespace {

// A zero separator or quote leaves that member as TCsvFormat sets it by default, while FieldCount
// and Quoted are always set; for example, Format(';') gives separator ';', zero fields and no
// quoting.
TCsvFormat Format(char sep, int fieldCount = 0, bool quoted = false, char quote = 0)
{
    TCsvFormat f;
    if (sep) f.Separator = QLatin1Char(sep);
    f.FieldCount = fieldCount;
    f.Quoted = quoted;
    if (quote) f.Quote = QLatin1Char(quote);
    return f;
}

// Returns the record's values as a QStringList so they compare directly against a braced list in
// EXPECT_EQ.
QStringList Values(const TCsvRecord& record)
{
    return record.Values;
}

// ---- File kinds ----------------------------------------------------------------------

struct TSignatureCase
{
    // Leading bytes written as hex digits; Hex() turns them into bytes before GetFileSignature
    // sees them.
    const char* Hex;
    int Kind;
};

class SignatureTable : public ::testing::TestWithParam<TSignatureCase>
{
};

TEST_P(SignatureTable, Kind)
{
    // The hex text goes into the failure message so a failing row names its bytes.
    EXPECT_EQ(GetFileSignature(Hex(GetParam().Hex)), GetParam().Kind) << GetParam().Hex;
}

// A mark is enough on its own: "EFBBBF" and "FFFE" with nothing after are still recognised. Bytes
// that do not match a listed pattern fall back to fkText, as do the three-byte "7B5C72" and the
// empty input.
INSTANTIATE_TEST_SUITE_P(
    Cases, SignatureTable,
    ::testing::Values(TSignatureCase{"EFBBBF4E", fkUtf8}, TSignatureCase{"EFBBBF", fkUtf8},
                      TSignatureCase{"FFFE4E00", fkUtf16LE}, TSignatureCase{"FFFE", fkUtf16LE},
                      TSignatureCase{"FFFE4E4F", fkText}, TSignatureCase{"FEFF004E", fkUtf16BE},
                      TSignatureCase{"FEFF4E00", fkText}, TSignatureCase{"7B5C7274", fkRtf},
                      TSignatureCase{"7B5C72", fkText}, TSignatureCase{"D0CF11E0", fkOffice},
                      TSignatureCase{"4E6F6D3B", fkText}, TSignatureCase{"", fkText}));

TEST(Signature, AFileThatCannotBeOpened)
{
    TTestEnv env;
    // A path that cannot be opened gives -1, which is distinct from every fk kind.
    EXPECT_EQ(GetFileSignature(env.TempDir() + QStringLiteral("absent.csv")), -1);
    const QString path = env.TempDir() + QStringLiteral("a.csv");
    ASSERT_TRUE(WriteFileBytes(path, Hex("FFFE4E00")));
    EXPECT_EQ(GetFileSignature(path), fkUtf16LE);
}

// ---- Detection -----------------------------------------------------------------------

struct TDetectCase
{
    // UTF-8, so accented header names reach DetectCsvFormat through QString::fromUtf8.
    const char* Line; // UTF-8
    char Sep;
    int FieldCount;
    bool Quoted;
    char Quote;
};

class DetectTable : public ::testing::TestWithParam<TDetectCase>
{
};

TEST_P(DetectTable, Format)
{
    const TDetectCase& c = GetParam();
    const TCsvFormat f = DetectCsvFormat(QString::fromUtf8(c.Line));
    // A zero Sep in the case stands for a null QChar, meaning no separator was detected.
    EXPECT_EQ(f.Separator, c.Sep ? QChar(QLatin1Char(c.Sep)) : QChar()) << c.Line;
    EXPECT_EQ(f.FieldCount, c.FieldCount) << c.Line;
    EXPECT_EQ(f.Quoted, c.Quoted) << c.Line;
    EXPECT_EQ(f.Quote, c.Quote ? QChar(QLatin1Char(c.Quote)) : QChar()) << c.Line;
}

// A line with one comma and one semicolon, or an unquoted line split by tabs, gets no separator
// and a count of 0. A line with no known separator is one column, and an empty line gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, DetectTable,
    ::testing::Values(
        TDetectCase{"\"Nom\";\"Prénom\";\"Ville\"", ';', 3, true, '"'},
        TDetectCase{"Nom,Prénom,Ville", ',', 3, false, 0}, TDetectCase{"Nom;Prénom;Ville", ';', 3, false, 0},
        // two commas and three semicolons: every semicolon counts
        TDetectCase{"a,b,c;d;e;f", ';', 4, false, 0}, TDetectCase{"a,b,c,d;e;f", ',', 4, false, 0},
        TDetectCase{"Nom,Prénom;Ville", 0, 0, false, 0}, TDetectCase{"Nom\tPrénom\tVille", 0, 0, false, 0},
        TDetectCase{"\"Nom\"\t\"Prénom\"\t\"Ville\"", '\t', 3, true, '"'},
        TDetectCase{"'Nom','Prénom'", ',', 2, true, '\''},
        // a separator inside quotes is no boundary
        TDetectCase{"\"Dupont, Jean\",\"Paris\"", ',', 2, true, '"'},
        // the first value never closes: not quoted
        TDetectCase{"\"Nom;Prénom;Ville", ';', 3, false, 0},
        // closed, but not followed by a separator and a quote:
        // not a quoted line, but its first value is enclosed
        TDetectCase{"\"Nom;Prénom\";Ville", ';', 2, false, 0},
        // the fields are counted as the reader reads them
        TDetectCase{"\"Nom, complet\",\"Prénom, usuel\",Ville,Tel", ',', 4, true, '"'},
        TDetectCase{"Nom,\"Adresse, ville\",Tel", ',', 3, false, 0},
        TDetectCase{"\"Nom \"\"dit\"\", X\",Prénom,Ville", ',', 3, false, 0},
        // one column: none of the known separators
        TDetectCase{"\"Nom\"", 0, 1, false, 0}, TDetectCase{"Nom", 0, 1, false, 0},
        TDetectCase{"Nom Prénom", 0, 1, false, 0}, TDetectCase{"", 0, 0, false, 0}));

// A file's format comes from its first record, read by the same quoting
// rules as the records that follow it.
TEST(DetectFileFormat, CountsTheColumnsOfTheFirstRecord)
{
    const struct
    {
        // Why labels the failure output. FirstRecord is the text that FirstRecordText should
        // return, including any line break held inside quotes.
        const char* Why;
        const char* Text; // UTF-8
        char Sep;
        int FieldCount;
        bool Quoted;
        const char* FirstRecord;
    } cases[] = {
        {"a header name holding a line break", "Nom,\"Pré\nnom\",Ville\nDupont,Jean,Paris\n", ',', 3, false,
         "Nom,\"Pré\nnom\",Ville"},
        {"the same in a quoted file, CR LF",
         "\"Nom\";\"Pré\r\nnom\";\"Ville\"\r\n\"Dupont\";\"Jean\";\"Paris\"\r\n", ';', 3, true,
         "\"Nom\";\"Pré\r\nnom\";\"Ville\""},
        {"the line break in the first name", "\"Pré\nnom\";\"Nom\";\"Ville\"\n", ';', 3, true,
         "\"Pré\nnom\";\"Nom\";\"Ville\""},
        {"a lone CR ends the record", "Nom;Prénom;Ville\rDupont;Jean;Paris", ';', 3, false,
         "Nom;Prénom;Ville"},
        {"a quote that never closes keeps the first line", "Nom,\"Pré\nnom,Ville\n", ',', 2, false,
         "Nom,\"Pré"},
        {"a stray quote closing lines later", "Nom,\"Prénom,Ville\nDupont,Jean,Paris\nMartin,Léa\",Lyon\n",
         ',', 3, false, "Nom,\"Prénom,Ville\nDupont,Jean,Paris\nMartin,Léa\",Lyon"},
        {"quoted names holding the separator", "\"Nom, complet\",\"Prénom, usuel\",Ville,Tel\nA,B,C,D\n", ',',
         4, true, "\"Nom, complet\",\"Prénom, usuel\",Ville,Tel"},
        {"one column", "Nom\nMartin\nDurand\n", 0, 1, false, "Nom"},
        {"one column of quoted names", "\"Nom\"\n\"Martin\"\n", 0, 1, false, "\"Nom\""},
        {"an empty file", "", 0, 0, false, ""},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.Text);
        const TCsvFormat f = DetectFileFormat(text);
        EXPECT_EQ(f.Separator, c.Sep ? QChar(QLatin1Char(c.Sep)) : QChar()) << c.Why;
        EXPECT_EQ(f.FieldCount, c.FieldCount) << c.Why;
        EXPECT_EQ(f.Quoted, c.Quoted) << c.Why;
        // FirstRecordText cuts at the boundary the detected format implies. A quoted "Pré\nnom"
        // stays whole, but with an unclosed quote only the text up to the first line break is
        // kept.
        EXPECT_EQ(FirstRecordText(text, f), QString::fromUtf8(c.FirstRecord)) << c.Why;
        // The records are split as they were counted.
        if (f.FieldCount > 0) {
            EXPECT_EQ(SplitCsvRecords(text, f).front().Values.size(), c.FieldCount) << c.Why;
        }
    }
}

TEST(DetectSeparator, TabIsFoundOnlyInAQuotedLine)
{
    // An unquoted tab line gives no separator, but the same separator between quoted values is
    // found.
    EXPECT_EQ(DetectSeparator(QStringLiteral("a\tb\tc")), QChar());
    EXPECT_EQ(DetectSeparator(QStringLiteral("\"a\"\t\"b\"")), QChar(u'\t'));
    QChar sep;
    QChar quote;
    // On a line without quotes, DetectQuotedSeparator returns false and leaves both outputs null.
    EXPECT_FALSE(DetectQuotedSeparator(QStringLiteral("a;b"), sep, quote));
    EXPECT_TRUE(sep.isNull());
    EXPECT_TRUE(quote.isNull());
}

// ---- Quotes --------------------------------------------------------------------------

TEST(StripQuotes, OneQuoteOfEitherKindAtEachEnd)
{
    const struct
    {
        const char* In;
        const char* Out;
    } cases[] = {
        {"\"abc\"", "abc"}, {"'abc'", "abc"}, {"\"abc'", "abc"}, {"\"abc", "abc"}, {"abc\"", "abc"},
        {"\"", ""},         {"\"\"", ""},     {"", ""},          {"\"\"\"", "\""}, {" \"a\" ", " \"a\" "}};
    // Each end loses at most one quote, and the two ends need not match: three quotes leave one. A
    // blank before or after the quote stops the stripping, so " \"a\" " comes back unchanged.
    for (const auto& c : cases) {
        QString text = QString::fromLatin1(c.In);
        StripQuotes(text);
        EXPECT_EQ(text, QString::fromLatin1(c.Out)) << c.In;
    }
}

// ---- Values ----------------------------------------------------------------------------

TEST(GetFieldName, ColumnsOfALine)
{
    const struct
    {
        // Index counts columns from zero.
        const char* Line;
        TCsvFormat Format;
        int Index;
        const char* Value;
    } cases[] = {
        {"\"Dupont\";\"Jean;Marie\";\"Paris\"", Format(';', 3, true, '"'), 1, "Jean;Marie"},
        {"\"Dupont\";\"Jean;Marie\";\"Paris\"", Format(';', 3, true, '"'), 2, "Paris"},
        // the last value holds the separator inside its quotes
        {"\"x\";\"y;z\"", Format(';', 2, true, '"'), 1, "y;z"},
        {"a;;c", Format(';'), 1, ""},
        {"a;;c", Format(';'), 2, "c"},
        {"a;;c", Format(';'), 3, ""},
        {" a ; b ", Format(';'), 1, " b "},
        // no boundary: every column is empty
        {"abc", Format(';'), 0, ""},
        {"abc", Format(';', 3), 0, ""},
        // unless the file has one column: each line is that one value
        {"abc", Format(';', 1), 0, "abc"},
        {"abc", Format(';', 1), 1, ""},
        {"Martin", Format(0, 1), 0, "Martin"},
        {"\"a;b\"", Format(';', 1, true, '"'), 0, "a;b"},
        // quoted values are read in a file detected as unquoted too
        {"Dupont,\"12, rue des Lilas\",Paris", Format(','), 1, "12, rue des Lilas"},
        {"Dupont,\"dit \"\"le Grand\"\"\"", Format(','), 1, "dit \"le Grand\""},
        // a quote inside a value is a plain character
        {"Dupont,5\" disque,x", Format(','), 1, "5\" disque"},
        // with quoted values, one not enclosed loses its blanks and quotes
        {"\"a\"; \"b\" ", Format(';', 2, true, '"'), 1, "b"},
    };
    // The line and the index go into the message so a failing row can be found.
    for (const auto& c : cases)
        EXPECT_EQ(GetFieldName(QString::fromLatin1(c.Line), c.Index, c.Format), QString::fromLatin1(c.Value))
            << c.Line << " [" << c.Index << "]";
}

TEST(GetRealyPos, TheFirstBoundary)
{
    // Returns the position just past the first separator outside quotes. In "\"a;b\";c" the quoted
    // ';' at 2 is skipped and the one at 5 gives 6; "ab;c" gives 3. No boundary, including a
    // single-column quoted line, gives 0.
    EXPECT_EQ(GetRealyPos(QStringLiteral("\"a;b\";c"), Format(';', 2, true, '"')), 6);
    EXPECT_EQ(GetRealyPos(QStringLiteral("ab;c"), Format(';')), 3);
    EXPECT_EQ(GetRealyPos(QStringLiteral(";c"), Format(';')), 1);
    EXPECT_EQ(GetRealyPos(QStringLiteral("abc"), Format(';')), 0);
    EXPECT_EQ(GetRealyPos(QStringLiteral("\"a;b\""), Format(';', 1, true, '"')), 0);
}

TEST(SplitCsvRecords, QuotedValuesHoldQuotesSeparatorsAndLineBreaks)
{
    // Three records: a plain header, a quoted value holding doubled quotes and a CR LF, and a last
    // record ending in a lone LF.
    const QString text = QStringLiteral("Nom;Adresse1\r\n"
                                        "\"Dupont\";\"12 rue \"\"Haute\"\"\r\nBâtiment B\"\r\n"
                                        "Martin;\"a;b\"\n");
    // The format is marked unquoted, yet quoted values are still read as quoted.
    const auto records = SplitCsvRecords(text, Format(';', 2, false));
    ASSERT_EQ(records.size(), 3u);
    // Each doubled quote becomes one quote, and the CR LF inside the quotes stays in the value.
    EXPECT_EQ(Values(records[1]),
              (QStringList{QStringLiteral("Dupont"), QStringLiteral("12 rue \"Haute\"\r\nBâtiment B")}));
    EXPECT_EQ(Values(records[2]), (QStringList{QStringLiteral("Martin"), QStringLiteral("a;b")}));
}

TEST(SplitCsvRecords, LinesEndAtCrLfLfOrALoneCr)
{
    // Four records, ended in turn by a lone CR, CR LF, LF and the end of the text.
    const auto records = SplitCsvRecords(QStringLiteral("a;b\rc;d\r\ne;f\ng;h"), Format(';', 2));
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(Values(records[1]), (QStringList{QStringLiteral("c"), QStringLiteral("d")}));
    EXPECT_EQ(Values(records[3]), (QStringList{QStringLiteral("g"), QStringLiteral("h")}));
    // An empty line is a record of one empty value; the final line break ends the last.
    EXPECT_EQ(SplitCsvRecords(QStringLiteral("a;b\r\n\r\nc;d\r\n"), Format(';', 2)).size(), 3u);
}

TEST(SplitCsvRecords, AQuoteThatNeverClosesIsAPlainCharacter)
{
    // The quote before Bob never closes, so it stays in the value "\"Bob", and the line break
    // after Paris still ends the record.
    const auto records = SplitCsvRecords(QStringLiteral("Nom;Ville\n\"Bob;Paris\nAl;Lyon\n"), Format(';', 2));
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(Values(records[1]), (QStringList{QStringLiteral("\"Bob"), QStringLiteral("Paris")}));
    EXPECT_EQ(Values(records[2]), (QStringList{QStringLiteral("Al"), QStringLiteral("Lyon")}));
}

TEST(SplitCsvRecords, AShortLineHasEmptyColumns)
{
    const auto records = SplitCsvRecords(QStringLiteral("a;b;c\nx;y\n"), Format(';', 3));
    // This overload reads a column from a split record; a column past the end of the short line
    // gives an empty text.
    EXPECT_EQ(GetFieldName(records[1], 1), u"y");
    EXPECT_EQ(GetFieldName(records[1], 2), u"");
}

TEST(SplitCsvRecords, ValuesOutliveTheTextAndTheRecordsAndChangeAlone)
{
    // The values of a file share their storage: each must still behave as
    // a text of its own once the file's text and records are gone.
    QString kept;
    QString changed;
    QString other;
    {
        QString text = QStringLiteral("Nom;Ville\nDupont;Paris\nMartin;Lyon\n");
        auto records = SplitCsvRecords(text, Format(';', 2));
        ASSERT_EQ(records.size(), 3u);
        kept = records[1].Values[1];
        changed = records[2].Values[0];
        other = records[2].Values[1];
        // Overwriting every character of the source text would show in any value that still read
        // from it.
        text.fill(QLatin1Char('x'));
    }
    // Writing into one value must leave the value beside it in the same record untouched.
    changed[0] = QLatin1Char('W');
    changed += QStringLiteral(" fils");
    EXPECT_EQ(kept, u"Paris");
    EXPECT_EQ(changed, u"Wartin fils");
    EXPECT_EQ(other, u"Lyon");
    // Reading one past the end checks the terminator that utf16() must provide, right after
    // "Paris".
    EXPECT_EQ(kept.utf16()[kept.size()], u'\0');
}

// Every record moves the reader forward, whatever the text holds: the
// records are read through the reader with a bound on their number, so a
// reader that stands still shows as too many records, not as a test that
// never ends.
TEST(TRecordReader, EndsOnNulBytesAnEmptySeparatorAndAnOpenQuote)
{
    const QChar nul(u'\0');
    const QString withNul = QStringLiteral("a") + nul + QStringLiteral("b");
    // A UTF-16 file without byte-order mark, read as Windows-1252.
    const QString utf16 = cp1252::Decode(QByteArray("N\0o\0m\0\r\0\n\0x\0", 12));
    const struct
    {
        const char* Case;
        QString Text;
        TCsvFormat Format;
        // The expected values of each record, in reading order.
        QList<QStringList> Records;
    } cases[] = {
        {"NUL, no separator", withNul, Format(0), {{withNul}}},
        {"NUL, no separator, a field count", withNul, Format(0, 3), {{withNul}}},
        {"NUL, no separator, quoted", withNul + QStringLiteral("\n"), Format(0, 2, true), {{withNul}}},
        {"NUL beside a separator", withNul + QStringLiteral(";c"), Format(';', 2), {{withNul, "c"}}},
        {"only NUL", QString(3, nul), Format(0), {{QString(3, nul)}}},
        {"UTF-16 without mark",
         utf16,
         Format(0, 2),
         {{QStringLiteral("N") + nul + "o" + nul + "m" + nul}, {QString(nul)}, {QString(nul) + "x" + nul}}},
        {"ends inside quotes",
         QStringLiteral("Nom;Ville\n\"Dupont;Par"),
         Format(';', 2),
         {{"Nom", "Ville"}, {"\"Dupont", "Par"}}},
        {"ends on a doubled quote", QStringLiteral("\"a\"\""), Format(0, 1), {{"\"a\"\""}}},
        {"ends on a quote", QStringLiteral("a;\""), Format(';', 2, true), {{"a", ""}}},
        {"a lone quote", QStringLiteral("\""), Format(0), {{"\""}}},
    };
    for (const auto& c : cases) {
        TRecordReader reader(c.Text, c.Format);
        QList<QStringList> records;
        // Ten reads is more than any case needs, so a reader that stops advancing is caught rather
        // than looping forever.
        for (int i = 0; i < 10 && !reader.AtEnd(); ++i)
            records << reader.Next().Values;
        EXPECT_TRUE(reader.AtEnd()) << c.Case;
        EXPECT_EQ(records, c.Records) << c.Case;
    }
}

// ---- Header ----------------------------------------------------------------------------

TEST(SplitHeader, ColumnNames)
{
    const struct
    {
        // SplitHeader returns at most FieldCount names. A middle empty column is kept as a null
        // QString, but a trailing empty column is dropped, and a count of 0 gives no names.
        const char* Line;
        TCsvFormat Format;
        QStringList Names;
    } cases[] = {
        {"\"Nom\";\"Prénom\";\"Ville\"",
         Format(';', 3, true, '"'),
         {QStringLiteral("Nom"), QStringLiteral("Prénom"), QStringLiteral("Ville")}},
        {"Nom;Prénom;Ville", Format(';', 2), {QStringLiteral("Nom"), QStringLiteral("Prénom")}},
        {"Nom;;Ville", Format(';', 3), {QStringLiteral("Nom"), QString(), QStringLiteral("Ville")}},
        {"Nom;Prénom;", Format(';', 3), {QStringLiteral("Nom"), QStringLiteral("Prénom")}},
        {"Nom", Format(';', 1), {QStringLiteral("Nom")}},
        {"Nom;Prénom", Format(';', 0), {}},
    };
    for (const auto& c : cases) {
        const auto records = SplitCsvRecords(QString::fromUtf8(c.Line), c.Format);
        // Each line here has no line break, so it must split into exactly one record.
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(SplitHeader(records[0], c.Format), c.Names) << c.Line;
    }
}

// ---- Character sets --------------------------------------------------------------------

TEST(LoadCsvFile, Utf8WithOrWithoutByteOrderMarkAndWindows1252)
{
    TTestEnv env;
    const struct
    {
        const char* Hex;
        // The expected Windows-1252 bytes; a character the code page lacks shows here as '?'.
        const char* Name; // what the contact file would store, as bytes
    } cases[] = {
        {"EFBBBF 4E6F6D 3B 5072C3A96E6F6D 0D0A", "Pr\xE9nom"}, // UTF-8 with byte-order mark
        {"4E6F6D 3B 5072C3A96E6F6D 0D0A", "Pr\xE9nom"},        // UTF-8 without
        {"4E6F6D 3B 5072E96E6F6D 0D0A", "Pr\xE9nom"},          // Windows-1252
        {"4E6F6D 3B C5817563 0D0A", "?uc"},                    // a letter Windows-1252 lacks
        {"4E6F6D 3B E282AC 0D0A", "\x80"},                     // the euro sign, which it has
    };
    for (const auto& c : cases) {
        const QString path = env.TempDir() + QStringLiteral("a.csv");
        ASSERT_TRUE(WriteFileBytes(path, Hex(c.Hex)));
        TCsvFile file;
        QString error;
        // The decoding is chosen while loading, so UTF-8 is recognised with or without its
        // byte-order mark, and other text is read as Windows-1252.
        ASSERT_EQ(LoadCsvFile(path, file, error), TLoadResult::Loaded) << c.Hex;
        EXPECT_EQ(file.Format.Separator, QChar(u';'));
        const QStringList names = SplitHeader(file.Records().at(0), file.Format);
        ASSERT_EQ(names.size(), 2) << c.Hex;
        EXPECT_EQ(names[0], u"Nom") << c.Hex;
        // Compared as Windows-1252 bytes, so a missing letter and the euro sign are checked
        // through the code page.
        EXPECT_EQ(cp1252::Encode(names[1]), QByteArray(c.Name)) << c.Hex;
    }
}

TEST(LoadCsvFile, OtherKindsAndMissingFilesAreRefused)
{
    TTestEnv env;
    const QString path = env.TempDir() + QStringLiteral("a.csv");
    TCsvFile file;
    QString error;
    EXPECT_EQ(LoadCsvFile(path, file, error), TLoadResult::CannotOpen);
    EXPECT_EQ(LoadCsvFile(env.TempDir(), file, error), TLoadResult::CannotOpen);
    // These are the UTF-16 (both byte orders), RTF and Office signatures that GetFileSignature
    // recognises, and loading refuses every one of them as Unsupported. The same path is rewritten
    // for each.
    for (const char* hex : {"FFFE4E006F006D00", "FEFF004E006F006D", "7B5C727466", "D0CF11E0A1B1"}) {
        ASSERT_TRUE(WriteFileBytes(path, Hex(hex)));
        EXPECT_EQ(LoadCsvFile(path, file, error), TLoadResult::Unsupported) << hex;
    }
}

} // namespace
