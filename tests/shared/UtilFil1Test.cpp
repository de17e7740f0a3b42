/*
 * Checks the shared text and number helpers with Google Test, mostly through parameterized tables
 * in which each row gives one input to one helper and states the output. The number rows assume
 * the French default locale set by the test main, where a narrow, plain or no-break space groups
 * thousands and a comma marks decimals. TScopedLocale swaps that default for one block and
 * restores the previous locale when the block ends, so the German and English tests leave nothing
 * behind. Each PrintTo overload reports a failing row by its text instead of raw bytes.
 */
#include "shared/UtilFil1.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

// Sets the default locale for one test; the test main's French one comes back.
class TScopedLocale
{
public:
    // QLocale() with no argument returns the current default, so m_previous must be taken in the
    // initializer before setDefault runs; swapping the two steps would save the new locale and
    // restore nothing.
    explicit TScopedLocale(const QLocale& locale) : m_previous(QLocale()) { QLocale::setDefault(locale); }
    ~TScopedLocale() { QLocale::setDefault(m_previous); }

private:
    QLocale m_previous;
};

// The literals are UTF-8 bytes; decoding them gives é or U+202F as one QChar each, which is what
// the helpers compare against.
QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// 0 is both a real result and the answer for text that does not read, so rows such as "12a" expect
// 0.
struct IntCase
{
    const char* text;
    qint32 expected;
};

void PrintTo(const IntCase& c, std::ostream* os)
{
    *os << '"' << c.text << "\" -> " << c.expected;
}

class TextToIntFrench : public ::testing::TestWithParam<IntCase>
{
};

TEST_P(TextToIntFrench, Reads)
{
    EXPECT_EQ(TextToInt(U(GetParam().text)), GetParam().expected);
}

// Traced through the French rules: group separators are dropped, control characters such as \r,
// \n, \t and \x01 are trimmed at the ends, and a sign may stand apart from its digits ("- 5" gives
// -5). Any other leftover gives 0: a letter, a lone sign, a comma, a hex prefix. The qint32 range
// is exact, and the lowest value is written as -2147483647 - 1 because the literal 2147483648 does
// not fit in an int before the minus applies.
INSTANTIATE_TEST_SUITE_P(
    Table, TextToIntFrench,
    ::testing::Values(IntCase{"1\u202F234", 1234}, // the French group separator (narrow no-break space)
                      IntCase{"1\u00A0234\u00A0567", 1234567}, // the older no-break space
                      IntCase{"1 234", 1234},                  // a plain blank typed by the user
                      IntCase{"  42\t", 42}, IntCase{"\r\n-5\x01", -5}, IntCase{"+7", 7}, IntCase{"- 5", -5},
                      IntCase{"12a", 0}, IntCase{"", 0}, IntCase{"   ", 0}, IntCase{"-", 0},
                      IntCase{"1,5", 0}, IntCase{"0x10", 0}, IntCase{"2147483647", 2147483647},
                      IntCase{"2147483648", 0}, IntCase{"-2147483648", -2147483647 - 1},
                      IntCase{"99999999999999999999", 0}));

TEST(TextToInt, SeparatorsFollowTheLocale)
{
    {
        TScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
        // Under German rules the full stop is the group separator, so "1.234" reads 1234.
        EXPECT_EQ(TextToInt(QStringLiteral("1.234")), 1234);
        EXPECT_EQ(TextToInt(QStringLiteral("1 234")), 0); // a blank is no German group separator
        EXPECT_EQ(TextToInt(QStringLiteral(" 1 ")), 1);   // but it is trimmed at the ends
    }
    {
        TScopedLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_EQ(TextToInt(QStringLiteral("1,234")), 1234);
        EXPECT_EQ(TrimNumberText(QStringLiteral(" 12,345,678 ")), u"12345678");
    }
}

TEST(TextToInt, ThousandSeparatorRemovalAlone)
{
    // Under French rules all three kinds of space are removed wherever they sit; TrimNumberText
    // also removes them but keeps the decimal comma, giving text rather than a number.
    EXPECT_EQ(DelThousandSeparator(U(" 1\u202F2 3\u00A04 ")), u"1234");
    EXPECT_EQ(TrimNumberText(U("\t 1\u202F000,5 \n")), u"1000,5");
}

struct FloatCase
{
    const char* text;
    double expected;
};

void PrintTo(const FloatCase& c, std::ostream* os)
{
    *os << '"' << c.text << "\" -> " << c.expected;
}

class TextToFloatFrench : public ::testing::TestWithParam<FloatCase>
{
};

TEST_P(TextToFloatFrench, Reads)
{
    // EXPECT_DOUBLE_EQ allows a few units in the last place, so "1,5E-1" need not give exactly the
    // double written as 0.15.
    EXPECT_DOUBLE_EQ(TextToFloat(U(GetParam().text)), GetParam().expected);
}

// Either side of the comma may be empty (",5" gives 0.5, "2," gives 2) but not both. Text that
// does not end as a finite number gives 0: a dangling "e", an exponent past double's range, inf,
// nan or a second comma.
INSTANTIATE_TEST_SUITE_P(Table, TextToFloatFrench,
                         ::testing::Values(FloatCase{"1,5", 1.5}, FloatCase{" 1\u202F234,25 ", 1234.25},
                                           FloatCase{"-0,25", -0.25}, FloatCase{"+3", 3},
                                           FloatCase{",5", 0.5}, FloatCase{"2,", 2}, FloatCase{"1e3", 1000},
                                           FloatCase{"1,5E-1", 0.15},
                                           FloatCase{"1.5", 0}, // a full stop is no French decimal separator
                                           FloatCase{"abc", 0}, FloatCase{",", 0}, FloatCase{"", 0},
                                           FloatCase{"1e", 0}, FloatCase{"1e999", 0}, FloatCase{"inf", 0},
                                           FloatCase{"nan", 0}, FloatCase{"1,2,3", 0}));

TEST(TextToFloat, EnglishSeparators)
{
    TScopedLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_DOUBLE_EQ(TextToFloat(QStringLiteral("1,234.5")), 1234.5);
    EXPECT_DOUBLE_EQ(TextToFloat(QStringLiteral("1234,5")), 12345); // the comma is a group separator here
}

// IsEvenNumber's second argument, when true, makes zero count as not even, while (2, true) is
// still even.
TEST(IsEven, NegativeValuesAndZero)
{
    EXPECT_TRUE(IsEven(-4));
    EXPECT_FALSE(IsEven(-3));
    EXPECT_TRUE(IsEven(0));
    EXPECT_FALSE(IsEven(7));
    EXPECT_TRUE(IsEvenNumber(0, false));
    EXPECT_FALSE(IsEvenNumber(0, true));
    EXPECT_TRUE(IsEvenNumber(2, true));
    EXPECT_FALSE(IsEvenNumber(1, false));
}

TEST(UpperChar, LocaleRules)
{
    EXPECT_EQ(UpperChar(QChar(u'é')), QChar(u'É'));
    EXPECT_EQ(UpperChar(QChar(u'ç')), QChar(u'Ç'));
    EXPECT_EQ(UpperChar(QLatin1Char('a')), QLatin1Char('A'));
    EXPECT_EQ(UpperChar(QLatin1Char('7')), QLatin1Char('7'));
    EXPECT_EQ(UpperChar(QChar(u'ß')), QChar(u'ß')); // "SS" is no single character
    // ÿ gives Ÿ, a capital that lies outside Latin-1.
    EXPECT_EQ(UpperChar(QChar(u'ÿ')), QChar(u'Ÿ'));
    // The micro sign's capital is Greek, which a stored name can only hold as "?".
    EXPECT_EQ(UpperChar(QChar(u'µ')), QChar(u'µ'));
}

// The whole text is compared ignoring case only, so a trailing blank or an accented letter fails,
// and so does the empty text.
TEST(IsCanada, TheCountryInAnyCase)
{
    for (const char* country : {"Canada", "CANADA", "canada"})
        EXPECT_TRUE(IsCanada(QString::fromUtf8(country))) << country;
    for (const char* country : {"France", "", "Canada ", "Canadá"})
        EXPECT_FALSE(IsCanada(QString::fromUtf8(country))) << country;
}

TEST(UpperText, EveryCharacterAsUpperCharGivesIt)
{
    // Character by character: the length never changes (ß stays, µ stays).
    EXPECT_EQ(UpperText(QStringLiteral("d'Estrée ßµ ÿ")), QStringLiteral("D'ESTRÉE ßµ Ÿ"));
    EXPECT_EQ(UpperText(QString()), QString());
}

struct TextCase
{
    const char* input;
    const char* expected;
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << '"' << c.input << "\" -> \"" << c.expected << '"';
}

// Each filter keeps only the characters of its set; blanks, hyphens, full stops and ² drop out of
// all three.
TEST(CharacterFilters, KeepOnlyTheirSet)
{
    EXPECT_EQ(KeepLetters(U("Anne-Noël 2")), U("AnneNol"));
    EXPECT_EQ(KeepLetters(U("ÇÉàçèé ÀêËz")), U("ÇÉàçèéz")); // only six accented letters belong to the set
    EXPECT_EQ(KeepLettersDigits(U("Anne-Noël 2")), U("AnneNol2"));
    EXPECT_EQ(KeepDigits(U("01 45-67.89 ²")), U("01456789"));
    EXPECT_EQ(KeepDigits(QString()), QString());
    // The accent removal first keeps the ë as a letter.
    EXPECT_EQ(KeepLetters(RemoveAccents(U("Anne-Noël"))), U("AnneNoel"));
}

class RemoveAccentsTable : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(RemoveAccentsTable, Replaces)
{
    EXPECT_EQ(RemoveAccents(U(GetParam().input)), U(GetParam().expected));
}

// Each replacement is one character for one ASCII letter, so the length never changes: æ gives a,
// ¢ gives c, µ gives u, ð and ø give o, ¥ gives Y.
INSTANTIATE_TEST_SUITE_P(Table, RemoveAccentsTable,
                         ::testing::Values(TextCase{"ÀÉÎÕÜÇÑÝ", "AEIOUCNY"}, TextCase{"ìÓ", "iO"},
                                           TextCase{"àáâãäåæ ÀÁÂÃÄÅÆ", "aaaaaaa AAAAAAA"},
                                           TextCase{"ç¢ µ ð ø Ø ¥ ýÿ", "cc u o o O Y yy"},
                                           TextCase{"Œuvre € ß", "Œuvre € ß"}, // outside the table: unchanged
                                           TextCase{"Héloïse", "Heloise"}, TextCase{"", ""}));

class CapitalizeNameTable : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(CapitalizeNameTable, Capitalizes)
{
    EXPECT_EQ(CapitalizeName(U(GetParam().input)), U(GetParam().expected));
}

// From the rows: a character is raised through UpperChar when it starts the name or follows a
// hyphen, full stop, blank, underscore or apostrophe, except a lone first letter before an
// apostrophe ("d'artagnan", "o'"). Nothing is lowered, so "jEAN" only gains its J, and µ stays
// because UpperChar keeps it.
INSTANTIATE_TEST_SUITE_P(Table, CapitalizeNameTable,
                         ::testing::Values(TextCase{"marie-claire", "Marie-Claire"},
                                           TextCase{"d'artagnan", "d'Artagnan"},
                                           TextCase{"anne.sophie", "Anne.Sophie"},
                                           TextCase{"DUPONT", "DUPONT"}, // nothing is lowered
                                           TextCase{"jEAN", "JEAN"},
                                           TextCase{"élodie  de_la", "Élodie  De_La"}, TextCase{"o'", "o'"},
                                           TextCase{"µarie", "µarie"}, TextCase{"'a", "'A"},
                                           TextCase{"-", "-"}, TextCase{"", ""}));

// Leading blanks are skipped and case is ignored. Y counts as a vowel only before a consonant
// ("Yves", "Ysaline"). H does not decide by itself: "Hans" takes "de" while "Hansel" takes "d'".
// Empty text, or an apostrophe or a digit first, gives "de".
TEST(DeBefore, ElidedBeforeAVowelSound)
{
    const struct
    {
        const char* FirstName;
        const char* De;
    } cases[] = {
        {"Anne", "d'"},   {"Émilie", "d'"},  {"émilie", "d'"}, {"Éloïse", "d'"},  {"Ève", "d'"},
        {"Îsée", "d'"},   {"Océane", "d'"},  {"Œdipe", "d'"},  {"Ugo", "d'"},     {"Ælis", "d'"},
        {"Yves", "d'"},   {"Ysaline", "d'"}, {"Yann", "de"},   {"Yolande", "de"}, {"Y", "de"},
        {"Hélène", "d'"}, {"Henri", "d'"},   {"Hugo", "d'"},   {"Hans", "de"},    {"hans-peter", "de"},
        {"Heidi", "de"},  {"Hansel", "d'"},  {"Jean", "de"},   {"Zoé", "de"},     {"  Anne", "d'"},
        {"", "de"},       {" ", "de"},       {"'Anne", "de"},  {"1er", "de"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeBefore(QString::fromUtf8(c.FirstName)), QString::fromUtf8(c.De)) << c.FirstName;
    // WithDe trims the name and joins DeBefore's answer, "d'" with no space and "de" with one;
    // with nothing left it returns "de" alone.
    const struct
    {
        const char* FirstName;
        const char* WithDe;
    } withDe[] = {
        {"Émilie", "d'Émilie"}, {" Émilie", "d'Émilie"},           {"Paul", "de Paul"},
        {" Paul ", "de Paul"},  {"Paul MARTIN", "de Paul MARTIN"}, {"", "de"},
        {"  ", "de"},
    };
    for (const auto& c : withDe)
        EXPECT_EQ(WithDe(QString::fromUtf8(c.FirstName)), QString::fromUtf8(c.WithDe)) << c.FirstName;
}

TEST(PadRight, ExtendsOrCuts)
{
    EXPECT_EQ(PadRight(QStringLiteral("abcdefghijkl"), 10, QLatin1Char('*')), u"abcdefghij");
    EXPECT_EQ(PadRight(QStringLiteral("ab"), 5, QLatin1Char('*')), u"ab***");
    EXPECT_EQ(PadRight(QStringLiteral("ab"), 0, QLatin1Char('*')), u"");
    EXPECT_EQ(PadRightSpaces(QStringLiteral("ab"), 4), u"ab  ");
    EXPECT_EQ(PadRightSpaces(QStringLiteral("abcd"), 4), u"abcd");
}

TEST(ReverseStr, Reverses)
{
    EXPECT_EQ(ReverseStr(U("Noël")), U("lëoN"));
    EXPECT_EQ(ReverseStr(QString()), QString());
}

// The result is the 1-based start of the last occurrence, 0 when absent or empty. In C:\A:B the
// colons sit at 2 and 5, so 5; "ab" in "abab" starts last at 3.
TEST(LastPos, OneBasedLastOccurrence)
{
    EXPECT_EQ(LastPos(QStringLiteral(":"), QStringLiteral("C:\\A:B")), 5);
    EXPECT_EQ(LastPos(QStringLiteral(";"), QStringLiteral("C:\\A:B")), 0);
    EXPECT_EQ(LastPos(QStringLiteral("ab"), QStringLiteral("abab")), 3);
    EXPECT_EQ(LastPos(QStringLiteral("C"), QStringLiteral("C")), 1);
    EXPECT_EQ(LastPos(QString(), QStringLiteral("abc")), 0);
}

// A null QChar as the replacement deletes each occurrence.
TEST(ReplaceChar, ReplacesOrDeletes)
{
    EXPECT_EQ(ReplaceChar(QStringLiteral("a-b-c"), QLatin1Char('-'), QLatin1Char('_')), u"a_b_c");
    EXPECT_EQ(ReplaceChar(QStringLiteral("-a-b-c-"), QLatin1Char('-'), QChar()), u"abc");
    EXPECT_EQ(ReplaceChar(QStringLiteral("abc"), QLatin1Char('x'), QChar()), u"abc");
}

struct EmailCase
{
    const char* address;
    bool valid;
};

void PrintTo(const EmailCase& c, std::ostream* os)
{
    *os << '"' << c.address << "\" -> " << c.valid;
}

class IsValidEmailTable : public ::testing::TestWithParam<EmailCase>
{
};

TEST_P(IsValidEmailTable, Validates)
{
    EXPECT_EQ(IsValidEmail(U(GetParam().address)), GetParam().valid);
}

// Read from the rows: an address needs text before an '@' and, after it, a '.' with text on both
// sides; an empty address is accepted.
INSTANTIATE_TEST_SUITE_P(Table, IsValidEmailTable,
                         ::testing::Values(EmailCase{"a@b.c", true}, EmailCase{"a@b.", false},
                                           EmailCase{"a@.c", false}, EmailCase{"@b.c", false},
                                           EmailCase{"ab.c", false}, EmailCase{"", true},
                                           EmailCase{"a@bc", false}, EmailCase{"a.b@c", false},
                                           EmailCase{"a@b.c.d", true},
                                           // nothing else is checked
                                           EmailCase{"a@b@c.d", true}, EmailCase{"a b@c.d", true}));

} // namespace
