/*
 * Checks how GetDesktopBitmap renders the desktop as it looks before any note is drawn. It covers
 * the background colour from the settings string, the wallpaper placed by each style, the device
 * pixel ratio, a slideshow file, several picture formats, and the error and fallback cases. The
 * fixture writes a 4 x 2 picture of four colours to a temporary file and sets the background to "0
 * 128 255". Each test sets the fake backend's picture and style, then calls Capture, which also
 * checks the returned status.
 */
#include "DeskFixture.h"

#include "TestEnv.h"

#include <gtest/gtest.h>

namespace {

using platform::TWallpaperStyle;

// Four distinct pure colours let each quadrant of the picture be found after placement. Unscaled
// copies are compared exactly; scaled ones go through Near with a tolerance.
const QColor kA(255, 0, 0), kB(0, 255, 0), kC(0, 0, 255), kD(255, 255, 0);

// A 4 x 2 picture: left half A over C, right half B over D.
QImage Picture()
{
    QImage p(4, 2, QImage::Format_RGB32);
    for (int x = 0; x < 4; ++x) {
        p.setPixelColor(x, 0, x < 2 ? kA : kB);
        p.setPixelColor(x, 1, x < 2 ? kC : kD);
    }
    return p;
}

class DesktopBitmap : public ::testing::Test
{
protected:
    DesktopBitmap()
    {
        // The slideshow test names this file relatively as fond.png, so it has to stay in TempDir
        // beside the XML file.
        file = env.TempDir() + QStringLiteral("fond.png");
        Picture().save(file);
        // Red, green and blue separated by blanks; this must agree with the `background` field
        // below.
        desk.Backend->Current.Background = QStringLiteral("0 128 255");
    }

    // EXPECT rather than ASSERT, so a wrong status still returns whatever bitmap was produced and
    // the test goes on.
    QImage Capture(TDeskStatus expected = TDeskStatus::Ok)
    {
        QImage bitmap;
        EXPECT_EQ(GetDesktopBitmap(env.Decl(), bitmap), expected);
        return bitmap;
    }

    // Screen and work area are both 8 x 6, so the bitmap is 8 x 6 with no panel taken off.
    TFakeDesktop desk{QRect(0, 0, 8, 6), QRect(0, 0, 8, 6)};
    TTestEnv env;
    QString file;
    const QColor background{0, 128, 255};
};

TEST_F(DesktopBitmap, NoWallpaperIsTheBackgroundColour)
{
    const QImage bitmap = Capture();
    ASSERT_EQ(bitmap.size(), QSize(8, 6));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(bitmap.pixelColor(x, y), background) << x << "," << y;
}

TEST_F(DesktopBitmap, MissingWallpaperFileIsNoWallpaper)
{
    desk.Backend->Current.Picture = env.TempDir() + QStringLiteral("parti.png");
    // A picture path that does not exist still gives status Ok and only the background colour.
    EXPECT_EQ(Capture().pixelColor(0, 0), background);
}

TEST_F(DesktopBitmap, CentredTiledAndStretched)
{
    desk.Backend->Current.Picture = file;
    desk.Backend->Current.Style = TWallpaperStyle::Centred;
    // Centred puts the picture on (2, 2)..(5, 3): A at its top-left, D at its bottom-right, with
    // background just outside on either side.
    QImage b = Capture();
    // At ((8 - 4) / 2, (6 - 2) / 2) on the background colour.
    EXPECT_EQ(b.pixelColor(1, 2), background);
    EXPECT_EQ(b.pixelColor(2, 2), kA);
    EXPECT_EQ(b.pixelColor(5, 3), kD);
    EXPECT_EQ(b.pixelColor(6, 3), background);

    desk.Backend->Current.Style = TWallpaperStyle::Tiled;
    // Tiling starts at the origin with a period of 4 x 2. At (7, 5), 7 mod 4 = 3 is the right half
    // and 5 mod 2 = 1 is the bottom row, so D. At (6, 4), 6 mod 4 = 2 and 4 mod 2 = 0 give B.
    b = Capture();
    EXPECT_EQ(b.pixelColor(0, 0), kA);
    EXPECT_EQ(b.pixelColor(4, 0), kA);
    EXPECT_EQ(b.pixelColor(7, 5), kD);
    EXPECT_EQ(b.pixelColor(6, 4), kB);

    desk.Backend->Current.Style = TWallpaperStyle::Stretched;
    b = Capture();
    // Stretched to 8 x 6, the corners keep their quadrant's colour within the smoothing tolerance.
    EXPECT_TRUE(Near(b.pixel(0, 0), kA, 40));
    EXPECT_TRUE(Near(b.pixel(7, 5), kD, 40));
}

TEST_F(DesktopBitmap, ZoomedCoversAndScaledFits)
{
    // A 4 x 2 picture on an 8 x 8 screen: zoomed to 16 x 8 with its middle
    // shown, scaled to 8 x 4 between two bands of background.
    desk.Geometry = desk.WorkArea = QRect(0, 0, 8, 8);
    desk.Backend->Current.Picture = file;
    desk.Backend->Current.Style = TWallpaperStyle::Zoomed;
    // Zoomed by 4, screen x 0 maps to picture x 1 (left half, A) and screen x 7 to about x 2.75
    // (right half, bottom row D).
    QImage b = Capture();
    EXPECT_TRUE(Near(b.pixel(0, 0), kA, 40));
    EXPECT_TRUE(Near(b.pixel(7, 7), kD, 40));
    desk.Backend->Current.Style = TWallpaperStyle::Scaled;
    // Scaled by 2 to 8 x 4, the picture fills rows 2..5; rows 0..1 and 6..7 stay background.
    b = Capture();
    EXPECT_EQ(b.pixelColor(0, 0), background);
    EXPECT_EQ(b.pixelColor(7, 7), background);
    EXPECT_TRUE(Near(b.pixel(0, 2), kA, 40));
}

TEST_F(DesktopBitmap, FollowsTheDevicePixelRatio)
{
    // At ratio 2 the bitmap is 16 x 12 device pixels. The unscaled 4 x 2 picture is centred at
    // ((16 - 4) / 2, (12 - 2) / 2) = (6, 5).
    desk.Ratio = 2;
    desk.Backend->Current.Picture = file;
    desk.Backend->Current.Style = TWallpaperStyle::Centred;
    const QImage b = Capture();
    EXPECT_EQ(b.size(), QSize(16, 12));
    EXPECT_EQ(b.devicePixelRatio(), 2.0);
    // The picture's own pixels, unscaled, in the middle of the device pixels.
    EXPECT_EQ(b.pixelColor(6, 5), kA);
    EXPECT_EQ(b.pixelColor(5, 5), background);
}

TEST_F(DesktopBitmap, SlideshowShowsItsFirstPicture)
{
    // Slideshow file names are taken relative to the XML file's folder. Only the first static
    // entry, fond.png, is expected to show.
    const QString xml = env.TempDir() + QStringLiteral("jour.xml");
    ASSERT_TRUE(
        WriteFileBytes(xml, "<background><starttime><year>2024</year></starttime>"
                            "<static><duration>60</duration><file>fond.png</file></static>"
                            "<static><duration>60</duration><file>autre.png</file></static></background>"));
    desk.Backend->Current.Picture = xml;
    desk.Backend->Current.Style = TWallpaperStyle::Tiled;
    EXPECT_EQ(Capture().pixelColor(0, 0), kA);
}

TEST_F(DesktopBitmap, ReadsTheUsualPictureFormats)
{
    // GNOME's own wallpapers are WebP, photos JPEG, old wallpapers BMP.
    for (const char* format : {"bmp", "jpg", "webp", "svg"}) {
        // SVG is written as markup rather than through QImage::save. The other formats save an 8 x
        // 6 orange fill, and tolerance 8 absorbs JPEG loss.
        const QString name = env.TempDir() + QStringLiteral("fond.") + QString::fromLatin1(format);
        if (QLatin1String(format) == QLatin1String("svg")) {
            ASSERT_TRUE(WriteFileBytes(name, "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='6'>"
                                             "<rect width='8' height='6' fill='#ff8000'/></svg>"));
        } else {
            QImage solid(8, 6, QImage::Format_RGB32);
            solid.fill(QColor(255, 128, 0));
            ASSERT_TRUE(solid.save(name, format)) << format;
        }
        desk.Backend->Current.Picture = name;
        EXPECT_TRUE(Near(Capture().pixel(4, 3), QColor(255, 128, 0), 8)) << format;
    }
}

TEST_F(DesktopBitmap, UnreadablePictureIsAnError)
{
    const QString bad = env.TempDir() + QStringLiteral("faux.jpg");
    // Text bytes behind a .jpg name give PictureUnreadable and a null image, not a background-only
    // bitmap.
    ASSERT_TRUE(WriteFileBytes(bad, "pas une image"));
    desk.Backend->Current.Picture = bad;
    EXPECT_TRUE(Capture(TDeskStatus::PictureUnreadable).isNull());
}

TEST_F(DesktopBitmap, UnreadableSettingsShowBlack)
{
    // When the settings cannot be read, the bitmap is black rather than the fixture's background
    // colour.
    desk.Backend->ReadOk = false;
    EXPECT_EQ(Capture().pixelColor(3, 3), QColor(0, 0, 0));
}

} // namespace
