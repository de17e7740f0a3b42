/*
 * Tests FormatNumTel, which, as these tables expect, keeps only the digits of a telephone number
 * and regroups them by a rule picked from the country name. Each country is an empty subclass of
 * NumTelTable with its own instantiated table. Its one test hands the country to Check, which
 * formats the current row and compares the result with the expected text. PrintTo makes a failing
 * row show as its input and output.
 */
#include "shared/NumTel.h"

#include <gtest/gtest.h>

// One table row: the number as typed and the text FormatNumTel must give. Both are UTF-8 and are
// converted in Check.
struct NumTelCase
{
    const char* numTel;
    const char* expected;
};

// gtest finds this by argument-dependent lookup, so a failing row prints as its two strings
// instead of raw struct bytes.
void PrintTo(const NumTelCase& c, std::ostream* os)
{
    *os << '"' << c.numTel << "\" -> \"" << c.expected << '"';
}

// One table per country; the country is part of the suite.
class NumTelTable : public ::testing::TestWithParam<NumTelCase>
{
protected:
    // The country is an argument rather than a row field, so one row type serves every country's
    // table.
    void Check(const char* country)
    {
        const auto& c = GetParam();
        EXPECT_EQ(FormatNumTel(QString::fromUtf8(c.numTel), QString::fromUtf8(country)),
                  QString::fromUtf8(c.expected));
    }
};

class France : public NumTelTable
{
};
TEST_P(France, PairsFromTheLeft)
{
    Check("France");
}
// Separators and letters are dropped: "+33 (0)1 23 45 67 89" keeps the digits 330123456789, paired
// from the left as "33 01 23 45 67 89". An odd last digit stands alone, so "12345" gives "12 34
// 5".
INSTANTIATE_TEST_SUITE_P(Table, France,
                         ::testing::Values(NumTelCase{"0123456789", "01 23 45 67 89"},
                                           NumTelCase{"+33 (0)1 23 45 67 89", "33 01 23 45 67 89"},
                                           NumTelCase{"01.23.45.67.89", "01 23 45 67 89"},
                                           NumTelCase{"12345", "12 34 5"}, NumTelCase{"1", "1"},
                                           NumTelCase{"", ""}, NumTelCase{"pas de chiffre", ""}));

// Any country without a rule of its own groups by pairs, as France does.
class OtherCountry : public NumTelTable
{
};
TEST_P(OtherCountry, PairsFromTheLeft)
{
    // A name with no rule of its own, so its rows match France's.
    Check("Allemagne");
}
INSTANTIATE_TEST_SUITE_P(Table, OtherCountry,
                         ::testing::Values(NumTelCase{"0123456789", "01 23 45 67 89"},
                                           NumTelCase{"123", "12 3"}, NumTelCase{"", ""}));

class Canada : public NumTelTable
{
};
TEST_P(Canada, HyphensFromTheRight)
{
    Check("Canada");
}
// Groups are taken from the right: the last four digits, then threes, joined by hyphens. Seven
// digits give "555-1234" and four give no hyphen. Once three hyphens are used, the leftover digits
// join the first group, so 14 digits give 4-3-3-4.
INSTANTIATE_TEST_SUITE_P(Table, Canada,
                         ::testing::Values(NumTelCase{"5145551234", "514-555-1234"},
                                           NumTelCase{"15145551234", "1-514-555-1234"},
                                           NumTelCase{"(514) 555-1234", "514-555-1234"},
                                           NumTelCase{"5551234", "555-1234"}, NumTelCase{"51234", "5-1234"},
                                           NumTelCase{"1234", "1234"}, NumTelCase{"1", "1"},
                                           NumTelCase{"", ""},
                                           // at most three hyphens
                                           NumTelCase{"1234567890123", "123-456-789-0123"},
                                           NumTelCase{"12345678901234", "1234-567-890-1234"}));

class Belgique : public NumTelTable
{
};
TEST_P(Belgique, BeforeThirdSixthEighth)
{
    Check("Belgique");
}
// Spaces go before the third, sixth and eighth digits, and any digits after that stay in the last
// group, so ten digits give "12 345 67 890".
INSTANTIATE_TEST_SUITE_P(Table, Belgique,
                         ::testing::Values(NumTelCase{"123456789", "12 345 67 89"},
                                           NumTelCase{"1234567890", "12 345 67 890"},
                                           NumTelCase{"1234567", "12 345 67"},
                                           NumTelCase{"123456", "12 345 6"}, NumTelCase{"12345", "12 345"},
                                           NumTelCase{"123", "12 3"}, NumTelCase{"12", "12"},
                                           NumTelCase{"", ""}));

class Suisse : public NumTelTable
{
};
TEST_P(Suisse, BeforeFourthSeventhNinth)
{
    Check("Suisse");
}
// Spaces go before the fourth, seventh and ninth digits, so "0123456789" gives "012 345 67 89".
INSTANTIATE_TEST_SUITE_P(Table, Suisse,
                         ::testing::Values(NumTelCase{"0123456789", "012 345 67 89"},
                                           NumTelCase{"012345678", "012 345 67 8"},
                                           NumTelCase{"0123456", "012 345 6"}, NumTelCase{"0123", "012 3"},
                                           NumTelCase{"012", "012"}, NumTelCase{"", ""}));

class Luxembourg : public NumTelTable
{
};
TEST_P(Luxembourg, PairsWithALeadingTripleWhenOdd)
{
    Check("Luxembourg");
}
// An even count is paired, while an odd count of three or more starts with a triple, so nine
// digits give "123 45 67 89".
INSTANTIATE_TEST_SUITE_P(Table, Luxembourg,
                         ::testing::Values(NumTelCase{"123456", "12 34 56"},
                                           NumTelCase{"123456789", "123 45 67 89"},
                                           NumTelCase{"12345", "123 45"}, NumTelCase{"123", "123"},
                                           NumTelCase{"1", "1"}, NumTelCase{"", ""}));

TEST(FormatNumTel, CountryIsMatchedInAnyCase)
{
    // Three spellings of one name; streaming the spelling into the failure names the one that
    // failed.
    for (const char* country : {"CANADA", "canada", "CaNaDa"})
        EXPECT_EQ(FormatNumTel(QStringLiteral("5145551234"), QString::fromUtf8(country)), u"514-555-1234")
            << country;
    EXPECT_EQ(FormatNumTel(QStringLiteral("123456789"), QStringLiteral("belgique")), u"12 345 67 89");
}
