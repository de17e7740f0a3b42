// The 256-byte tip record against images written by hand.
#include "TestEnv.h"
#include "shared/Records.h"
#include "shared/TypedFile.h"

#include <gtest/gtest.h>

// The length byte is set to 9 after the text is copied in. It counts bytes of the field, so the
// tip is those nine bytes read one character per byte, with its line breaks kept. The two "!" and
// the filler after them are left out.
TEST(AstuceRecord, DecodesTheLengthPrefixedTextWithLineBreaks)
{
    QByteArray image(256, '\x5a');                                  // bytes after the text carry no meaning
    const QByteArray text = Hex("0d 466574e9 0d0a 32 0a 80 21 21"); // "Feté\r\n2\n€!!"
    image.replace(0, text.size(), text);
    image[0] = 9; // only "Fet\xe9\r\n2\n\x80" belongs to the tip
    const TDataAstuce r = TDataAstuce::decode(image.constData());
    EXPECT_EQ(r.Astuce, QStringLiteral("Fet\u00e9\r\n2\n\u20ac"));
}

// Each character takes one byte after the length byte, and the rest of the 256 is zero. A
// 300-character text therefore keeps only its first 255, with 255 as its length.
TEST(AstuceRecord, EncodesAndCutsTo255Characters)
{
    TDataAstuce r;
    r.Astuce = QStringLiteral("Été");
    QByteArray expected(256, '\0');
    expected.replace(0, 4, Hex("03 c974e9"));
    EXPECT_EQ(r.encode(), expected);

    r.Astuce = QString(300, QLatin1Char('x'));
    const QByteArray cut = r.encode();
    ASSERT_EQ(cut.size(), 256);
    EXPECT_EQ(static_cast<quint8>(cut[0]), 255);
    EXPECT_EQ(cut.mid(1), QByteArray(255, 'x'));
}

TEST(AstuceRecord, LengthByteIsNeverReadBeyondTheField)
{
    TTestEnv env;
    const QString path = env.Decl().PersodatDir + QStringLiteral("Astuces.fic");
    QByteArray bytes(2 * 256 + 10, 'b');
    bytes[0] = 2;
    bytes[256] = char(255); // a full-length tip
    ASSERT_TRUE(WriteFileBytes(path, bytes));
    TFileOf<TDataAstuce> file;
    ASSERT_TRUE(file.OpenExisting(path));
    // The 522 bytes hold two whole records. The last 10 bytes are not counted as a third.
    EXPECT_EQ(file.Count(), 2);
    TDataAstuce r;
    ASSERT_TRUE(file.Read(1, r));
    EXPECT_EQ(r.Astuce, QString(255, QLatin1Char('b')));
}
