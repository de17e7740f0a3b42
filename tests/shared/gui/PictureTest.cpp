// Decoding the pictures a photo is loaded from.
#include "shared/gui/Picture.h"
#include "TestEnv.h"

#include <QBuffer>
#include <QImageWriter>

#include <gtest/gtest.h>

namespace {

// A 2 x 1 Windows bitmap, 24 bits, written by hand: red then blue.
QByteArray TwoPixelBitmap()
{
    return Hex("424d 3e000000 0000 0000 36000000"                                         // file header
               "28000000 02000000 01000000 0100 1800 00000000 08000000 00000000 00000000" // info header
               "00000000 00000000"
               "0000ff ff0000 0000"); // one row: blue-green-red per pixel, padded to 4 bytes
}

// A 1 x 1 icon holding a 32-bit bitmap, written by hand: opaque green.
QByteArray OnePixelIcon()
{
    return Hex("0000 0100 0100"                          // icon directory, one image
               "01 01 00 00 0100 2000 30000000 16000000" // 1 x 1, 32 bits, 48 bytes at 22
               "28000000 01000000 02000000 0100 2000 00000000 00000000 00000000 00000000"
               "00000000 00000000"
               "00ff00ff"   // the pixel (blue, green, red, alpha)
               "00000000"); // the transparency mask, one padded row
}

QByteArray JpegOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(95);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return bytes;
}

} // namespace

TEST(DecodePicture, WindowsBitmap)
{
    const QImage image = DecodePicture(TwoPixelBitmap());
    ASSERT_EQ(image.size(), QSize(2, 1));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(1, 0), QColor(Qt::blue));
}

TEST(DecodePicture, Icon)
{
    const QImage image = DecodePicture(OnePixelIcon());
    ASSERT_EQ(image.size(), QSize(1, 1));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::green));
}

TEST(DecodePicture, JpegThroughLibjpeg)
{
    QImage source(16, 8, QImage::Format_RGB32);
    source.fill(QColor(200, 40, 40));
    const QImage image = DecodePicture(JpegOf(source));
    ASSERT_EQ(image.size(), QSize(16, 8));
    const QColor pixel = image.pixelColor(8, 4);
    EXPECT_NEAR(pixel.red(), 200, 6);
    EXPECT_NEAR(pixel.green(), 40, 6);
    EXPECT_NEAR(pixel.blue(), 40, 6);
}

TEST(DecodePicture, GreyJpegComesOutInColour)
{
    QImage source(4, 4, QImage::Format_Grayscale8);
    source.fill(128);
    const QImage image = DecodeJpeg(JpegOf(source));
    ASSERT_EQ(image.size(), QSize(4, 4));
    EXPECT_NEAR(image.pixelColor(1, 1).green(), 128, 4);
}

TEST(DecodePicture, WhatCannotBeDecodedGivesNoPicture)
{
    QImage source(16, 8, QImage::Format_RGB32);
    source.fill(Qt::white);
    const QByteArray jpeg = JpegOf(source);
    const struct
    {
        const char* What;
        QByteArray Bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"metafile", Hex("d7cdc69a 0000")},              // a placeable metafile's key
        {"enhanced metafile", Hex("01000000 6c000000")}, // EMR_HEADER
        {"jpeg header only", jpeg.left(20)},             // libjpeg gives up: no crash, no picture
        {"bitmap header only", TwoPixelBitmap().left(20)},
        {"text", QByteArray("not a picture")},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(DecodePicture(c.Bytes).isNull()) << c.What;
}

TEST(LoadPicture, MissingFileGivesNoPicture)
{
    TTestEnv env;
    EXPECT_TRUE(LoadPicture(env.TempDir() + QStringLiteral("none.bmp")).isNull());
    const QString path = env.TempDir() + QStringLiteral("p.bmp");
    ASSERT_TRUE(WriteFileBytes(path, TwoPixelBitmap()));
    EXPECT_EQ(LoadPicture(path).size(), QSize(2, 1));
}

TEST(EncodeImage, GivesTheFormatsBytes)
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QByteArray bmp = EncodeImage(image, "BMP");
    ASSERT_GE(bmp.size(), 54);
    EXPECT_TRUE(bmp.startsWith("BM"));
    EXPECT_EQ(QImage::fromData(bmp, "BMP").size(), QSize(3, 2));
    EXPECT_TRUE(EncodeImage(QImage(), "BMP").isEmpty());
}
