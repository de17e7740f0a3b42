#include "desktop/UDrawOnDesk.h"

#include <gtest/gtest.h>

namespace {

struct ShadeCase
{
    TColor Color;
    quint8 Percent;
    TColor Expected;
    const char* Why;
};

void PrintTo(const ShadeCase& c, std::ostream* os)
{
    *os << c.Why;
}

class ShadeColor : public ::testing::TestWithParam<ShadeCase>
{
};

// Expected values worked by hand on the 0..240 scale of the colour chooser.
TEST_P(ShadeColor, GivesTheShade)
{
    EXPECT_EQ(GetShadeColor(GetParam().Color, GetParam().Percent), GetParam().Expected) << GetParam().Why;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShadeColor,
    ::testing::Values(
        // White: luminance 240 becomes 204 and 168, greys 216 and 178.
        ShadeCase{0xFFFFFF, 85, 0xD8D8D8, "white at 85"}, ShadeCase{0xFFFFFF, 70, 0xB2B2B2, "white at 70"},
        // Black: luminance 0 is lifted to 50, then 57.5 rounds to 58 (grey 61) and 65 gives grey 69.
        ShadeCase{0x000000, 85, 0x3D3D3D, "black at 85"}, ShadeCase{0x000000, 70, 0x454545, "black at 70"},
        // Grey 138 has luminance 130; 130 x 0.85 = 110.5 goes to the even 110 (grey 116), not 111.
        ShadeCase{0x8A8A8A, 85, 0x747474, "half to even above 50"},
        // Grey 5 has luminance 5; 2.5 goes to the even 2, so 52 x 1.15 = 59.8 gives 60 (grey 63).
        ShadeCase{0x050505, 85, 0x3F3F3F, "half to even below 50"},
        // Pale yellow ($DDFFFF): hue 40, luminance 224, saturation 240 -> 190 and 144.
        ShadeCase{0xDDFFFF, 85, 0xAAEAEA, "pale yellow at 85"},
        // Percent above 100 counts as 100: white keeps its luminance.
        ShadeCase{0xFFFFFF, 150, 0xFFFFFF, "percent capped"}));

struct PartCase
{
    const char* Text;
    int N;
    int Expected;
};

void PrintTo(const PartCase& c, std::ostream* os)
{
    *os << '"' << c.Text << "\" part " << c.N;
}

class RGBPart : public ::testing::TestWithParam<PartCase>
{
};

TEST_P(RGBPart, ReadsThePart)
{
    EXPECT_EQ(GetRGBPart(QString::fromLatin1(GetParam().Text), GetParam().N), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RGBPart,
    ::testing::Values(PartCase{"0 128 255", 1, 0}, PartCase{"0 128 255", 2, 128},
                      PartCase{"0 128 255", 3, 255},
                      // A separator other than a blank makes the part no number.
                      PartCase{"10,20,30", 1, 10}, PartCase{"10,20,30", 2, 0}, PartCase{"10 x 30", 2, 0},
                      // Kept modulo 256.
                      PartCase{"300 0 0", 1, 44},
                      // N is held within 1..3.
                      PartCase{"7 8 9", 0, 7}, PartCase{"7 8 9", 5, 9},
                      // Empty parts give 0.
                      PartCase{"", 1, 0}, PartCase{"5 ", 2, 0},
                      // A tab is a separator, not a blank: the part
                      // starting with it is no number.
                      PartCase{"10\t20\t30", 1, 10}, PartCase{"10\t20\t30", 2, 0},
                      PartCase{"10\t20\t30", 3, 0},
                      // A negative part is out of range; its "-" is a
                      // separator before it.
                      PartCase{"10 -5 20", 3, 0}, PartCase{"-5 10 20", 2, 0}, PartCase{"-5 10 20", 3, 10},
                      // A 32-bit integer at most.
                      PartCase{"2147483647 0 0", 1, 255}, PartCase{"2147483649 0 0", 1, 0},
                      PartCase{"4294967306 0 0", 1, 0}));

TEST(DesktopColor, TakesRedGreenBlueInThatOrder)
{
    EXPECT_EQ(GetDesktopColor(QStringLiteral("0 128 255")), 0xFF8000u);
    EXPECT_EQ(GetDesktopColor(QStringLiteral("1 2 x")), 0x000201u);
    // Malformed settings: each part by the same rule.
    EXPECT_EQ(GetDesktopColor(QStringLiteral("10\t20\t30")), 0x00000Au);
    EXPECT_EQ(GetDesktopColor(QStringLiteral("4294967306 20 30")), 0x1E1400u);
}

TEST(MemoPos, KeepsPresetsAndCentresTheRest)
{
    const std::pair<quint16, quint8> cases[] = {{0, 0}, {8, 8}, {9, 9}, {10, 4}, {85, 4}, {597, 4}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(CheckMemoPos(value), expected) << value;
}

} // namespace
