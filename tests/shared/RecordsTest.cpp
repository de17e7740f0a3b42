// Byte layouts of the data-file records, checked against images written by
// hand here: each fixture is a zeroed record with the fields poked in at their
// offsets, so a wrong offset, width or byte order in the codec shows at once.
#include "shared/Records.h"
#include "RecordBytes.h"
#include "TestEnv.h"
#include "shared/ByteCodec.h"
#include "shared/Cp1252.h"

#include <gtest/gtest.h>

#include <vector>

// Each text is a length byte followed by its room: Nom at 5 runs to 30, holding 25 characters
// before Prenom at 31. Numbers are little-endian, so c407 is 0x07C4, or 1988, and 6e01 is 366.
TEST(DataPersoRecord, DecodesEveryFieldAtItsOffset)
{
    const QByteArray image =
        HexImage(680, {
                          {0, "07000000"},                  // NumFiche 7
                          {4, "01"},                        // Prive
                          {5, "06 4455504f4e54"},           // Nom "DUPONT"
                          {31, "05 416e6e6520"},            // Prenom "Anne " (blank kept)
                          {57, "0a 3132207275652064752e"},  // Adresse1 "12 rue du." (10 chars)
                          {93, "00"},                       // Adresse2 empty
                          {129, "05 3735303031"},           // CodePostal "75001"
                          {137, "05 5061726973"},           // Ville "Paris"
                          {158, "06 4672616e6365"},         // Pays "France"
                          {179, "0a 30313233343536373839"}, // Tel1
                          {200, "01 32"},                   // Tel2 "2"
                          {221, "01 33"},                   // TelPro "3"
                          {242, "03 313233"},               // Poste "123"
                          {251, "01 34"},                   // Fax "4"
                          {272, "02 3036"},                 // Mobile "06"
                          {293, "05 61406221 63"},          // eMail "a@b!c"
                          {344, "03 7777 77"},              // Web "www"
                          {596, "c407"},                    // Annee 1988
                          {598, "04 4e6f6365"},             // Description "Noce"
                          {639, "0a 496d616765372e626d70"}, // Photo "Image7.bmp"
                          {656, "6e01"},                    // DateAniv 366
                          {658, "3301"},                    // DateFete 307
                          {660, "0100"},                    // DateAutre 1
                          {662, "05 0a 00"},                // leads 5, 10, 0
                          {668, "02000000"},                // NumRecAniv 2
                          {672, "ffffffff"},                // NumRecFete -1
                          {676, "10270000"},                // NumRecAutre 10000
                      });
    const TDataPerso r = TDataPerso::decode(image.constData());
    // NumFiche is four little-endian bytes at 0.
    EXPECT_EQ(r.NumFiche, 7);
    EXPECT_TRUE(r.Prive);
    EXPECT_EQ(r.Nom, u"DUPONT");
    // Trailing blanks are not trimmed.
    EXPECT_EQ(r.Prenom, u"Anne ");
    EXPECT_EQ(r.Adresse1, u"12 rue du.");
    // A zero length byte gives an empty text.
    EXPECT_EQ(r.Adresse2, u"");
    EXPECT_EQ(r.CodePostal, u"75001");
    EXPECT_EQ(r.Ville, u"Paris");
    EXPECT_EQ(r.Pays, u"France");
    EXPECT_EQ(r.Tel1, u"0123456789");
    EXPECT_EQ(r.Tel2, u"2");
    EXPECT_EQ(r.TelPro, u"3");
    EXPECT_EQ(r.Poste, u"123");
    EXPECT_EQ(r.Fax, u"4");
    EXPECT_EQ(r.Mobile, u"06");
    EXPECT_EQ(r.eMail, u"a@b!c");
    EXPECT_EQ(r.Web, u"www");
    EXPECT_EQ(r.Annee, 1988);
    EXPECT_EQ(r.Description, u"Noce");
    EXPECT_EQ(r.Photo, u"Image7.bmp");
    EXPECT_EQ(r.DateAniv, 366);
    EXPECT_EQ(r.DateFete, 307);
    EXPECT_EQ(r.DateAutre, 1);
    EXPECT_EQ(r.AlarmeAniv, 5);
    EXPECT_EQ(r.AlarmeFete, 10);
    EXPECT_EQ(r.AlarmeAutre, 0);
    EXPECT_EQ(r.NumRecAniv, 2);
    // ffffffff reads as -1, so the indexes are signed.
    EXPECT_EQ(r.NumRecFete, -1);
    EXPECT_EQ(r.NumRecAutre, 10000);

    // Written back, the record is the same image byte for byte.
    EXPECT_EQ(r.encode().toHex(), image.toHex());
}

// Decoding with a TTextBlocks must give the same record as decoding alone, and it must stay so
// after the TTextBlocks is gone.
TEST(DataPersoRecord, TextsInSharedBlocksReadAsWithout)
{
    // Every byte value in one text or another, in texts of many lengths.
    std::vector<QByteArray> images;
    for (int i = 0; i < 40; ++i) {
        QByteArray image(680, '\0');
        // 13 is odd, so as j runs over any 256 consecutive values, j*13 mod 256 meets every byte.
        // Adding i*7 shifts the pattern, so the texts start and end differently in each image.
        for (int j = 0; j < 680; ++j)
            image[j] = char((i * 7 + j * 13) & 0xff);
        images.push_back(image);
    }
    std::vector<TDataPerso> shared;
    {
        // Made in this scope so that it is destroyed before the comparisons below, which the
        // records must still pass.
        TTextBlocks texts;
        for (const QByteArray& image : images)
            shared.push_back(TDataPerso::decode(image.constData(), &texts));
    } // the records outlive the blocks' maker
    for (std::size_t i = 0; i < images.size(); ++i) {
        const TDataPerso alone = TDataPerso::decode(images[i].constData());
        // Encoding compares every field's bytes, and Web is compared as text as well.
        EXPECT_EQ(shared[i].encode().toHex(), alone.encode().toHex()) << i;
        EXPECT_EQ(shared[i].Web, alone.Web) << i;
    }
}

// The strings made in shared blocks behave as any other QString.
TEST(TextBlocks, TextsComeBackAsTheirBytesOverManyBlocks)
{
    std::vector<QByteArray> bytes;
    // Each text is 1 to 255 copies of byte i mod 256 followed by the digits of i, so every byte
    // value is used.
    for (int i = 0; i < 3000; ++i) // more characters than several blocks hold
        bytes.push_back(QByteArray(1 + i % 255, char(i & 0xff)) + QByteArray::number(i));
    std::vector<QString> made;
    {
        TTextBlocks texts;
        for (const QByteArray& b : bytes)
            made.push_back(texts.Text(b));
        // Empty bytes give a null QString, not merely an empty one.
        EXPECT_TRUE(texts.Text({}).isNull());
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Text decodes the same way as cp1252::Decode.
        ASSERT_EQ(made[i], cp1252::Decode(bytes[i])) << i;
        // utf16() gives the text in place, ended by a 0.
        const auto* utf16 = made[i].utf16();
        // utf16() returning the same pointer as constData means the string was not reallocated to
        // add its terminator.
        EXPECT_EQ(reinterpret_cast<const QChar*>(utf16), made[i].constData()) << i;
        EXPECT_EQ(utf16[made[i].size()], 0) << i;
    }
}

TEST(TextBlocks, AChangedTextLeavesItsNeighboursAlone)
{
    // Each change below writes into a text that has neighbours made just before or after it, and
    // each change must show in the changed string only.
    TTextBlocks texts;
    QString a = texts.Text("Paris");
    QString b = texts.Text("Lyon");
    QString c = texts.Text("Nice");
    // Shares b's data, so writing b[0] must leave this copy reading Lyon.
    const QString copy = b;
    a.append(QStringLiteral(" 15e")); // room behind it belongs to Lyon
    b[0] = u'Z';
    c.prepend(QStringLiteral("à ")); // room before it belongs to Lyon
    EXPECT_EQ(a, u"Paris 15e");
    EXPECT_EQ(b, u"Zyon");
    EXPECT_EQ(c, u"à Nice");
    EXPECT_EQ(copy, u"Lyon");
}

TEST(TextBlocks, TheLastTextOfABlockIsFreeToChange)
{
    // Declared outside the block so it outlives the TTextBlocks and the other two texts.
    QString last;
    {
        TTextBlocks texts;
        QString first = texts.Text("abc");
        last = texts.Text("def");
        QString after = texts.Text("ghi");
    } // only Last still holds the block
    // Growing at both ends, and clearing, must work on the string that now holds the block alone.
    last.prepend(QStringLiteral("123"));
    last.append(QStringLiteral("456789"));
    EXPECT_EQ(last, u"123def456789");
    last.clear();
    EXPECT_TRUE(last.isEmpty());
}

TEST(DataPersoRecord, EncodesRemovedStateAndLongWeb)
{
    TDataPerso r;
    // Written as fe ff ff ff at offset 0.
    r.NumFiche = FicheSupprimee;
    // 260 characters, 10 more than Web's room.
    r.Web = QString(260, QLatin1Char('w'));
    r.NumRecAniv = r.NumRecFete = r.NumRecAutre = -1;
    const QByteArray bytes = r.encode();
    ASSERT_EQ(bytes.size(), 680);
    EXPECT_EQ(bytes.mid(0, 4).toHex(), "feffffff");
    EXPECT_EQ(quint8(bytes.at(344)), 250); // cut to its capacity
    // The characters fill 345 to 594, leaving 595 as the pad before Annee at 596.
    EXPECT_EQ(bytes.mid(345, 250), QByteArray(250, 'w'));
    EXPECT_EQ(bytes.at(595), 0); // pad
    // Each -1 index is written as four ff bytes.
    EXPECT_EQ(bytes.mid(668, 12).toHex(), "ffffffffffffffffffffffff");
}

TEST(OldDataPersoRecord, TailFieldsAtTheirOffsets)
{
    // The shorter 424-byte layout: Description at 344, Photo at 385, dates at 402, leads at 408
    // and indexes at 412.
    const QByteArray image = HexImage(424, {
                                               {0, "03000000"},
                                               {5, "04 4c454542"}, // Nom "LEEB"
                                               {344, "03 416e69"}, // Description "Ani"
                                               {385, "0a 496d616765332e626d70"},
                                               {402, "0a00 1400 1e00"}, // dates 10, 20, 30
                                               {408, "01 02 03"},
                                               {412, "00000000 01000000 ffffffff"},
                                           });
    const TOldDataPerso r = TOldDataPerso::decode(image.constData());
    EXPECT_EQ(r.NumFiche, 3);
    EXPECT_EQ(r.Nom, u"LEEB");
    EXPECT_EQ(r.Description, u"Ani");
    EXPECT_EQ(r.Photo, u"Image3.bmp");
    EXPECT_EQ(r.DateAniv, 10);
    EXPECT_EQ(r.DateFete, 20);
    EXPECT_EQ(r.DateAutre, 30);
    EXPECT_EQ(r.AlarmeAniv, 1);
    EXPECT_EQ(r.AlarmeFete, 2);
    EXPECT_EQ(r.AlarmeAutre, 3);
    EXPECT_EQ(r.NumRecAniv, 0);
    EXPECT_EQ(r.NumRecFete, 1);
    EXPECT_EQ(r.NumRecAutre, -1);
    // Re-encoding gives the same 424 bytes.
    EXPECT_EQ(r.encode().toHex(), image.toHex());
}

TEST(DataBirthDayRecord, NameDayLabelInWindows1252)
{
    // "#Fête": length 5, then 23 46 EA 74 65 (ê is EA in Windows-1252).
    const QByteArray image = HexImage(52, {
                                              {0, "03000000"},
                                              {4, "3301"},
                                              {6, "05"},
                                              {7, "05 2346ea7465"},
                                              {48, "01"},
                                          });
    // Built by hand first so that encode is checked before decode: NumFiche at 0, NumDate at 4,
    // Alarme at 6, Description at 7 and Show at 48.
    TDataBirthDay e;
    e.NumFiche = 3;
    e.NumDate = 307;
    e.Alarme = 5;
    e.Description = QStringLiteral("#Fête");
    e.Show = true;
    EXPECT_EQ(e.encode().toHex(), image.toHex());

    const TDataBirthDay back = TDataBirthDay::decode(image.constData());
    EXPECT_EQ(back.NumFiche, 3);
    EXPECT_EQ(back.NumDate, 307);
    EXPECT_EQ(back.Alarme, 5);
    EXPECT_EQ(back.Description, QStringLiteral("#Fête"));
    EXPECT_TRUE(back.Show);
}

TEST(DataBirthDayRecord, AnyNonZeroBooleanByteReadsTrue)
{
    // 0x7f, not 1, still reads true; an all-zero record reads false.
    const QByteArray image = HexImage(52, {{48, "7f"}});
    EXPECT_TRUE(TDataBirthDay::decode(image.constData()).Show);
    EXPECT_FALSE(TDataBirthDay::decode(HexImage(52, {}).constData()).Show);
}

TEST(RecordLayout, PadsAndTextTailsAreIgnoredOnReadAndWrittenAsZero)
{
    // Files written by the other program carry whatever was in memory in the
    // pads and behind each text's length: only the length byte says where a
    // text ends.
    const std::initializer_list<std::pair<int, const char*>> entry = {
        {0, "03000000"}, {4, "3301"}, {6, "05"}, {7, "02 4142"}, {48, "00"}};
    // The third HexImage argument fills the bytes the runs leave unset with 0xcc.
    const TDataBirthDay e = TDataBirthDay::decode(HexImage(52, entry, char(0xcc)).constData());
    EXPECT_EQ(e.NumFiche, 3);
    EXPECT_EQ(e.NumDate, 307);
    EXPECT_EQ(e.Alarme, 5);
    EXPECT_EQ(e.Description, u"AB");
    EXPECT_FALSE(e.Show);
    // Re-encoding writes zeros where 0xcc was, so the result matches the zero-filled image.
    EXPECT_EQ(e.encode().toHex(), HexImage(52, entry).toHex());

    const std::initializer_list<std::pair<int, const char*>> memo = {
        {0, "01"},  {8, "0000000040cce340"}, {16, "0000000040cce340"}, {24, "01"}, {28, "02000000"},
        {32, "00"}, {33, "03 414243"},       {214, "06 0a 00"}};
    // Bytes 25 to 27, between EndMonth and Day, the rest of Libelle's room and the bytes after
    // Show at 216 all carry 0xcc, yet change no field.
    const TDataRdv r = TDataRdv::decode(HexImage(224, memo, char(0xcc)).constData());
    EXPECT_EQ(r.Valide, 1);
    EXPECT_DOUBLE_EQ(r.DateRef, 40546.0);
    EXPECT_DOUBLE_EQ(r.DateRdv, 40546.0);
    EXPECT_TRUE(r.EndMonth);
    EXPECT_EQ(r.Day, 2);
    EXPECT_FALSE(r.IsSameDay);
    EXPECT_EQ(r.Libelle, u"ABC");
    // Byte 214 holds 6, which reads as prAnnuel.
    EXPECT_EQ(r.Periodicite, prAnnuel);
    EXPECT_EQ(r.Delai, 10);
    EXPECT_FALSE(r.Show);
    EXPECT_EQ(r.encode().toHex(), HexImage(224, memo).toHex());
}

TEST(DataFeteRecord, NameCutTo25AndBadLengthByte)
{
    TDataFete f;
    f.Prenom = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"); // 26 characters
    f.NumDate = 366;
    const QByteArray expected =
        HexImage(28, {{0, "19 4142434445464748494a4b4c4d4e4f505152535455565758 59"}, {26, "6e01"}});
    // The 26 letters encode as length 0x19, or 25, with Z dropped; NumDate follows at 26.
    EXPECT_EQ(f.encode().toHex(), expected.toHex());

    // A length byte above the capacity reads as the capacity, never past the field.
    QByteArray bad = expected;
    // A length byte of 255 reads as 25, the field's room.
    bad[0] = char(0xff);
    const TDataFete back = TDataFete::decode(bad.constData());
    EXPECT_EQ(back.Prenom, u"ABCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_EQ(back.NumDate, 366);
}

TEST(DataFeteRecord, AccentedUpperCaseName)
{
    const QByteArray image = HexImage(28, {{0, "06 c94c4f444945"}, {26, "d600"}}); // ÉLODIE, 214
    const TDataFete f = TDataFete::decode(image.constData());
    EXPECT_EQ(f.Prenom, QStringLiteral("ÉLODIE"));
    // d600 is read little-endian as 0xD6, or 214.
    EXPECT_EQ(f.NumDate, 214);
    EXPECT_EQ(f.encode().toHex(), image.toHex());
}

TEST(DataCPostalRecord, CodeAndTown)
{
    const QByteArray image = HexImage(40, {{0, "05 3735303031"}, {9, "0e 5061726973203165722041727220"}});
    TDataCPostal c = TDataCPostal::decode(image.constData());
    EXPECT_EQ(c.CodePostal, u"75001");
    // Ville keeps its trailing blank. Its length byte sits at 9, after CodePostal's length byte
    // and room at 0 to 8.
    EXPECT_EQ(c.Ville, u"Paris 1er Arr ");
    EXPECT_EQ(c.encode().toHex(), image.toHex());

    c.Ville = QString(31, QLatin1Char('x'));
    // 31 characters are cut to 30, the room from 10 to 39.
    EXPECT_EQ(quint8(c.encode().at(9)), 30);
}

// DateRef and DateRdv are little-endian doubles at 8 and 16, Day is four bytes at 28 after
// EndMonth at 24, and Libelle has its length byte at 33.
TEST(DataRdvRecord, DatesFlagsTextAndPeriod)
{
    // DateRef 40546.0 (3 January 2011), DateRdv the end of January 2011 at
    // 23:59:59.999, weekday 1, same-day on, period 2 (monthly), lead 3.
    const QByteArray fixture = HexImage(224, {
                                                 {0, "01"},
                                                 {8, "0000000040cce340"},
                                                 {16, "c9f9ffffdfcfe340"},
                                                 {24, "01"},
                                                 {28, "01000000"},
                                                 {32, "01"},
                                                 {33, "08 52e9756e696f6e21"}, // "Réunion!" with é = E9
                                                 {214, "02 03 01"},
                                             });
    const TDataRdv r = TDataRdv::decode(fixture.constData());
    EXPECT_EQ(r.Valide, 1);
    EXPECT_DOUBLE_EQ(r.DateRef, 40546.0);
    // The time of day is stored as the fraction 86399999/86400000 of a day added to the day
    // number.
    EXPECT_DOUBLE_EQ(r.DateRdv, 40574.0 + 86399999.0 / 86400000.0);
    EXPECT_TRUE(r.EndMonth);
    EXPECT_EQ(r.Day, 1);
    EXPECT_TRUE(r.IsSameDay);
    EXPECT_EQ(r.Libelle, QStringLiteral("Réunion!"));
    // Byte 214 holds 2, which reads as prMensuel.
    EXPECT_EQ(r.Periodicite, prMensuel);
    EXPECT_EQ(r.Delai, 3);
    EXPECT_TRUE(r.Show);
    EXPECT_EQ(r.encode().toHex(), fixture.toHex());
}

TEST(DataRdvRecord, BlankRecordIsAOneOff)
{
    const TDataRdv blank;
    // A blank record is all zeros except its period byte, which is 7.
    const QByteArray expected = HexImage(224, {{214, "07"}});
    EXPECT_EQ(blank.encode().toHex(), expected.toHex());
}

TEST(DataPassWordRecord, FieldsAtTheirOffsets)
{
    const QByteArray image =
        HexImage(20, {{0, "08 0102030405060708"}, {9, "08 a1a2a3a4a5a6a7a8"}, {18, "03 01"}});
    // PassWord and Control are 8 raw bytes each, compared as hex and not decoded as text; Essais
    // is at 18 and Actif at 19.
    const TDataPassWord p = TDataPassWord::decode(image.constData());
    EXPECT_EQ(p.PassWord.toHex(), "0102030405060708");
    EXPECT_EQ(p.Control.toHex(), "a1a2a3a4a5a6a7a8");
    EXPECT_EQ(p.Essais, 3);
    EXPECT_TRUE(p.Actif);
    EXPECT_EQ(p.encode().toHex(), image.toHex());

    // The shipped file: no password, three tries, inactive.
    TDataPassWord none;
    // Only the tries count is set, so every other byte encodes as zero.
    none.Essais = 3;
    EXPECT_EQ(none.encode().toHex(), HexImage(20, {{18, "03"}}).toHex());
}
