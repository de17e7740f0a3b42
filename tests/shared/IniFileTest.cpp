// The settings file reader and writer against hand-made file images: values
// in every form, names without regard to case, and writes that touch the one
// value and nothing else of the file.
#include "shared/IniFile.h"
#include "ScopedUmask.h"
#include "StepFailure.h"
#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <ostream>

#include <sys/stat.h>

namespace {

// Both the reader under test and the byte-level checks use this path, so a test's writes and reads
// meet on one file inside the data root of its own TTestEnv.
QString IniPath(TTestEnv& env)
{
    return env.Decl().DataRoot + QStringLiteral("Kestrova.ini");
}

// One form of a value: Text is what follows "StepHz=", Ok tells whether the reader accepts it, and
// Value is what it must give when it does.
struct TIntCase
{
    const char* Text;
    bool Ok;
    qint32 Value;
};

// googletest calls this to show the parameter in a failure, so the raw text appears in quotes, an
// empty one as "".
void PrintTo(const TIntCase& c, std::ostream* os)
{
    *os << '"' << c.Text << '"';
}

class IniInteger : public ::testing::TestWithParam<TIntCase>
{
};

} // namespace

TEST_P(IniInteger, ReadsTheValueFormsOfTheSettingsFile)
{
    const TIntCase c = GetParam();
    TTestEnv env;
    // A refused text is told apart only by the default 80 coming back: "12a" reads as 80, as the
    // missing key would.
    ASSERT_TRUE(WriteFileBytes(IniPath(env), QByteArray("[OnDesk]\r\nStepHz=") + c.Text + "\r\n"));
    TIniFile ini(IniPath(env));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("OnDesk"), QStringLiteral("StepHz"), 80), c.Ok ? c.Value : 80);
}

// Decimal takes a sign and surrounding blanks; hex takes 0x, 0X or $. "$FFFFFFFF" gives -1 because
// the 32 bits are read as signed, yet decimal "2147483648", one past the largest qint32, is
// refused, as is "$100000000", which needs 33 bits.
INSTANTIATE_TEST_SUITE_P(
    Forms, IniInteger,
    ::testing::Values(TIntCase{"16", true, 16}, TIntCase{"0x10", true, 16}, TIntCase{"0X1f", true, 31},
                      TIntCase{"$B14438", true, 0xB14438}, TIntCase{"$FFFFFFFF", true, -1},
                      TIntCase{"-5", true, -5}, TIntCase{"+7", true, 7}, TIntCase{"  42  ", true, 42},
                      TIntCase{"2147483647", true, 2147483647}, TIntCase{"-2147483648", true, INT32_MIN},
                      TIntCase{"2147483648", false, 0}, TIntCase{"$100000000", false, 0},
                      TIntCase{"abc", false, 0}, TIntCase{"12a", false, 0}, TIntCase{"0x", false, 0},
                      TIntCase{"$", false, 0}, TIntCase{"", false, 0}, TIntCase{"1 2", false, 0}));

TEST(IniFile, MissingFileSectionOrKeyGivesTheDefault)
{
    TTestEnv env;
    // Made before the file exists; the reads after the file is written below see its new content.
    TIniFile ini(IniPath(env));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Land"), QStringLiteral("Country"), QStringLiteral("Undefined")),
              u"Undefined");
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("Options"), QStringLiteral("PlaySound"), true));

    ASSERT_TRUE(WriteFileBytes(IniPath(env), "[Options]\r\nPlaySound=0\r\n[Alarm]\r\n"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Alarm"), QStringLiteral("Other"), 5), 5);
    // The key exists, but under [Options], so [Mails] gives the default.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Mails"), QStringLiteral("PlaySound"), 3),
              3); // key of another section
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("Options"), QStringLiteral("PlaySound"), true));
}

TEST(IniFile, NamesMatchWithoutRegardToCase)
{
    TTestEnv env;
    ASSERT_TRUE(WriteFileBytes(IniPath(env), "[ALARM]\r\nsaint's day=7\r\n[options]\r\nShowDay=2\r\n"));
    TIniFile ini(IniPath(env));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Alarm"), QStringLiteral("Saint's Day"), 5), 7);
    EXPECT_TRUE(
        ini.ReadBool(QStringLiteral("Options"), QStringLiteral("SHOWDAY"), false)); // any non-zero is true

    // The existing line is found in spite of the case and rewritten in place; the section and key
    // keep the case they had in the file.
    ASSERT_TRUE(ini.WriteInteger(QStringLiteral("alarm"), QStringLiteral("SAINT'S DAY"), 3));
    EXPECT_EQ(ReadFileBytes(IniPath(env)),
              QByteArray("[ALARM]\r\nsaint's day=3\r\n[options]\r\nShowDay=2\r\n"));
}

TEST(IniFile, ValuesAreReadAsWrittenWithBlanksAroundAndOneQuotePairRemoved)
{
    TTestEnv env;
    // Blanks around key and value go, ";" starts a comment only at the start of a line, only a
    // matching pair of quotes is taken off, and the first "=" alone splits key from value.
    ASSERT_TRUE(WriteFileBytes(IniPath(env), "[OnDesk]\r\n"
                                             "  Title =  Memo; de Kestrova  \r\n"
                                             "FontName=\"Liberation Sans\"\r\n"
                                             "Other='x\"\r\n"
                                             ";Left=12\r\n"
                                             "Left=1=2\r\n"));
    TIniFile ini(IniPath(env));
    const auto read = [&](const char* key) {
        return ini.ReadString(QStringLiteral("OnDesk"), QString::fromLatin1(key), QStringLiteral("?"));
    };
    EXPECT_EQ(read("Title"), u"Memo; de Kestrova"); // what follows ";" belongs to the value
    EXPECT_EQ(read("FontName"), u"Liberation Sans");
    EXPECT_EQ(read("Other"), u"'x\"");
    EXPECT_EQ(read("Left"), u"1=2"); // the comment line is no key
}

TEST(IniFile, ValuesAreCutTo2047Characters)
{
    TTestEnv env;
    // 3000 characters go in, and 2047 of them come out.
    ASSERT_TRUE(WriteFileBytes(IniPath(env), "[WWW]\r\nUrl=" + QByteArray(3000, 'a') + "\r\n"));
    TIniFile ini(IniPath(env));
    EXPECT_EQ(ini.ReadString(QStringLiteral("WWW"), QStringLiteral("Url"), QString()).size(), 2047);
}

TEST(IniFile, Windows1252ValueIsWrittenAndReadBackByteIdentical)
{
    TTestEnv env;
    // "Mémo d’été – 5 €" with é E9, ’ 92, – 96, € 80 in Windows-1252.
    const QByteArray original("[OnDesk]\r\nTitle=M\xe9mo d\x92\xe9t\xe9 \x96 5 \x80\r\n");
    ASSERT_TRUE(WriteFileBytes(IniPath(env), original));
    TIniFile ini(IniPath(env));
    const QString title = ini.ReadString(QStringLiteral("OnDesk"), QStringLiteral("Title"), QString());
    EXPECT_EQ(title, QStringLiteral("Mémo d’été – 5 €"));

    // Writing another value first makes the second write really encode the title again instead of
    // finding the line unchanged.
    ASSERT_TRUE(ini.WriteString(QStringLiteral("OnDesk"), QStringLiteral("Title"), QStringLiteral("x")));
    ASSERT_TRUE(ini.WriteString(QStringLiteral("OnDesk"), QStringLiteral("Title"), title));
    // Byte equality proves the title goes back to the file in Windows-1252, not UTF-8.
    EXPECT_EQ(ReadFileBytes(IniPath(env)), original);
}

TEST(IniFile, WriteReplacesOneValueAndKeepsEveryOtherLineAsItWas)
{
    TTestEnv env;
    const QByteArray before = "; Réglages de Kestrova\r\n"
                              "[Land]\r\n"
                              "Country=France\r\n"
                              "\r\n"
                              "[Alarm]\n" // a line end without CR stays so
                              "BirthDay = 5\r\n"
                              "Center=1\r\n"
                              "  ; une remarque\r\n"
                              "[Extra]\r\n"
                              "Unknown=keep me"; // last line without a line end
    // The image mixes CRLF and LF, comment lines, a blank line and a last line without a line end,
    // all of which a write must keep.
    ASSERT_TRUE(WriteFileBytes(IniPath(env), before));
    TIniFile ini(IniPath(env));

    // Only the written line changes, and it loses its blanks around "=": "BirthDay = 5" becomes
    // "BirthDay=10".
    ASSERT_TRUE(ini.WriteInteger(QStringLiteral("Alarm"), QStringLiteral("BirthDay"), 10));
    QByteArray expected = before;
    expected.replace("BirthDay = 5\r\n", "BirthDay=10\r\n");
    EXPECT_EQ(ReadFileBytes(IniPath(env)), expected);

    // A new key goes after the section's last line that holds something.
    ASSERT_TRUE(ini.WriteString(QStringLiteral("Land"), QStringLiteral("Region"), QStringLiteral("Sud")));
    expected.replace("Country=France\r\n", "Country=France\r\nRegion=Sud\r\n");
    EXPECT_EQ(ReadFileBytes(IniPath(env)), expected);

    // [Extra] ends the file without a line end, so a CRLF closes "keep me" before the new key goes
    // after it.
    ASSERT_TRUE(ini.WriteBool(QStringLiteral("Extra"), QStringLiteral("Flag"), true));
    expected += "\r\nFlag=1\r\n";
    EXPECT_EQ(ReadFileBytes(IniPath(env)), expected);

    // A section that is not in the file is added at its end with its key.
    ASSERT_TRUE(ini.WriteInteger(QStringLiteral("Mails"), QStringLiteral("MailNumber"), 2));
    expected += "[Mails]\r\nMailNumber=2\r\n";
    EXPECT_EQ(ReadFileBytes(IniPath(env)), expected);
}

TEST(IniFile, WriteCreatesAMissingFile)
{
    TTestEnv env;
    TIniFile ini(IniPath(env));
    ASSERT_TRUE(
        ini.WriteString(QStringLiteral("Land"), QStringLiteral("Country"), QStringLiteral("Belgique")));
    // A new file gets CRLF line ends like the rest of the settings files.
    EXPECT_EQ(ReadFileBytes(IniPath(env)), QByteArray("[Land]\r\nCountry=Belgique\r\n"));
}

TEST(IniFile, TheLockHeldDuringAWriteIsTheUsersOnly)
{
    // With umask 022 a plain new file would be readable by group and others; the lock must not be.
    const TScopedUmask usual(022); // the usual: new files readable by all
    TTestEnv env;
    TIniFile ini(IniPath(env));
    const QString lock = IniPath(env) + QStringLiteral(".lock");
    QFileDevice::Permissions held;
    bool seen = false;
    {
        // Looked at when the new file takes its place, the lock still held.
        const platform::TScopedHook<bool(const QString&, const QString&, bool)> renames(
            platform::FileRenamer(), [&](const QString& from, const QString& to, bool replace) {
                // Checked from inside the rename hook, the moment the new file replaces the old
                // one, while the write still holds the lock.
                seen = QFileInfo::exists(lock);
                held = QFileInfo(lock).permissions();
                // Forwarding to the real rename lets the write finish and return true.
                return platform::RenameFile(from, to, replace);
            });
        EXPECT_TRUE(ini.WriteInteger(QStringLiteral("Alarm"), QStringLiteral("Other"), 1));
    }
    ASSERT_TRUE(seen);
    // 0x0077 covers the group and other read, write and execute flags of QFileDevice; none may be
    // set on the lock.
    EXPECT_EQ(held & QFileDevice::Permissions(QFlag(0x0077)), QFileDevice::Permissions());
    // The lock is gone once the write returns.
    EXPECT_FALSE(QFileInfo::exists(lock));
}

TEST(IniFile, WriteThatFailsReportsTheFile)
{
    TTestEnv env;
    // The parent folders do not exist, so the write has nowhere to go.
    const QString path = env.TempDir() + QStringLiteral("missing/folder/Kestrova.ini");
    TIniFile ini(path);
    EXPECT_FALSE(ini.WriteInteger(QStringLiteral("Alarm"), QStringLiteral("Other"), 1));
    // The message is French and names the full path of the settings file.
    EXPECT_EQ(ini.ErrorString(), QStringLiteral("Impossible d'écrire dans ") + path);
    EXPECT_FALSE(QFile::exists(path));
}
