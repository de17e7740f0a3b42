// The 552-byte print settings record against images written by hand, and the
// routines that keep it in Print.cfg.
#include "FileSizeLimit.h"
#include "MessageRecorder.h"
#include "RecordBytes.h"
#include "StepFailure.h"
#include "TestEnv.h"
#include "shared/Records.h"
#include "shared/UtilFil3.h"

#include <QDir>
#include <QFile>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Builds a TPrintCfg::Size image with each run of hex bytes put at its offset.
QByteArray Image(std::initializer_list<std::pair<int, const char*>> runs)
{
    return HexImage(TPrintCfg::Size, runs);
}

// The record as a first start writes it.
QByteArray DefaultImage()
{
    // Each font name takes a length byte and 255 characters, at 12 to 267 and 268 to 523. Colours
    // and sizes are little-endian, bytes 534 and 535 are a pad, and 549 onward is unused.
    return Image({
        {0, "01 01 01 01"},                        // Photo, Liste, Tout, UneParPage
        {4, "00 1a"},                              // Debut "A", Fin 26
        {6, "01 01"},                              // Fill, Ctl3D
        {8, "ffffe100"},                           // FillColor $E1FFFF
        {12, "0f 54696d6573204e657720526f6d616e"}, // "Times New Roman"
        {268, "05 417269616c"},                    // "Arial"
        {524, "80808000"},                         // TitleFontColor $808080
        {528, "00000000"},                         // DataFontColor
        {532, "01 00"},                            // title bold, data regular
        {536, "0b000000"},                         // TitleFontSize 11
        {540, "0a000000"},                         // DataFontSize 10
        {544, "00 01 00 01 01"},                   // list options
    });
}

// Every field set otherwise than by default.
QByteArray EveryFieldImage()
{
    // Each field differs from its default, so a field read from the wrong offset, or left at its
    // default, shows.
    return Image({
        {0, "00 00 00 00"},
        {4, "02 05"}, // Debut "C", Fin 5 ("H")
        {6, "00 00"},
        {8, "78563412"},           // FillColor $12345678
        {12, "07 436f7572696572"}, // "Courier"
        {268, "04 56e97261"},      // "Véra" (Windows-1252 é)
        {524, "ff000000"},
        {528, "0000ff00"},
        {532, "0a 05"},    // italic + strike-out; bold + underline
        {536, "28000000"}, // 40
        {540, "02000000"}, // 2
        {544, "01 00 01 00 00"},
    });
}

} // namespace

TEST(PrintCfgRecord, TheDefaultsAreTheRecordOfAFirstStart)
{
    // Checked in both directions: the constructor's defaults encode to the first-start image, and
    // decoding that image gives an equal record.
    EXPECT_EQ(TPrintCfg().encode(), DefaultImage());
    EXPECT_EQ(TPrintCfg::decode(DefaultImage().constData()), TPrintCfg());
}

TEST(PrintCfgRecord, DecodesEveryFieldAtItsOffset)
{
    QByteArray image = EveryFieldImage();
    // Pads and the unused part of the font names carry no meaning.
    image[534] = 'x';
    // Offset 549 lies past the five list options, and 30 lies inside the title name's room, behind
    // "Courier", which ends at 19.
    image[549] = 'y';
    image[30] = 'z';
    const TPrintCfg c = TPrintCfg::decode(image.constData());
    EXPECT_FALSE(c.Photo);
    EXPECT_FALSE(c.Liste);
    EXPECT_FALSE(c.Tout);
    EXPECT_FALSE(c.UneParPage);
    EXPECT_EQ(c.Debut, 2);
    EXPECT_EQ(c.Fin, 5);
    EXPECT_FALSE(c.Fill);
    EXPECT_FALSE(c.Ctl3D);
    // The four bytes 78 56 34 12 are read little-endian.
    EXPECT_EQ(c.FillColor, 0x12345678u);
    EXPECT_EQ(c.TitleFontName, QStringLiteral("Courier"));
    EXPECT_EQ(c.DataFontName, QStringLiteral("Véra"));
    EXPECT_EQ(c.TitleFontColor, 0xFFu);
    EXPECT_EQ(c.DataFontColor, 0xFF0000u);
    EXPECT_EQ(c.TitleFontStyle, 0x0A);
    EXPECT_EQ(c.DataFontStyle, 0x05);
    EXPECT_EQ(c.TitleFontSize, 40);
    EXPECT_EQ(c.DataFontSize, 2);
    EXPECT_EQ((QList<bool>{c.Print0, c.Print1, c.Print2, c.Print3, c.Print4}),
              (QList<bool>{true, false, true, false, false}));
}

// A 300-character name is cut to 255, the most its length byte can hold, and fills 13 to 267
// without reaching the data font at 268.
TEST(PrintCfgRecord, FontNamesAreCutTo255Characters)
{
    TPrintCfg c;
    c.TitleFontName = QString(300, QLatin1Char('T'));
    const QByteArray bytes = c.encode();
    ASSERT_EQ(bytes.size(), TPrintCfg::Size);
    EXPECT_EQ(quint8(bytes[12]), 255);
    EXPECT_EQ(bytes.mid(13, 255), QByteArray(255, 'T'));
    EXPECT_EQ(bytes.mid(268, 6), Hex("05 417269616c")); // the data font's name is untouched
}

// ---- The file ---------------------------------------------------------------

class PrintCfgFile : public ::testing::Test
{
protected:
    // Shortcut to the declarations object the file routines take, which holds PrintCfg,
    // PrintFileName and PersodatDir.
    UDeclar& d() { return env.Decl(); }
    QByteArray Stored() { return ReadFileBytes(d().PrintFileName); }

    TTestEnv env;
    // Collects the messages shown while the fixture lives; Texts() and Boxes read them back.
    TMessageRecorder messages;
};

TEST_F(PrintCfgFile, AMissingFileGivesTheDefaultsAndIsMadeByTheFirstSaveOnly)
{
    // Set away from its default so that reading with no file must reset it rather than leave it.
    d().PrintCfg.Liste = false;
    ASSERT_TRUE(OpenPrintCfg(d()));
    ReadPrintCfg(d());
    EXPECT_EQ(d().PrintCfg, TPrintCfg());
    EXPECT_FALSE(QFile::exists(d().PrintFileName));
    // A first save that fails leaves no empty file behind.
    {
        // While this object lives the save fails. Afterwards neither the file nor any leftover
        // starting with "Print" may exist in PersodatDir.
        const TFlushFailure failure(0);
        EXPECT_FALSE(WritePrintCfg(d()));
    }
    EXPECT_FALSE(QFile::exists(d().PrintFileName));
    EXPECT_TRUE(QDir(d().PersodatDir).entryList({QStringLiteral("Print*")}, QDir::Files).isEmpty());
    // Only a save that succeeds makes the file, which then holds the defaults.
    ASSERT_TRUE(WritePrintCfg(d()));
    ClosePrintCfg(d());
    EXPECT_EQ(Stored(), DefaultImage());
}

TEST_F(PrintCfgFile, AShortFileGivesTheDefaults)
{
    const QByteArray cut = DefaultImage().left(TPrintCfg::Size - 1);
    QByteArray image = cut;
    // This byte would read as Liste off if the 551 bytes were decoded, so getting the defaults
    // back shows the short record is ignored as a whole.
    image[1] = 0; // Liste off, but the record is not whole
    ASSERT_TRUE(WriteFileBytes(d().PrintFileName, image));
    d().PrintCfg.Liste = false;
    ASSERT_TRUE(LoadPrintCfg(d()));
    EXPECT_EQ(d().PrintCfg, TPrintCfg());
}

TEST_F(PrintCfgFile, RecordZeroIsReadWhateverFollowsIt)
{
    QByteArray image = DefaultImage();
    image[1] = 0;   // Liste off
    image[544] = 1; // secondary phone on
    // Adds more than a record's worth of junk after record zero, which loading must not read.
    image += QByteArray(TPrintCfg::Size + 3, 'q');
    ASSERT_TRUE(WriteFileBytes(d().PersodatDir + QStringLiteral("print.CFG"), image)); // another spelling
    ASSERT_TRUE(LoadPrintCfg(d()));
    EXPECT_FALSE(d().PrintCfg.Liste);
    EXPECT_TRUE(d().PrintCfg.Print0);
    // Photo stays on, as in the image, so the stored record was read rather than the defaults.
    EXPECT_TRUE(d().PrintCfg.Photo);
}

TEST_F(PrintCfgFile, WritingReplacesRecordZeroOnlyAndTheOpenFileSeesIt)
{
    // Bytes after the record must survive a write unchanged.
    const QByteArray tail = QByteArray("\x07\x08\x09", 3);
    ASSERT_TRUE(WriteFileBytes(d().PrintFileName, DefaultImage() + tail));
    ASSERT_TRUE(OpenPrintCfg(d()));
    ReadPrintCfg(d());
    d().PrintCfg.Debut = 3;
    d().PrintCfg.DataFontName = QStringLiteral("Courier");
    EXPECT_TRUE(WritePrintCfg(d()));
    EXPECT_TRUE(messages.Boxes.isEmpty());

    QByteArray expected = DefaultImage();
    expected[4] = 3;
    // The 8 bytes of length 07 plus "Courier" cover all 6 bytes of the old "Arial", so nothing of
    // it is left.
    expected.replace(268, 8, Hex("07 436f7572696572"));
    EXPECT_EQ(Stored(), expected + tail);
    // The dialog reads again through its open handle.
    d().PrintCfg = TPrintCfg();
    ReadPrintCfg(d());
    EXPECT_EQ(d().PrintCfg.Debut, 3);
    ClosePrintCfg(d());
}

TEST_F(PrintCfgFile, AFailedSaveWarnsAndKeepsThePreviousSettings)
{
    ASSERT_TRUE(WriteFileBytes(d().PrintFileName, DefaultImage()));
    d().PrintCfg.Liste = false;
    {
        // TPrintCfg::Size is 552, above this 100-byte limit, so the save cannot complete; a
        // warning follows and the old bytes remain.
        TFileSizeLimit limit(100); // the new file cannot be written whole
        ASSERT_TRUE(limit.Ok());
        EXPECT_FALSE(WritePrintCfg(d()));
    }
    EXPECT_EQ(messages.Texts(),
              QStringList{
                  QStringLiteral("ShowWarning:Erreur pendant la sauvegarde du fichier\rde configuration pour "
                                 "l'impression")});
    EXPECT_EQ(Stored(), DefaultImage());
}

TEST_F(PrintCfgFile, StoredSettingsReadAsTheyAre)
{
    // Valid images load exactly as TPrintCfg::decode reads them, so loading makes no change of its
    // own to sound values.
    for (const QByteArray& image : {DefaultImage(), EveryFieldImage()}) {
        ASSERT_TRUE(WriteFileBytes(d().PrintFileName, image));
        ASSERT_TRUE(LoadPrintCfg(d()));
        EXPECT_EQ(d().PrintCfg, TPrintCfg::decode(image.constData()));
    }
}

TEST_F(PrintCfgFile, DamagedFieldsTakeTheirDefaults)
{
    // The settings above, one field damaged at a time; the letters are
    // "C" (2) and 5 letters on ("H").
    const TPrintCfg stored = TPrintCfg::decode(EveryFieldImage().constData());
    const TPrintCfg fallback;
    // Each case writes its hex at its offset, and Expected edits a copy of stored into what
    // loading must give. The lambdas hold fallback by reference, and fallback outlives the array.
    const struct
    {
        const char* Case;
        int Offset;
        const char* Hex;
        // The cases show the ranges kept: sizes 1 to 400, styles within 0x0F, names without
        // control, DEL or C1 bytes, and Debut up to 25. Fin counts letters past Debut up to Z,
        // except that 26 stands as on a first start. Debut 2 with Fin 24 would end past Z and
        // falls back, while 2 with 23 ends on Z.
        std::function<void(TPrintCfg&)> Expected;
    } cases[] = {
        {"title size", 536, "ec2cfd27", [&](auto& c) { c.TitleFontSize = fallback.TitleFontSize; }},
        {"title size 0", 536, "00000000", [&](auto& c) { c.TitleFontSize = fallback.TitleFontSize; }},
        {"data size 401", 540, "91010000", [&](auto& c) { c.DataFontSize = fallback.DataFontSize; }},
        {"data size below 0", 540, "fbffffff", [&](auto& c) { c.DataFontSize = fallback.DataFontSize; }},
        {"title name of controls", 12, "03 010203",
         [&](auto& c) { c.TitleFontName = fallback.TitleFontName; }},
        {"data name with DEL", 268, "03 41 7f 42", [&](auto& c) { c.DataFontName = fallback.DataFontName; }},
        {"data name with a C1 byte", 268, "02 41 81",
         [&](auto& c) { c.DataFontName = fallback.DataFontName; }},
        {"title style", 532, "10", [&](auto& c) { c.TitleFontStyle = fallback.TitleFontStyle; }},
        {"data style", 533, "ff", [&](auto& c) { c.DataFontStyle = fallback.DataFontStyle; }},
        {"first letter past Z", 4, "1a", [&](auto& c) { c.Debut = fallback.Debut; }},
        {"last letter past Z", 5, "18", [&](auto& c) { c.Fin = fallback.Fin; }},
        {"last letter 255", 5, "ff", [&](auto& c) { c.Fin = fallback.Fin; }},
        // At their limits the values stand, and colours are what they are.
        {"sizes 400 and 1", 536, "90010000 01000000",
         [&](auto& c) { c.TitleFontSize = 400, c.DataFontSize = 1; }},
        {"styles of four bits", 532, "0f 0f", [&](auto& c) { c.TitleFontStyle = c.DataFontStyle = 0x0F; }},
        {"Z alone", 4, "19 00", [&](auto& c) { c.Debut = 25, c.Fin = 0; }},
        {"C to Z", 4, "02 17", [&](auto& c) { c.Fin = 23; }},
        {"C through Z as a first start", 4, "02 1a", [&](auto& c) { c.Fin = 26; }},
        {"colours", 524, "ffffffff ffffffff",
         [&](auto& c) { c.TitleFontColor = c.DataFontColor = 0xFFFFFFFFu; }},
    };
    for (const auto& c : cases) {
        // A fresh copy each time, so only this case's field is damaged.
        QByteArray image = EveryFieldImage();
        const QByteArray bytes = Hex(c.Hex);
        image.replace(c.Offset, bytes.size(), bytes);
        ASSERT_TRUE(WriteFileBytes(d().PrintFileName, image));
        TPrintCfg expected = stored;
        c.Expected(expected);
        // The damaged image goes through LoadPrintCfg from the file, not through decode alone.
        ASSERT_TRUE(LoadPrintCfg(d()));
        EXPECT_EQ(d().PrintCfg, expected) << c.Case;
    }
}
