/*
 * Checks the Windows-1252 conversion helpers. Decode then Encode must give back every byte value,
 * and Encode must map known strings to known bytes, putting "?" for a character outside the set
 * and a single "?" for a surrogate pair. Decode must handle the 0x80 to 0x9F range. EncodeInto and
 * StoredText must cut text at a capacity counted in characters of the field.
 */
#include "shared/Cp1252.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Cp1252, EveryByteSurvivesADecodeEncodeRoundTrip)
{
    // All 256 values are used, so any byte Decode cannot map back, such as 0x81, would break the
    // equality.
    QByteArray all(256, '\0');
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<char>(i);
    EXPECT_EQ(cp1252::Encode(cp1252::Decode(all)), all);
}

struct Cp1252Case
{
    const char16_t* text;
    const char* hex;
};

// Lets gtest name a failing case by its expected hex instead of printing the raw char16_t pointer.
void PrintTo(const Cp1252Case& c, std::ostream* os)
{
    *os << c.hex;
}

class Cp1252Encode : public ::testing::TestWithParam<Cp1252Case>
{
};

TEST_P(Cp1252Encode, Bytes)
{
    const auto& c = GetParam();
    EXPECT_EQ(cp1252::Encode(QString::fromUtf16(c.text)).toHex(), QByteArray(c.hex));
}

INSTANTIATE_TEST_SUITE_P(Table, Cp1252Encode,
                         ::testing::Values(Cp1252Case{u"#Fête", "2346ea7465"}, //
                                           Cp1252Case{u"€", "80"},             // 0x80 range
                                           Cp1252Case{u"Œuvre", "8c75767265"}, //
                                           Cp1252Case{u"\u2019", "92"},        // typographic apostrophe
                                           Cp1252Case{u"Ÿ", "9f"},             //
                                           Cp1252Case{u"ÿ", "ff"},             //
                                           Cp1252Case{u"\u0141\u00f3d\u017a",
                                                      "3ff3643f"},          // Łódź: two outside
                                           Cp1252Case{u"\U0001F600", "3f"}, // one "?" for a pair
                                           Cp1252Case{u"\u0080", "3f"}));   // not a 1252 character

TEST(Cp1252, DecodesTheHighRange)
{
    EXPECT_EQ(cp1252::Decode(QByteArray::fromHex("809c")), QString::fromUtf16(u"€œ"));
    EXPECT_EQ(cp1252::Decode(QByteArray::fromHex("81")).at(0).unicode(), 0x81);
    EXPECT_TRUE(cp1252::IsRepresentable(QStringLiteral("Noël à l'œil")));
    EXPECT_FALSE(cp1252::IsRepresentable(QString::fromUtf16(u"Łódź")));
}

TEST(Cp1252, EncodeIntoStopsAtTheCapacity)
{
    char out[8];
    // Filling with 0x55 makes any byte written past the capacity show up at index 3.
    std::memset(out, 0x55, sizeof out);
    EXPECT_EQ(cp1252::EncodeInto(QString::fromUtf16(u"Œuvre"), out, 3), 3);
    EXPECT_EQ(QByteArray(out, 4).toHex(), QByteArray("8c757655")); // nothing written past the capacity
    // A pair outside the BMP is one "?", and counts as one byte.
    EXPECT_EQ(cp1252::EncodeInto(QString::fromUtf16(u"a\U0001F600bc"), out, 3), 3);
    EXPECT_EQ(QByteArray(out, 3), QByteArray("a?b"));
    EXPECT_EQ(cp1252::EncodeInto(QStringLiteral("abc"), out, 0), 0);
}

TEST(Cp1252, StoredTextIsWhatTheFieldGivesBack)
{
    const struct
    {
        const char16_t* Text;
        int Capacity;
        const char16_t* Stored;
    } cases[] = {
        {u"Noël", 25, u"Noël"},
        {u"ABCDEFGH", 5, u"ABCDE"},
        {u"\u0141\u00f3d\u017a", 25, u"?ód?"},
        {u"\U0001F600\U0001F600abc", 4, u"??ab"}, // a pair is one character of the field
        {u"", 3, u""},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.Text);
        EXPECT_EQ(cp1252::StoredText(text, c.Capacity), QString::fromUtf16(c.Stored)) << text.toStdString();
    }
}
