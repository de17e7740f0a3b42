// The main program's settings: start defaults, limits on the stored byte,
// the restore re-read, and the exact file the close writes.
#include "addressbook/KestrovaIni.h"
#include "TestEnv.h"

#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

namespace {

class KestrovaIni : public ::testing::Test
{
protected:
    // The ini file sits in the environment's data root, and no test starts with it present. The
    // first test checks that reading does not create it.
    KestrovaIni() { d().IniFileName = d().DataRoot + QStringLiteral("Kestrova.ini"); }
    UDeclar& d() { return env.Decl(); }
    // ASSERT inside a helper only leaves the helper, so the test body still runs after a failed
    // write.
    void WriteIni(const QByteArray& bytes) { ASSERT_TRUE(WriteFileBytes(d().IniFileName, bytes)); }

    TTestEnv env;
};

} // namespace

TEST_F(KestrovaIni, MissingFileGivesTheStartDefaults)
{
    // ReadIniFile returns the ShowDay setting, and with no file it returns true; every other value
    // comes from the start defaults.
    const bool showDay = ReadIniFile(d());
    EXPECT_TRUE(showDay);
    EXPECT_EQ(d().LandCountry, u"Undefined");
    EXPECT_EQ(d().AlarmBirthDay, 5);
    EXPECT_EQ(d().AlarmSaintsDay, 5);
    EXPECT_EQ(d().AlarmOther, 5);
    EXPECT_EQ(d().AlarmDelay, 5);
    EXPECT_TRUE(d().AlarmShowOnDesk);
    EXPECT_TRUE(d().OptFormatTel);
    EXPECT_TRUE(d().OptFormatName);
    EXPECT_TRUE(d().OptFormatFirstName);
    EXPECT_EQ(d().OptBackColor, 0xB14438u);
    EXPECT_EQ(d().OptTextColor, 0xFFFFFFu);
    EXPECT_TRUE(d().OptShowHelp);
    EXPECT_TRUE(d().OptPlaySound);
    EXPECT_EQ(d().OptMenuColors, 0);
    EXPECT_EQ(d().MailsNumber, 0);
    EXPECT_FALSE(d().MailsUpperCase);
    EXPECT_EQ(d().WWWUrl, kMakerWebAddress);
    EXPECT_EQ(d().OnDeskTitle, u"Memo de Kestrova");
    EXPECT_EQ(d().OnDeskBirthColor, 255u);
    EXPECT_EQ(d().OnDeskDaysColor, 33023u);
    EXPECT_EQ(d().OnDeskOtherColor, 626363u);
    EXPECT_EQ(d().OnDeskMemoColor, 12544045u);
    EXPECT_EQ(d().OnDeskMemoBkColor, 0xFFFFFFu);
    EXPECT_EQ(d().OnDeskLeft, 0);
    EXPECT_EQ(d().OnDeskTop, 0);
    EXPECT_EQ(d().OnDeskStepHz, 80);
    EXPECT_EQ(d().OnDeskStepVert, 80);
    EXPECT_EQ(d().OnDeskMemoPos, 85); // 597 kept as its low byte
    EXPECT_EQ(d().OnDeskFontName, u"Arial");
    EXPECT_FALSE(QFile::exists(d().IniFileName)); // reading creates nothing
}

TEST_F(KestrovaIni, ValueFormsAndLimitsAtStart)
{
    // The file mixes value forms: "$" and "0x" both read as hexadecimal ($10 and 0x10 give 16), -1
    // counts as true for a flag, a text that is not a number keeps the default, and a negative
    // Left is kept.
    WriteIni("[Alarm]\r\nBirthDay=266\r\nSaint's Day=261\r\nOther=25\r\nDelay=25\r\nShowOnDesk=0\r\n"
             "[Options]\r\nBackColor=$FFFF00\r\nTextColor=0x000080\r\nMenuColors=7\r\nShowDay=-1\r\n"
             "PlaySound=abc\r\nShowHelp=0\r\n"
             "[Mails]\r\nMailNumber=$10\r\nUpperCase=1\r\n"
             "[OnDesk]\r\nStepHz=0x10\r\nStepVert=abc\r\nMemoPos=3\r\nLeft=-20\r\n"
             "[WWW]\r\nUrl=ftp://exemple.fr\r\n");
    EXPECT_TRUE(ReadIniFile(d()));    // -1 is not 0: true
    // The stored byte keeps only the low part of the value, and the limit then applies: 266 keeps
    // 10, 261 keeps 5, and 25 is cut to 10.
    EXPECT_EQ(d().AlarmBirthDay, 10); // 266 is stored as 10
    EXPECT_EQ(d().AlarmSaintsDay, 5); // 261 is stored as 5
    EXPECT_EQ(d().AlarmOther, 10);    // 25 limited to 10
    EXPECT_EQ(d().AlarmDelay, 25);    // no limit at start
    EXPECT_FALSE(d().AlarmShowOnDesk);
    EXPECT_EQ(d().OptBackColor, 0xFFFF00u);
    EXPECT_EQ(d().OptTextColor, 0x000080u);
    EXPECT_EQ(d().OptMenuColors, 0); // above 6 -> 0
    EXPECT_TRUE(d().OptPlaySound);   // unreadable: the default
    EXPECT_FALSE(d().OptShowHelp);
    EXPECT_EQ(d().MailsNumber, 16);
    EXPECT_TRUE(d().MailsUpperCase);
    EXPECT_EQ(d().OnDeskStepHz, 16);
    EXPECT_EQ(d().OnDeskStepVert, 80);
    EXPECT_EQ(d().OnDeskMemoPos, 3);
    EXPECT_EQ(d().OnDeskLeft, -20);
    EXPECT_EQ(d().WWWUrl, u"ftp://exemple.fr");
}

TEST_F(KestrovaIni, SchemeNumberKeepsOnlyItsLowByteBeforeTheLimit)
{
    // The low byte is taken first and the limit of 6 afterwards. Applied the other way round, 262
    // would have gone to 0.
    WriteIni("[Options]\r\nMenuColors=262\r\n"); // 262 = 256 + 6
    ReadIniFile(d());
    EXPECT_EQ(d().OptMenuColors, 6);
}

TEST_F(KestrovaIni, CloseWritesEveryMainProgramKeyIntoANewFile)
{
    ReadIniFile(d());
    d().LandCountry = QStringLiteral("Suisse");
    d().OptBackColor = 0xFFFF00;
    d().OnDeskTitle = QStringLiteral("Mémo");
    // The second argument is written as ShowDay, which is why the expected file reads ShowDay=0.
    ASSERT_TRUE(WriteIniFile(d(), false));
    // Every key is written in a fixed order, colours as decimal (0xFFFF00 becomes 16776960), and
    // the title as single-byte Latin-1 (é as byte E9).
    const QByteArray expected =
        "[Land]\r\nCountry=Suisse\r\n"
        "[Alarm]\r\nBirthDay=5\r\nSaint's Day=5\r\nOther=5\r\nDelay=5\r\nShowOnDesk=1\r\n"
        "[Options]\r\nFormatTel=1\r\nFormatName=1\r\nFormatFirstName=1\r\n"
        "BackColor=16776960\r\nTextColor=16777215\r\nShowDay=0\r\nShowHelp=1\r\n"
        "PlaySound=1\r\nMenuColors=0\r\n"
        "[Mails]\r\nMailNumber=0\r\nUpperCase=0\r\n"
        "[OnDesk]\r\nTitle=M\xe9mo\r\nBirthColor=255\r\nDaysColor=33023\r\nOtherColor=626363\r\n"
        "MemoColor=12544045\r\nMemoBkColor=16777215\r\nLeft=0\r\nTop=0\r\nStepHz=80\r\n"
        "StepVert=80\r\nMemoPos=85\r\nFontName=Arial\r\n";
    EXPECT_EQ(ReadFileBytes(d().IniFileName), expected); // no [WWW] Url

    // A fresh UDeclar reads the written file back. It returns false for ShowDay=0 and turns the
    // Latin-1 title back into "Mémo".
    UDeclar again;
    again.IniFileName = d().IniFileName;
    EXPECT_FALSE(ReadIniFile(again));
    EXPECT_EQ(again.LandCountry, u"Suisse");
    EXPECT_EQ(again.OnDeskTitle, u"Mémo");
}

TEST_F(KestrovaIni, CloseLeavesTheViewerKeysAndOtherLinesAlone)
{
    // The file holds a comment line, keys the close does not own (Center, Left, Top) and a [WWW]
    // Url the close never writes.
    WriteIni("; "
             "Kestrova\r\n[Alarm]\r\nCenter=0\r\nLeft=100\r\nTop=50\r\nShowOnDesk=1\r\n[WWW]\r\nUrl=http://"
             "a.b\r\n");
    ReadIniFile(d());
    d().AlarmShowOnDesk = false;
    ASSERT_TRUE(WriteIniFile(d(), true));
    const QByteArray after = ReadFileBytes(d().IniFileName);
    // Existing lines keep their place, ShowOnDesk is rewritten where it stood, and the missing
    // [Alarm] keys follow it, starting with BirthDay.
    EXPECT_TRUE(after.startsWith("; Kestrova\r\n[Alarm]\r\nCenter=0\r\nLeft=100\r\nTop=50\r\nShowOnDesk=0\r\n"
                                 "BirthDay=5\r\n"))
        << after.constData();
    EXPECT_TRUE(after.contains("[WWW]\r\nUrl=http://a.b\r\n"));
}

TEST_F(KestrovaIni, WriteThatFailsNamesTheFile)
{
    // The folder does not exist, so the write cannot succeed and the error text must name the full
    // path.
    d().IniFileName = env.TempDir() + QStringLiteral("absent/Kestrova.ini");
    QString error;
    EXPECT_FALSE(WriteIniFile(d(), true, &error));
    EXPECT_EQ(error, QStringLiteral("Impossible d'écrire dans ") + d().IniFileName);
}

TEST_F(KestrovaIni, RestoreReadsItsKeysWithTheRestoreDefaults)
{
    WriteIni("[Land]\r\nCountry=France\r\n[Options]\r\nMenuColors=3\r\n[OnDesk]\r\nStepHz=10\r\n");
    bool showDay = ReadIniFile(d());
    d().AlarmBirthDay = 9;
    d().OnDeskStepHz = 33;
    d().MailsNumber = 4;
    d().LandCountry = QStringLiteral("Canada");

    // The restored file replaces the first one and holds only Other=12. Missing keys take the
    // restore defaults, which differ from the start defaults: BackColor FFFF00 instead of B14438,
    // TextColor 0, ShowDay false.
    WriteIni("[Alarm]\r\nOther=12\r\n"); // the restored file lacks nearly everything
    MiseAjourIni(d(), showDay);
    EXPECT_FALSE(showDay);
    EXPECT_EQ(d().OptBackColor, 0xFFFF00u);
    EXPECT_EQ(d().OptTextColor, 0x000000u);
    EXPECT_EQ(d().AlarmDelay, 5);    // missing: 11, then above 10 -> 5
    EXPECT_EQ(d().OptMenuColors, 3); // missing: the scheme in use stays
    EXPECT_EQ(d().AlarmBirthDay, 5);
    // Other=12 is above the limit, so it becomes 10.
    EXPECT_EQ(d().AlarmOther, 10);
    EXPECT_TRUE(d().OptPlaySound);
    EXPECT_TRUE(d().OptShowHelp);
    EXPECT_FALSE(d().MailsUpperCase);
    // Keys that are not re-read keep their values in memory.
    EXPECT_EQ(d().LandCountry, u"Canada");
    EXPECT_EQ(d().OnDeskStepHz, 33);
    EXPECT_EQ(d().MailsNumber, 4);
}

TEST_F(KestrovaIni, RestoreTakesASchemeBelowTenAndLimitsDelay)
{
    d().OptMenuColors = 2;
    bool showDay = true;
    // The restore accepts a colour scheme below 10, so 8 is kept here though the start read would
    // turn it into 0.
    WriteIni("[Options]\r\nMenuColors=8\r\nShowDay=1\r\n[Alarm]\r\nDelay=10\r\n");
    MiseAjourIni(d(), showDay);
    EXPECT_EQ(d().OptMenuColors, 8); // kept as read; the colours then show "Défaut"
    EXPECT_EQ(d().AlarmDelay, 10);
    EXPECT_TRUE(showDay);

    // At 10 the scheme is refused and the one in use (8) stays. A Delay of 11 is above 10 and
    // falls back to 5.
    WriteIni("[Options]\r\nMenuColors=10\r\n[Alarm]\r\nDelay=11\r\n");
    MiseAjourIni(d(), showDay);
    EXPECT_EQ(d().OptMenuColors, 8);
    EXPECT_EQ(d().AlarmDelay, 5);
}
