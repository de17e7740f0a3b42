// The envelope layout record against a hand-made byte image.
#include "TestEnv.h"
#include "shared/Records.h"

#include <gtest/gtest.h>

namespace {

// Hex bytes placed at an offset of a 588-byte image.
void Put(QByteArray& image, int offset, const char* hex)
{
    const QByteArray bytes = Hex(hex);
    image.replace(offset, bytes.size(), bytes);
}

// Every field set, pads filled with 0xAA (never read, written as zero).
QByteArray Fixture(char pad)
{
    QByteArray image(588, '\0');
    Put(image, 0, "03 C9 54 C9"); // Nom "ÉTÉ" in Windows-1252
    Put(image, 26, "01");         // Orientation
    image[27] = pad;
    Put(image, 28, "DC 00");              // Largeur 220
    Put(image, 30, "6E 00");              // Hauteur 110
    Put(image, 32, "05 41 72 69 61 6C");  // ExpFontName "Arial"
    Put(image, 288, "08 00 00 00");       // ExpFontSize 8
    Put(image, 292, "FF 00 00 00");       // ExpFontColor red ($0000FF)
    Put(image, 296, "05 01 01");          // ExpFontStyle bold+underline, ExpBold, ImprimeExp
    Put(image, 299, "05 43 6F 75 72 73"); // DestFontName "Cours"
    image[555] = pad;
    Put(image, 556, "0C 00 00 00"); // DestFontSize 12
    Put(image, 560, "56 34 12 00"); // DestFontColor $123456
    Put(image, 564, "02 00 01");    // DestFontStyle italic, DestBold 0, AutoExp
    image[567] = pad;
    Put(image, 568, "0B 00 0C 00"); // XExp 11, YExp 12
    Put(image, 572, "00");          // AutoDest
    image[573] = pad;
    Put(image, 574, "20 01 2B 00");             // XDest 288, YDest 43
    Put(image, 578, "05 01");                   // InterLigne 5, CodePostalEnCase
    Put(image, 580, "08 00 07 00 64 00 FF FF"); // HCase 8, LCase 7, XCase 100, YCase 65535
    return image;
}

} // namespace

TEST(EnveloppeRecord, DecodesEveryFieldAtItsOffset)
{
    const TDataEnveloppe r = TDataEnveloppe::decode(Fixture('\xAA').constData());
    EXPECT_EQ(r.Nom, QStringLiteral("ÉTÉ"));
    EXPECT_EQ(r.Orientation, 1);
    EXPECT_EQ(r.Largeur, 220);
    EXPECT_EQ(r.Hauteur, 110);
    EXPECT_EQ(r.ExpFontName, QStringLiteral("Arial"));
    EXPECT_EQ(r.ExpFontSize, 8);
    EXPECT_EQ(r.ExpFontColor, 0xFF);
    EXPECT_EQ(r.ExpFontStyle, 5);
    EXPECT_TRUE(r.ExpBold);
    EXPECT_TRUE(r.ImprimeExp);
    EXPECT_EQ(r.DestFontName, QStringLiteral("Cours"));
    EXPECT_EQ(r.DestFontSize, 12);
    EXPECT_EQ(r.DestFontColor, 0x123456);
    EXPECT_EQ(r.DestFontStyle, 2);
    EXPECT_FALSE(r.DestBold);
    EXPECT_TRUE(r.AutoExp);
    EXPECT_EQ(r.XExp, 11);
    EXPECT_EQ(r.YExp, 12);
    EXPECT_FALSE(r.AutoDest);
    EXPECT_EQ(r.XDest, 288);
    EXPECT_EQ(r.YDest, 43);
    EXPECT_EQ(r.InterLigne, 5);
    EXPECT_TRUE(r.CodePostalEnCase);
    EXPECT_EQ(r.HCase, 8);
    EXPECT_EQ(r.LCase, 7);
    EXPECT_EQ(r.XCase, 100);
    EXPECT_EQ(r.YCase, 65535);
}

TEST(EnveloppeRecord, EncodesTheSameBytesWithZeroPads)
{
    const TDataEnveloppe r = TDataEnveloppe::decode(Fixture('\xAA').constData());
    EXPECT_EQ(r.encode().toHex(' ').toStdString(), Fixture('\0').toHex(' ').toStdString());
}
