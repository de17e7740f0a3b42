#include "DeskFixture.h"

#include <gtest/gtest.h>

namespace {

// A 1280 x 1024 screen with panels on the left (50 px) and at the top (30 px).
struct PanelsTopLeft : public ::testing::Test
{
    TFakeDesktop Desk{QRect(0, 0, 1280, 1024), QRect(50, 30, 1230, 994)};
    TOnDeskGeometry Window{0, 0, 360, 255, 80, 60, 0};
};

TEST_F(PanelsTopLeft, CentreOfTheWorkArea)
{
    // (1230 - 360) / 2 = 435 and (994 - 255) / 2 = 369, counted from the work area's edges.
    EXPECT_EQ(GetWorkAreaCentre(360, 255), QPoint(485, 399));
}

TEST_F(PanelsTopLeft, AnchorOfEachPreset)
{
    const QPoint expected[9] = {{50, 30},   {486, 30}, {920, 30},  {50, 398}, {486, 398},
                                {920, 398}, {50, 769}, {486, 769}, {920, 769}};
    for (int preset = 0; preset < 9; ++preset) {
        QPoint p(-1, -1);
        GetPresetPoint(preset, Window, p);
        EXPECT_EQ(p, expected[preset]) << preset;
    }
    Window.X = -20;
    Window.Y = 7;
    QPoint custom;
    GetPresetPoint(9, Window, custom);
    EXPECT_EQ(custom, QPoint(-20, 7));
    QPoint untouched(3, 4);
    GetPresetPoint(10, Window, untouched);
    EXPECT_EQ(untouched, QPoint(3, 4));
}

TEST_F(PanelsTopLeft, PointBackToItsPreset)
{
    // Anchors moved by the margins as the placement window is: away from the
    // edges on the sides, not on the middle row or the centre column.
    for (int preset = 0; preset < 9; ++preset) {
        QPoint p;
        GetPresetPoint(preset, Window, p);
        if (preset <= 2) p.ry() += Window.StepVert;
        if (preset >= 6) p.ry() -= Window.StepVert;
        if (preset % 3 == 0) p.rx() += Window.StepHz;
        if (preset % 3 == 2) p.rx() -= Window.StepHz;
        EXPECT_EQ(GetPointPreset(p, Window), preset) << preset;
    }
    EXPECT_EQ(GetPointPreset(QPoint(840, 709), Window), 8);
    // One pixel off any anchor is a custom position.
    EXPECT_EQ(GetPointPreset(QPoint(130, 91), Window), 9);
    EXPECT_EQ(GetPointPreset(QPoint(50, 30), Window), 9);
}

} // namespace
