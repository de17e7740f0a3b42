// The application icon as the windows and the menu ask for it: drawn at the
// size asked, wherever it is asked, and filling its square.
#include "shared/gui/ApplicationIcon.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// The bounds of the pixels that are not fully transparent.
QRect DrawnBounds(const QImage& image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).alpha() > 0) bounds |= QRect(x, y, 1, 1);
    return bounds;
}

struct TIconSize
{
    int size;
    qreal ratio;
};

class ApplicationIconSize : public ::testing::TestWithParam<TIconSize>
{
};

TEST_P(ApplicationIconSize, DrawnAtTheSizeAskedAndFillingIt)
{
    const auto [size, ratio] = GetParam();
    const QPixmap pixmap = ApplicationIcon().pixmap(QSize(size, size), ratio);
    const int device = qRound(size * ratio);
    ASSERT_EQ(pixmap.size(), QSize(device, device));
    const QImage image = pixmap.toImage();
    const QRect bounds = DrawnBounds(image);
    // The book spans the square's height and nearly its width, centred.
    EXPECT_LE(bounds.top(), device / 8);
    EXPECT_GE(bounds.bottom(), device - 1 - device / 8);
    EXPECT_LE(bounds.left(), device / 8);
    EXPECT_GE(bounds.right(), device - 1 - device / 8);
    // Opaque in the middle (the cover's label), transparent at the corner.
    EXPECT_EQ(image.pixelColor(device / 2, device / 2).alpha(), 255);
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ApplicationIconSize,
                         ::testing::Values(TIconSize{16, 1}, TIconSize{24, 1}, TIconSize{48, 1},
                                           TIconSize{256, 1}, TIconSize{32, 2}, TIconSize{20, 1.5}));

TEST(ApplicationIcon, PaintedOnlyInsideTheRectangleAsked)
{
    // A window's title bar paints the icon into a square somewhere in a
    // larger surface.
    QImage surface(200, 120, QImage::Format_ARGB32_Premultiplied);
    surface.fill(Qt::transparent);
    const QRect square(130, 40, 48, 48);
    {
        QPainter painter(&surface);
        ApplicationIcon().paint(&painter, square);
    }
    const QRect bounds = DrawnBounds(surface);
    ASSERT_FALSE(bounds.isEmpty());
    EXPECT_TRUE(square.contains(bounds))
        << bounds.x() << "," << bounds.y() << " " << bounds.width() << "x" << bounds.height();
    EXPECT_GE(bounds.height(), 40);
}

} // namespace
