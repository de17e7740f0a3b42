// The envelope layouts that ship in Prgdat/Envelop.cfg.
#include "TestEnv.h"
#include "shared/Records.h"
#include "shared/TypedFile.h"

#include <gtest/gtest.h>

TEST(ShippedEnvelopes, TheDefaultLayoutThenC5C6AndDlPlacedAutomatically)
{
    const QString path = TTestEnv::ProgramDir() + QStringLiteral("Prgdat/Envelop.cfg");
    const QByteArray bytes = ReadFileBytes(path);
    // The file must hold exactly four 588-byte records, with nothing trailing.
    ASSERT_EQ(bytes.size(), 4 * 588);
    // "ENVELOPPE PAR DÉFAUT": 20 characters, É as Windows-1252 0xC9.
    EXPECT_EQ(bytes.left(21).toHex(' ').toStdString(),
              Hex("14 45 4E 56 45 4C 4F 50 50 45 20 50 41 52 20 44 C9 46 41 55 54").toHex(' ').toStdString());

    TFileOf<TDataEnveloppe> file;
    ASSERT_TRUE(file.OpenReadOnly(path));
    const std::vector<TDataEnveloppe> layouts = file.ReadAll();
    ASSERT_EQ(layouts.size(), 4u);
    // Only these three positions of the default layout are checked; its other fields are left
    // open.
    EXPECT_EQ(layouts[0].XDest, 88);
    EXPECT_EQ(layouts[0].YDest, 37);
    EXPECT_EQ(layouts[0].XExp, 10);

    // Expected values for records 1 to 3. Exp is used for both XExp and YExp, since those layouts
    // place the sender at equal offsets.
    const struct
    {
        const char* Nom;
        quint16 Largeur, Hauteur, Exp, XDest, YDest, InterLigne;
    } expected[] = {
        {"C5 (229 X 162)", 229, 162, 16, 92, 63, 7},
        {"C6 (162 X 114)", 162, 114, 11, 65, 44, 5},
        {"DL (220 X 110)", 220, 110, 11, 88, 43, 5},
    };
    for (int i = 0; i < 3; ++i) {
        // The i + 1 skips the default layout at index 0.
        const TDataEnveloppe& r = layouts[i + 1];
        SCOPED_TRACE(expected[i].Nom);
        // fromLatin1 is enough here because these names are plain ASCII.
        EXPECT_EQ(r.Nom, QString::fromLatin1(expected[i].Nom));
        EXPECT_EQ(r.Largeur, expected[i].Largeur);
        EXPECT_EQ(r.Hauteur, expected[i].Hauteur);
        EXPECT_TRUE(r.AutoExp);
        EXPECT_EQ(r.XExp, expected[i].Exp);
        EXPECT_EQ(r.YExp, expected[i].Exp);
        EXPECT_TRUE(r.AutoDest);
        EXPECT_EQ(r.XDest, expected[i].XDest);
        EXPECT_EQ(r.YDest, expected[i].YDest);
        EXPECT_EQ(r.InterLigne, expected[i].InterLigne);
        EXPECT_TRUE(r.ImprimeExp);
        EXPECT_EQ(r.ExpFontName, QStringLiteral("Arial"));
        EXPECT_EQ(r.DestFontSize, 10);
        EXPECT_FALSE(r.CodePostalEnCase);
    }
}
