#include "TestEnv.h"
#include "shared/Cp1252.h"
#include "shared/Records.h"
#include "shared/TypedFile.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// A contact image with only the fields of its dates set, at their offsets.
QByteArray DatesImage()
{
    QByteArray image(680, '\0');
    image.replace(0, 4, Hex("05000000"));                      // NumFiche 5
    image.replace(5, 4, Hex("03 4e6f6d"));                     // Nom "Nom" (not read)
    image.replace(598, 4, Hex("03 42616c"));                   // Description "Bal"
    image.replace(656, 6, Hex("3301 6e01 c800"));              // 307, 366, 200
    image.replace(662, 3, Hex("01 02 03"));                    // leads
    image.replace(668, 12, Hex("0a000000 0b000000 ffffffff")); // indexes 10, 11, -1
    return image;
}

TEST(PersoDates, ReadsTheDateFieldsOfAContactImage)
{
    const QByteArray image = DatesImage();
    const TPersoDates d = TPersoDates::decode(image.constData());
    EXPECT_EQ(d.NumFiche, 5);
    EXPECT_EQ(d.Description, u"Bal");
    EXPECT_EQ((std::array{d.DateAniv, d.DateFete, d.DateAutre}), (std::array<NumDate, 3>{307, 366, 200}));
    EXPECT_EQ((std::array{d.AlarmeAniv, d.AlarmeFete, d.AlarmeAutre}), (std::array<quint8, 3>{1, 2, 3}));
    EXPECT_EQ((std::array{d.NumRecAniv, d.NumRecFete, d.NumRecAutre}), (std::array{10, 11, -1}));

    // Without another date its label is not read.
    QByteArray noOther = image;
    noOther.replace(660, 2, Hex("0000"));
    EXPECT_TRUE(TPersoDates::decode(noOther.constData()).Description.isEmpty());
}

TEST(PersoDates, WritesTheIndexesAndNothingElse)
{
    const QByteArray before = DatesImage();
    QByteArray after = before;
    TPersoDates d;
    d.NumFiche = 99; // not written
    d.NumRecAniv = 0;
    d.NumRecFete = -1;
    d.NumRecAutre = 258;
    d.encodeIndexes(after.data());
    QByteArray expected = before;
    expected.replace(668, 12, Hex("00000000 ffffffff 02010000"));
    EXPECT_EQ(after.toHex().toStdString(), expected.toHex().toStdString());
}

// The partial decoders against the whole-record decode of one image in which
// no two bytes in a row are alike: a field that one of them reads a byte off
// gives another value there.
TEST(PartialContactDecoders, ReadWhatTheWholeDecodeReads)
{
    QByteArray image(TDataPerso::Size, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = char((i * 131 + 7) & 0xff);
    const TDataPerso full = TDataPerso::decode(image.constData());
    ASSERT_NE(full.DateAutre, 0); // so that the dates' decoder reads the label too

    const TPersoNames names = TPersoNames::decode(image.constData());
    EXPECT_EQ(names.NumFiche, full.NumFiche);
    EXPECT_EQ(names.Prive, full.Prive);
    EXPECT_EQ(cp1252::Decode(names.Nom.toByteArray()), full.Nom);
    EXPECT_EQ(cp1252::Decode(names.Prenom.toByteArray()), full.Prenom);
    EXPECT_EQ(cp1252::Decode(names.Tel1.toByteArray()), full.Tel1);
    EXPECT_EQ(cp1252::Decode(names.Mobile.toByteArray()), full.Mobile);

    const TPersoDates dates = TPersoDates::decode(image.constData());
    EXPECT_EQ(dates.NumFiche, full.NumFiche);
    EXPECT_EQ(dates.Description, full.Description);
    EXPECT_EQ((std::array{dates.DateAniv, dates.DateFete, dates.DateAutre}),
              (std::array{full.DateAniv, full.DateFete, full.DateAutre}));
    EXPECT_EQ((std::array{dates.AlarmeAniv, dates.AlarmeFete, dates.AlarmeAutre}),
              (std::array{full.AlarmeAniv, full.AlarmeFete, full.AlarmeAutre}));
    EXPECT_EQ((std::array{dates.NumRecAniv, dates.NumRecFete, dates.NumRecAutre}),
              (std::array{full.NumRecAniv, full.NumRecFete, full.NumRecAutre}));

    // The three index numbers written in place read back through the whole
    // decode as those numbers, every other field as it was.
    TPersoDates moved = dates;
    moved.NumRecAniv = 0x01020304;
    moved.NumRecFete = -1;
    moved.NumRecAutre = 32499;
    QByteArray after = image;
    moved.encodeIndexes(after.data());
    TDataPerso expected = full;
    expected.NumRecAniv = moved.NumRecAniv;
    expected.NumRecFete = moved.NumRecFete;
    expected.NumRecAutre = moved.NumRecAutre;
    EXPECT_EQ(TDataPerso::decode(after.constData()).encode().toHex(), expected.encode().toHex());
}

TEST(TypedFileRanges, WritesWholeRecordsFromAPosition)
{
    TTestEnv env;
    const QString path = env.TempDir() + QStringLiteral("Birthday.fic");
    ASSERT_TRUE(WriteFileBytes(path, QByteArray(2 * 52, 'a')));
    TFileOf<TDataBirthDay> file;
    ASSERT_TRUE(file.OpenOrCreate(path));
    EXPECT_TRUE(file.WriteRawRange(1, QByteArray(2 * 52, 'b'))); // over the last, then appended
    EXPECT_EQ(ReadFileBytes(path), QByteArray(52, 'a') + QByteArray(2 * 52, 'b'));
    EXPECT_TRUE(file.WriteRawRange(3, QByteArray(52, 'c')));
    EXPECT_EQ(file.Count(), 4);
    // No hole past the end, no partial record.
    EXPECT_FALSE(file.WriteRawRange(5, QByteArray(52, 'd')));
    EXPECT_FALSE(file.WriteRawRange(0, QByteArray(51, 'd')));
    EXPECT_FALSE(file.WriteRawRange(-1, QByteArray(52, 'd')));
    EXPECT_EQ(ReadFileBytes(path).size(), 4 * 52);
    file.Close();
    EXPECT_FALSE(file.WriteRawRange(0, QByteArray(52, 'd')));
}

} // namespace
