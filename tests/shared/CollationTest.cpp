// The text order of the sorted lists: pairs of texts in their order, the
// radix sort against a plain stable sort of the same keys, and the keys
// written from Windows-1252 pieces against the keys of the decoded text.
#include "shared/Collation.h"
#include "shared/Cp1252.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>

namespace {

// One row of the table: two UTF-16 texts, the sign Compare must give for them, and a reason that
// PrintTo shows when the row fails.
struct TOrderCase
{
    const char16_t* First;
    const char16_t* Second;
    int Sign; // of Compare(First, Second)
    const char* Why;
};

// Googletest finds this overload by argument lookup and prints a failing row by its reason rather
// than by its raw bytes.
void PrintTo(const TOrderCase& c, std::ostream* os)
{
    *os << c.Why;
}

class CollationOrder : public ::testing::TestWithParam<TOrderCase>
{
};

// Reduces any comparison result to -1, 0 or 1, since Compare is only held to its sign. For
// example, 42 gives 1 - 0 = 1 and -7 gives 0 - 1 = -1.
int Sign(int v)
{
    return (v > 0) - (v < 0);
}

} // namespace

TEST_P(CollationOrder, ComparesBothWays)
{
    const TOrderCase& c = GetParam();
    const QString a = QString::fromUtf16(c.First);
    const QString b = QString::fromUtf16(c.Second);
    EXPECT_EQ(Sign(collation::Compare(a, b)), c.Sign);
    // Swapping the texts must flip the sign, and a tie must tie both ways.
    EXPECT_EQ(Sign(collation::Compare(b, a)), -c.Sign);
}

// Rows go by levels: letters with case ignored decide first, then accents, then hyphens,
// apostrophes and dashes. For example, coté sorts before côte: the letters tie, and comparing
// accents from the first letter, the o of côte carries one where the o of coté has none.
INSTANTIATE_TEST_SUITE_P(
    Table, CollationOrder,
    ::testing::Values(
        // case
        TOrderCase{u"dupont", u"DUPONT", 0, "case is ignored"},
        TOrderCase{u"DUPONT Anne", u"dupont Bernard", -1, "same name in another case: what follows decides"},
        // accents
        TOrderCase{u"ETIENNE", u"ÉTIENNE", -1, "no accent before an accent"},
        TOrderCase{u"ÉTIENNE", u"ETIENNEB", -1, "letters before accents"},
        TOrderCase{u"Éa", u"Eb", -1, "an accent decides only between equal letters"},
        TOrderCase{u"É", u"È", -1, "acute before grave"},
        TOrderCase{u"È", u"Ê", -1, "grave before circumflex"},
        TOrderCase{u"Ê", u"Ë", -1, "circumflex before diaeresis"},
        TOrderCase{u"cote", u"coté", -1, "accents compare from the first letter: none"},
        TOrderCase{u"coté", u"côte", -1, "accents compare from the first letter: later"},
        TOrderCase{u"côte", u"côté", -1, "accents compare from the first letter: more"},
        TOrderCase{u"Ç", u"c", 1, "cedilla after the plain letter"},
        // ligatures
        TOrderCase{u"AE", u"Æ", -1, "Æ after AE"}, TOrderCase{u"Æ", u"AF", -1, "Æ sorts as AE"},
        TOrderCase{u"OEUVRE", u"Œuvre", -1, "Œ after OE"},
        TOrderCase{u"Œuvre", u"OEUVRES", -1, "Œ sorts as OE"}, TOrderCase{u"ss", u"ß", -1, "ß after ss"},
        TOrderCase{u"ß", u"st", -1, "ß sorts as ss"},
        // blanks and line breaks
        TOrderCase{u"LEE      ", u"LEEB     ", -1, "padding blanks before letters"},
        TOrderCase{u"DE LA TOUR", u"DELATOUR", -1, "a blank before a letter"},
        TOrderCase{u"A\nB", u"A B", -1, "a line feed before a blank"},
        TOrderCase{u"A\u00A0B", u"A B", 0, "the no-break space is a blank"},
        // punctuation, symbols, digits
        TOrderCase{u"DE LA", u"DE-LA", -1, "a blank before a hyphen"},
        TOrderCase{u"LEE ", u"LEEB", -1, "a blank counts, a hyphen does not"},
        // hyphens, apostrophes and dashes: a tie-break only
        TOrderCase{u"DABADIE", u"D'ARC", -1, "an apostrophe is no letter"},
        TOrderCase{u"D\u2019ARC", u"DABADIE", 1, "nor the typographic apostrophe"},
        TOrderCase{u"D'ARC", u"DARCY", -1, "D'ARC sorts as DARC"},
        TOrderCase{u"JEAN-LUC", u"JEANLUCE", -1, "a hyphen is no letter"},
        TOrderCase{u"JEAN\u2013LUC", u"JEANLUCE", -1, "nor an en dash"},
        TOrderCase{u"JEAN\u2014LUC", u"JEANM", -1, "nor an em dash"},
        TOrderCase{u"DELA", u"DE-LA", -1, "without the hyphen first"},
        TOrderCase{u"DARC", u"D'ARC", -1, "without the apostrophe first"},
        TOrderCase{u"D-ARC", u"D'ARC", -1, "a hyphen before an apostrophe"},
        TOrderCase{u"D-ARC", u"D\u2013ARC", -1, "a hyphen before a dash"},
        TOrderCase{u"D'ARC", u"D\u2019ARC", -1, "the typewriter apostrophe before the typographic one"},
        TOrderCase{u"D'ARC", u"DÀRC", -1, "accents decide before apostrophes"},
        TOrderCase{u"D'ÀRC", u"DÀRC", 1, "apostrophes decide between equal accents"},
        TOrderCase{u"A-B", u"A--B", -1, "each hyphen counts"},
        TOrderCase{u"SAINT.", u"SAINT0", -1, "punctuation before digits"},
        TOrderCase{u"+33", u"0033", -1, "symbols before digits"},
        TOrderCase{u"€", u"0", -1, "currency before digits"},
        TOrderCase{u"123 SARL", u"ABEL", -1, "digits before letters"},
        TOrderCase{u"10", u"9", -1, "digits one by one, not as numbers"},
        TOrderCase{u"2", u"²", -1, "a superscript after its digit"},
        // what counts for nothing, or as "?"
        TOrderCase{u"co\u00ADop", u"coop", 0, "the soft hyphen counts for nothing"},
        TOrderCase{u"A\u0001B", u"AB", 0, "controls count for nothing"},
        TOrderCase{u"\u0141\u00F3d\u017A", u"?ód?", 0, "outside Windows-1252: as stored, ?"},
        TOrderCase{u"\U0001F600x", u"?x", 0, "one ? for a character beyond 16 bits"},
        TOrderCase{u"", u"\u00AD", 0, "nothing but the soft hyphen is empty"},
        TOrderCase{u"", u" ", -1, "empty first"}));

// Accented Hélène sorts after HELENE, and lowercase helene gets the very same key as HELENE. The
// key has no trailing zero byte, and AppendSortKey adds exactly SortKey's bytes after what the
// buffer already holds.
TEST(Collation, SortKeyIsWhatCompareCompares)
{
    const QByteArray a = collation::SortKey(u"Hélène");
    const QByteArray b = collation::SortKey(u"HELENE");
    EXPECT_GT(collation::CompareKeys(a.constData(), a.size(), b.constData(), b.size()), 0);
    EXPECT_EQ(collation::SortKey(u"helene"), b);
    EXPECT_FALSE(a.endsWith('\0'));
    QByteArray keys = "x";
    collation::AppendSortKey(u"Hélène", keys);
    EXPECT_EQ(keys, "x" + a);
}

TEST(Collation, SortedOrderIsAStableSortOfTheKeys)
{
    // Many keys sharing long beginnings (as padded list items do), short
    // and long ones, accents (whose places hold zero bytes) and duplicates:
    // every path of the radix sort, and equal keys in their order.
    std::mt19937 random(7);
    // The heads are: empty, MARTIN padded with blanks and a line feed, MARTINEZ sharing its first
    // six letters, and forty a's.
    const QString heads[] = {QString(),
                             QStringLiteral("MARTIN") + QString(24, QLatin1Char(' ')) + QLatin1Char('\n'),
                             QStringLiteral("MARTINEZ"), QString(40, QLatin1Char('a'))};
    // The literal has nine characters before its terminating zero, so random() % 9 never picks the
    // zero.
    const char16_t letters[] = u" \naAbé-1É";
    QByteArray keys;
    std::vector<collation::TKeyRef> refs;
    for (int i = 0; i < 4000; ++i) {
        QString text = heads[random() % 4];
        const int tail = static_cast<int>(random() % 14);
        for (int j = 0; j < tail; ++j)
            text += QChar(letters[random() % 9]);
        const auto offset = static_cast<quint32>(keys.size());
        collation::AppendSortKey(text, keys);
        // Each key's place in the shared buffer: where it began and how much the buffer grew.
        refs.push_back({offset, static_cast<quint32>(keys.size() - offset)});
    }
    std::vector<quint32> expected(refs.size());
    for (quint32 i = 0; i < expected.size(); ++i)
        expected[i] = i;
    // The indices, stable-sorted by CompareKeys, give the expected order, with equal keys keeping
    // their index order.
    std::stable_sort(expected.begin(), expected.end(), [&](quint32 a, quint32 b) {
        return collation::CompareKeys(keys.constData() + refs[a].Offset, refs[a].Length,
                                      keys.constData() + refs[b].Offset, refs[b].Length) < 0;
    });
    EXPECT_EQ(collation::SortedOrder(keys, refs), expected);
    // No refs give no order.
    EXPECT_TRUE(collation::SortedOrder(keys, {}).empty());
}

TEST(Collation, WriterGivesTheTextAndKeyOfTheDecodedPieces)
{
    QByteArray keys;
    QString texts;
    collation::TSortKeyWriter writer(keys, texts);
    const auto check = [&](const std::vector<QByteArray>& pieces, qsizetype blanksAfterFirst) {
        QByteArray whole;
        const qsizetype keysBefore = keys.size();
        // No run of pieces here reaches a limit of 1000 characters, so nothing is cut.
        writer.Begin(1000);
        for (std::size_t p = 0; p < pieces.size(); ++p) {
            writer.Append(pieces[p]);
            whole += pieces[p];
            if (p == 0) {
                writer.AppendBlanks(blanksAfterFirst);
                whole += QByteArray(blanksAfterFirst, ' ');
            }
        }
        quint32 offset = 0, length = 0;
        // End returns the key's place in keys and gives the text's place in texts through offset
        // and length.
        const collation::TKeyRef key = writer.End(offset, length);
        const QString text = cp1252::Decode(whole);
        EXPECT_EQ(texts.mid(offset, length), text) << whole.toHex().toStdString();
        EXPECT_EQ(key.Offset, keysBefore);
        EXPECT_EQ(keys.mid(key.Offset, key.Length), collation::SortKey(text)) << whole.toHex().toStdString();
        // The key is the only thing written to keys, right after what they held before.
        EXPECT_EQ(keys.size(), key.Offset + key.Length);
    };
    // Every byte alone, after a common one and before one.
    for (int b = 0; b < 256; ++b)
        check({QByteArray("x"), QByteArray(1, static_cast<char>(b)), QByteArray("y")}, 9);
    // Runs of pieces of every kind of byte.
    std::mt19937 random(3);
    for (int i = 0; i < 300; ++i) {
        std::vector<QByteArray> pieces(1 + random() % 5);
        for (QByteArray& piece : pieces) {
            const int n = static_cast<int>(random() % 12);
            for (int j = 0; j < n; ++j)
                piece += static_cast<char>(random() % 4 == 0 ? random() % 256 : 'a' + random() % 3);
        }
        check(pieces, static_cast<qsizetype>(random() % 20));
    }
}

TEST(Collation, WriterLeavesOutWhatPassesTheLength)
{
    QByteArray keys;
    QString texts;
    collation::TSortKeyWriter writer(keys, texts);
    // The limit is 5 characters: ab and two blanks take four, and é the fifth. xyz and the last
    // three blanks are left out of both the text and the key.
    writer.Begin(5);
    writer.Append("ab");
    writer.AppendBlanks(2);
    writer.Append("\xE9xyz"); // é fits, the rest does not
    writer.AppendBlanks(3);
    quint32 offset = 0, length = 0;
    const collation::TKeyRef key = writer.End(offset, length);
    EXPECT_EQ(texts, QStringLiteral("ab  é"));
    EXPECT_EQ(keys.mid(key.Offset, key.Length), collation::SortKey(u"ab  é"));
}
