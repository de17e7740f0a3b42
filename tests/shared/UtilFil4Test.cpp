#include "shared/UtilFil4.h"

#include <gtest/gtest.h>

struct FieldCase
{
    const char* entry;
    int n;
    const char* expected;
};

void PrintTo(const FieldCase& c, std::ostream* os)
{
    *os << "field " << c.n << " of \"" << c.entry << '"';
}

class ExtractFieldTable : public ::testing::TestWithParam<FieldCase>
{
};

TEST_P(ExtractFieldTable, Field)
{
    const auto& c = GetParam();
    EXPECT_EQ(ExtractField(QString::fromUtf8(c.entry), static_cast<quint8>(c.n)),
              QString::fromUtf8(c.expected));
    if (c.n >= 1) {
        EXPECT_EQ(ExtractFieldAt(QString::fromUtf8(c.entry), static_cast<quint8>(c.n - 1)),
                  QString::fromUtf8(c.expected));
    }
}

// A name-list item: Nom padded to 30, Prenom padded to 25, Tel1, Mobile, NumFiche.
#define ITEM "Martin                        \nPaul                     \n0123456789\n\n7\n"

INSTANTIATE_TEST_SUITE_P(
    Table, ExtractFieldTable,
    ::testing::Values(FieldCase{ITEM, 1, "Martin                        "},
                      FieldCase{ITEM, 2, "Paul                     "}, FieldCase{ITEM, 3, "0123456789"},
                      FieldCase{ITEM, 4, ""},           // empty Mobile
                      FieldCase{ITEM, 5, "7"},          // the record number
                      FieldCase{ITEM, 9, "7"},          // past the last field: the last one
                      FieldCase{"sans saut", 1, ""},    // no LF at all
                      FieldCase{"a\nb\nreste", 3, "b"}, // text after the last LF never read
                      FieldCase{"\n\nx\n", 1, ""}, FieldCase{"\n\nx\n", 3, "x"}, FieldCase{"a\n", 0, ""}));

TEST(ExtractField, IndexOf255ReachesTheLastField)
{
    EXPECT_EQ(ExtractFieldAt(QStringLiteral("a\nb\n"), 255), u"b");
}
