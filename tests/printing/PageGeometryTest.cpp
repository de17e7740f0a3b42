// Millimetres and dots, exactly and rounded half to even.
#include "printing/PageGeometry.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct TMmCase
{
    double Mm;
    int Dpi;
    qint32 Dots;
};

void PrintTo(const TMmCase& c, std::ostream* os)
{
    *os << c.Mm << " mm at " << c.Dpi << " dpi";
}

class MmToDots : public ::testing::TestWithParam<TMmCase>
{
};

struct TDotsCase
{
    qint64 Dots;
    int Dpi;
    qint32 Mm;
};

void PrintTo(const TDotsCase& c, std::ostream* os)
{
    *os << c.Dots << " dots at " << c.Dpi << " dpi";
}

class DotsToMm : public ::testing::TestWithParam<TDotsCase>
{
};

} // namespace

// Every row of the table below is checked through this one assertion. The halves at 254 dpi show
// the rounding: 0.25 mm is 2.5 dots and gives 2, 0.35 mm is 3.5 and gives 4, 0.45 mm is 4.5 and
// gives 4, and negatives mirror this, so -0.35 gives -4.
TEST_P(MmToDots, RoundsTheExactProductHalfToEven)
{
    const TMmCase c = GetParam();
    EXPECT_EQ(MmToDotsAt(c.Mm, c.Dpi), c.Dots);
}

// Each row's dots are mm × dpi / 25.4 rounded half to even. For example, 210 mm at 600 dpi is
// 4960.63, which gives 4961, and 0 mm gives 0. At 127 mm and 1 dpi, 12.7 mm is 0.5 dot, which goes
// to the even 0, and 38.1 mm is 1.5 dots, which goes to 2.
INSTANTIATE_TEST_SUITE_P(Cases, MmToDots,
                         ::testing::Values(TMmCase{25, 600, 591}, // 590.55
                                           TMmCase{0.4, 600, 9},  // 9.45
                                           TMmCase{210, 600, 4961}, TMmCase{0, 600, 0},
                                           // 254 dpi is 10 dots per millimetre: the halves fall on .x5
                                           TMmCase{0.25, 254, 2}, TMmCase{0.35, 254, 4},
                                           TMmCase{0.45, 254, 4}, TMmCase{1.15, 254, 12},
                                           TMmCase{-0.25, 254, -2}, TMmCase{-0.35, 254, -4},
                                           // 127 mm at 1 dpi is exactly 5 dots; 25.4 mm at 5 dpi is 5 dots
                                           TMmCase{127, 1, 5}, TMmCase{25.4, 5, 5}, TMmCase{12.7, 1, 0},
                                           TMmCase{38.1, 1, 2}));

// Each row's millimetres are dots × 25.4 / dpi rounded half to even. 25 dots at 254 dpi is 2.5 mm
// and gives 2, 35 dots is 3.5 mm and gives 4, and 7016 dots at 600 dpi is 297.01 mm and gives 297.
// The last row shows that a resolution of 0 gives 0 rather than a division.
TEST_P(DotsToMm, RoundsTheExactQuotientHalfToEven)
{
    const TDotsCase c = GetParam();
    EXPECT_EQ(DotsToMmAt(c.Dots, c.Dpi), c.Mm);
}

INSTANTIATE_TEST_SUITE_P(Cases, DotsToMm,
                         ::testing::Values(TDotsCase{591, 600, 25},
                                           // 63.5 mm exactly: a double quotient gives 63.4999...
                                           TDotsCase{240, 96, 64}, TDotsCase{25, 254, 2},
                                           TDotsCase{35, 254, 4}, TDotsCase{-25, 254, -2},
                                           TDotsCase{7016, 600, 297}, TDotsCase{100, 0, 0}));

// Physical sizes cut the fraction toward zero instead of rounding, so a page just short of 297 mm
// reports 296.
TEST(PageGeometry, PhysicalSizesDropTheFraction)
{
    EXPECT_EQ(DotsToMmTruncAt(7016, 600), 297); // 297.01
    EXPECT_EQ(DotsToMmTruncAt(7015, 600), 296); // 296.97, which rounding would make 297
    // A zero resolution gives 0 here as in DotsToMmAt.
    EXPECT_EQ(DotsToMmTruncAt(7016, 0), 0);
}

// The first argument is in tenths of a millimetre. 2970 tenths at 600 dpi is 297 × 600 / 25.4 =
// 7015.75, which gives 7016. At 127 dpi, 2.5 mm is exactly 12.5 dots and 3.5 mm is 17.5, and these
// exact halves round to the even 12 and 18.
TEST(PageGeometry, TenthsOfMillimetresGiveThePaperInDots)
{
    EXPECT_EQ(TenthsToDotsAt(2970, 600), 7016); // 7015.75
    EXPECT_EQ(TenthsToDotsAt(2100, 600), 4961);
    EXPECT_EQ(TenthsToDotsAt(25, 127), 12); // 12.5
    EXPECT_EQ(TenthsToDotsAt(35, 127), 18); // 17.5
}

// The function rounds the quotient n / d half to even. 5/2 = 2.5 gives 2, 7/2 = 3.5 gives 4, -5/2
// = -2.5 gives -2, and non-halves round to the nearest: 8/3 = 2.67 gives 3 and 7/3 = 2.33 gives 2.
TEST(PageGeometry, RoundHalfEvenOfAQuotient)
{
    EXPECT_EQ(RoundHalfEven(5, 2), 2);
    EXPECT_EQ(RoundHalfEven(7, 2), 4);
    EXPECT_EQ(RoundHalfEven(-5, 2), -2);
    EXPECT_EQ(RoundHalfEven(8, 3), 3);
    EXPECT_EQ(RoundHalfEven(7, 3), 2);
}
