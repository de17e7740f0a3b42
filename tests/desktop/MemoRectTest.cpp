#include "DeskFixture.h"

#include "TestEnv.h"

#include <gtest/gtest.h>

namespace {

QStringList Lines(int count, const QString& text = QStringLiteral("3Rendez-vous"))
{
    return QStringList(count, text);
}

struct RectCase
{
    const char* Why;
    QRect WorkArea;
    TOnDeskGeometry Geometry;
    int LineCount;
    bool Wide; // lines wider than the work area
    TRect Expected;
};

void PrintTo(const RectCase& c, std::ostream* os)
{
    *os << c.Why;
}

class MemoRect : public ::testing::TestWithParam<RectCase>
{
};

// The screen is 1280 x 1024; short lines give the smallest box, 341 x 231.
TEST_P(MemoRect, PlacesTheBox)
{
    const RectCase& c = GetParam();
    TFakeDesktop desk(QRect(0, 0, 1280, 1024), c.WorkArea);
    TTestEnv env;
    env.Decl().OnDeskFontName = QStringLiteral("Arial");
    env.Decl().OnDeskFontSize = 9;
    QImage canvas(10, 10, QImage::Format_RGB32);
    const QStringList lines = c.Wide
                                  ? Lines(c.LineCount, QStringLiteral("3") + QString(400, QLatin1Char('W')))
                                  : Lines(c.LineCount);
    EXPECT_EQ(GetMemoRect(env.Decl(), c.Geometry, lines, canvas), c.Expected);
}

const QRect kTaskBarBottom(0, 0, 1280, 994);

INSTANTIATE_TEST_SUITE_P(
    Table, MemoRect,
    ::testing::Values(
        RectCase{"preset 0 with margins 80",
                 kTaskBarBottom,
                 {0, 0, 0, 0, 80, 80, 0},
                 1,
                 false,
                 {88, 93, 429, 324}},
        // Anchor WR - 360: the box ends 91 px from the right edge.
        RectCase{"preset 2", kTaskBarBottom, {920, 0, 0, 0, 80, 80, 2}, 3, false, {848, 93, 1189, 324}},
        // Anchor WB - 255: 231 px high ends at WB - 91, six lines (261 px) at WB - 61.
        RectCase{"preset 6", kTaskBarBottom, {0, 739, 0, 0, 80, 80, 6}, 5, false, {88, 672, 429, 903}},
        RectCase{
            "preset 6, six lines", kTaskBarBottom, {0, 739, 0, 0, 80, 80, 6}, 6, false, {88, 672, 429, 933}},
        // Lines wider than the work area: the box is as wide as it, no margin left.
        RectCase{"wide lines", kTaskBarBottom, {0, 0, 0, 0, 80, 80, 0}, 2, true, {0, 93, 1280, 324}},
        // More lines than the work area holds: the box fills its height.
        RectCase{"forty lines", kTaskBarBottom, {0, 0, 0, 0, 80, 80, 0}, 40, false, {88, 0, 429, 994}},
        // The vertical margin shrinks to what fits: 994 - 231 = 763.
        RectCase{"margin too large", kTaskBarBottom, {0, 0, 0, 0, 80, 900, 0}, 1, false, {88, 763, 429, 994}},
        // Centre of a work area that starts after a 60 px panel on the left.
        RectCase{"preset 4, panel on the left",
                 QRect(60, 0, 1220, 1024),
                 {0, 0, 0, 0, 80, 80, 4},
                 1,
                 false,
                 {499, 396, 840, 627}},
        RectCase{"preset 4, panel at the top",
                 QRect(0, 40, 1280, 984),
                 {0, 0, 0, 0, 80, 80, 4},
                 1,
                 false,
                 {469, 416, 810, 647}},
        // Custom: no margins, and kept inside the work area whatever the
        // settings file says, with the pin (8 px left of the box, 12 above)
        // and the shadow (10 px right and below).
        RectCase{"preset 9", kTaskBarBottom, {100, 50, 0, 0, 80, 80, 9}, 1, false, {108, 63, 449, 294}},
        RectCase{"preset 9 at the pin's edge",
                 kTaskBarBottom,
                 {0, -1, 0, 0, 80, 80, 9},
                 1,
                 false,
                 {8, 12, 349, 243}},
        RectCase{
            "preset 9, negative X", kTaskBarBottom, {-100, 50, 0, 0, 80, 80, 9}, 1, false, {8, 63, 349, 294}},
        RectCase{"preset 9, above a panel at the top",
                 QRect(0, 40, 1280, 984),
                 {100, -500, 0, 0, 80, 80, 9},
                 1,
                 false,
                 {108, 52, 449, 283}},
        RectCase{"preset 9 past the corner",
                 kTaskBarBottom,
                 {1200, 900, 0, 0, 80, 80, 9},
                 1,
                 false,
                 {929, 753, 1270, 984}},
        RectCase{"preset 9 at the ends of the integers",
                 kTaskBarBottom,
                 {2147483647, -2147483647 - 1, 0, 0, 80, 80, 9},
                 1,
                 false,
                 {929, 12, 1270, 243}},
        // Too wide or too high for the pin and the shadow: the box starts
        // at the work area's edge, as for the presets.
        RectCase{
            "preset 9, wide lines", kTaskBarBottom, {-100, 50, 0, 0, 80, 80, 9}, 2, true, {0, 63, 1280, 294}},
        RectCase{"preset 9, forty lines",
                 kTaskBarBottom,
                 {100, -50, 0, 0, 80, 80, 9},
                 40,
                 false,
                 {108, 0, 449, 994}}));

} // namespace
