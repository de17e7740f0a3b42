// The settings of both programs: start defaults, limits on the stored byte,
// the restore re-read, the exact file each writer writes, and two programs
// writing at once.
#include "shared/Settings.h"
#include "TestEnv.h"
#include "shared/IniFile.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

// Fixture giving each test a fresh TTestEnv, whose settings record and settings file path the
// tests use through d(). A test that writes nothing has no settings file, as the first test
// checks.
class KestrovaIni : public ::testing::Test
{
protected:
    UDeclar& d() { return env.Decl(); }
    // Replaces the whole settings file with exactly these bytes, so each test controls line
    // endings, case and key order. The ASSERT ends only this helper on failure, while the test's
    // failure is still recorded.
    void WriteIni(const QByteArray& bytes) { ASSERT_TRUE(WriteFileBytes(d().IniFileName, bytes)); }

    TTestEnv env;
};

} // namespace

TEST_F(KestrovaIni, MissingFileGivesTheStartDefaults)
{
    // ReadIniFile returns ShowDay instead of storing it in the record; with no file the result is
    // true.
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
    EXPECT_EQ(d().WWWUrl, QStringView(kMakerWebAddress));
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
    // Values come in several written forms: '$' and '0x' prefixes for hexadecimal, -1 for true,
    // and unreadable text that falls back to the default. BirthDay and Saint's Day are above 255
    // to show that only the low byte is stored.
    WriteIni("[Alarm]\r\nBirthDay=266\r\nSaint's Day=261\r\nOther=25\r\nDelay=25\r\nShowOnDesk=0\r\n"
             "[Options]\r\nBackColor=$FFFF00\r\nTextColor=0x000080\r\nMenuColors=7\r\nShowDay=-1\r\n"
             "PlaySound=abc\r\nShowHelp=0\r\n"
             "[Mails]\r\nMailNumber=$10\r\nUpperCase=1\r\n"
             "[OnDesk]\r\nStepHz=0x10\r\nStepVert=abc\r\nMemoPos=3\r\nLeft=-20\r\n"
             "[WWW]\r\nUrl=ftp://exemple.fr\r\n");
    EXPECT_TRUE(ReadIniFile(d()));    // -1 is not 0: true
    EXPECT_EQ(d().AlarmBirthDay, 10); // 266 is stored as 10
    EXPECT_EQ(d().AlarmSaintsDay, 5); // 261 is stored as 5
    // The limit applies after the low byte is taken: 25 fits in a byte and is then cut to the
    // upper bound 10, which Delay below does not get.
    EXPECT_EQ(d().AlarmOther, 10);    // 25 limited to 10
    EXPECT_EQ(d().AlarmDelay, 25);    // no limit at start
    EXPECT_FALSE(d().AlarmShowOnDesk);
    EXPECT_EQ(d().OptBackColor, 0xFFFF00u);
    EXPECT_EQ(d().OptTextColor, 0x000080u);
    EXPECT_EQ(d().OptMenuColors, 0); // above 6 -> 0
    EXPECT_TRUE(d().OptPlaySound);   // unreadable: the default
    EXPECT_FALSE(d().OptShowHelp);
    // '$10' is hexadecimal, so 16.
    EXPECT_EQ(d().MailsNumber, 16);
    EXPECT_TRUE(d().MailsUpperCase);
    // '0x10' is read the same way as '$', giving 16; StepVert=abc keeps the default 80.
    EXPECT_EQ(d().OnDeskStepHz, 16);
    EXPECT_EQ(d().OnDeskStepVert, 80);
    EXPECT_EQ(d().OnDeskMemoPos, 3);
    // Negative positions are kept as written.
    EXPECT_EQ(d().OnDeskLeft, -20);
    EXPECT_EQ(d().WWWUrl, u"ftp://exemple.fr");
}

TEST_F(KestrovaIni, SchemeNumberKeepsOnlyItsLowByteBeforeTheLimit)
{
    // The byte is taken before the 0..6 check: 262 - 256 = 6 passes it, whereas 262 itself would
    // fail the check and become 0.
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
    // The second argument is the ShowDay value to write: false gives ShowDay=0, which the re-read
    // below returns.
    ASSERT_TRUE(WriteIniFile(d(), false));
    // Every key the main program owns is written in this fixed order with CRLF endings and decimal
    // numbers. 0xFFFF00 appears as 16776960, and the title uses one byte per character, é as 0xE9.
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

    // A second record reads the file back, to show that the accented title survives and that
    // ShowDay=0 reads as false.
    UDeclar again;
    again.IniFileName = d().IniFileName;
    EXPECT_FALSE(ReadIniFile(again));
    EXPECT_EQ(again.LandCountry, u"Suisse");
    EXPECT_EQ(again.OnDeskTitle, u"Mémo");
}

TEST_F(KestrovaIni, CloseLeavesTheViewerKeysAndOtherLinesAlone)
{
    // The existing file holds a comment line, three viewer keys that the main program never
    // writes, and a [WWW] Url.
    WriteIni("; "
             "Kestrova\r\n[Alarm]\r\nCenter=0\r\nLeft=100\r\nTop=50\r\nShowOnDesk=1\r\n[WWW]\r\nUrl=http://"
             "a.b\r\n");
    ReadIniFile(d());
    d().AlarmShowOnDesk = false;
    // When the file already exists, unknown lines stay where they are. ShowOnDesk is changed where
    // it stands, and the missing main-program keys go after the section's last line, so BirthDay
    // follows ShowOnDesk.
    ASSERT_TRUE(WriteIniFile(d(), true));
    const QByteArray after = ReadFileBytes(d().IniFileName);
    EXPECT_TRUE(after.startsWith("; Kestrova\r\n[Alarm]\r\nCenter=0\r\nLeft=100\r\nTop=50\r\nShowOnDesk=0\r\n"
                                 "BirthDay=5\r\n"))
        << after.constData();
    // The Url survives the write even though the main program never writes it.
    EXPECT_TRUE(after.contains("[WWW]\r\nUrl=http://a.b\r\n"));
}

TEST_F(KestrovaIni, WriteThatFailsNamesTheFile)
{
    // The folder 'absent' does not exist, so the write has nowhere to go and must fail.
    d().IniFileName = env.TempDir() + QStringLiteral("absent/Kestrova.ini");
    QString error;
    EXPECT_FALSE(WriteIniFile(d(), true, &error));
    // The error text is the French message followed by the full path.
    EXPECT_EQ(error, QStringLiteral("Impossible d'écrire dans ") + d().IniFileName);
}

TEST_F(KestrovaIni, RestoreReadsItsKeysWithTheRestoreDefaults)
{
    // A start read first, then edits in memory, then the file is replaced by a sparse one before
    // MiseAjourIni re-reads it.
    WriteIni("[Land]\r\nCountry=France\r\n[Options]\r\nMenuColors=3\r\n[OnDesk]\r\nStepHz=10\r\n");
    bool showDay = ReadIniFile(d());
    d().AlarmBirthDay = 9;
    d().OnDeskStepHz = 33;
    d().MailsNumber = 4;
    d().LandCountry = QStringLiteral("Canada");

    WriteIni("[Alarm]\r\nOther=12\r\n"); // the restored file lacks nearly everything
    // MiseAjourIni sets showDay through its reference. A missing ShowDay reads as false here,
    // unlike the true that ReadIniFile gives at start.
    MiseAjourIni(d(), showDay);
    EXPECT_FALSE(showDay);
    // The restore defaults for the two colours differ from the start defaults checked in the first
    // test.
    EXPECT_EQ(d().OptBackColor, 0xFFFF00u);
    EXPECT_EQ(d().OptTextColor, 0x000000u);
    EXPECT_EQ(d().AlarmDelay, 5);    // missing: 11, then above 10 -> 5
    EXPECT_EQ(d().OptMenuColors, 3); // missing: the scheme in use stays
    // BirthDay is missing, so its default 5 replaces the 9 set in memory; Other=12 is above 10 and
    // is cut to 10.
    EXPECT_EQ(d().AlarmBirthDay, 5);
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
    // The scheme in memory is 2 before the restore, so the test can tell a value that was read
    // from one that was kept.
    d().OptMenuColors = 2;
    bool showDay = true;
    WriteIni("[Options]\r\nMenuColors=8\r\nShowDay=1\r\n[Alarm]\r\nDelay=10\r\n");
    MiseAjourIni(d(), showDay);
    EXPECT_EQ(d().OptMenuColors, 8); // kept as read; the colours then show "Défaut"
    EXPECT_EQ(d().AlarmDelay, 10);
    EXPECT_TRUE(showDay);

    // 10 is not below ten, so the 8 read in the previous step stays. Delay=11 is above 10 and
    // becomes 5, like a missing Delay.
    WriteIni("[Options]\r\nMenuColors=10\r\n[Alarm]\r\nDelay=11\r\n");
    MiseAjourIni(d(), showDay);
    EXPECT_EQ(d().OptMenuColors, 8);
    EXPECT_EQ(d().AlarmDelay, 5);
}

// ---- The viewer and the desktop display dialog ------------------------------

TEST_F(KestrovaIni, ViewerWindowReadsItsKeysWithItsOwnDefaults)
{
    // Values are set before the read to show which keys the viewer leaves alone.
    d().AlarmDelay = 0;
    d().LandCountry = QStringLiteral("Belgique");
    d().OptShowHelp = false;
    WriteIni("[OnDesk]\r\nTitle=Autre titre\r\n[Land]\r\nCountry=France\r\n[Alarm]\r\nDelay=7\r\n"
             "[Options]\r\nShowHelp=1\r\n");
    // ReadViewerIniFile reads only the viewer's keys with its own defaults. The file's Title,
    // Country, Delay and ShowHelp are not taken.
    ReadViewerIniFile(d());
    EXPECT_TRUE(d().AlarmCenter);
    EXPECT_EQ(d().AlarmLeft, 0);
    EXPECT_EQ(d().AlarmTop, 0);
    EXPECT_TRUE(d().AlarmShowOnDesk);
    EXPECT_TRUE(d().OptPlaySound);
    EXPECT_EQ(d().OptBackColor, 0xFFFF00u); // not the main program's $B14438
    EXPECT_EQ(d().OptTextColor, 0u);
    EXPECT_EQ(d().OptMenuColors, 0);
    EXPECT_EQ(d().WWWUrl, QStringView(kMakerWebAddress));
    EXPECT_EQ(d().OnDeskTitle, u"Memo de Kestrova"); // whatever the file holds
    EXPECT_EQ(d().OnDeskBirthColor, 255u);
    // These hexadecimal defaults equal the main program's decimal ones: 0x0080FF = 33023, 0x098EBB
    // = 626363 and 0xBF682D = 12544045.
    EXPECT_EQ(d().OnDeskDaysColor, 0x0080FFu);
    EXPECT_EQ(d().OnDeskOtherColor, 0x098EBBu);
    EXPECT_EQ(d().OnDeskMemoColor, 0xBF682Du);
    EXPECT_EQ(d().OnDeskMemoBkColor, 0xFFFFFFu);
    EXPECT_EQ(d().OnDeskStepHz, 80);
    EXPECT_EQ(d().OnDeskStepVert, 80);
    EXPECT_EQ(d().OnDeskMemoPos, 85);
    EXPECT_EQ(d().OnDeskFontName, u"Arial");
    // Keys the viewer does not use stay as they were in memory.
    EXPECT_EQ(d().AlarmDelay, 0);
    EXPECT_EQ(d().LandCountry, u"Belgique");
    EXPECT_FALSE(d().OptShowHelp);
}

TEST_F(KestrovaIni, ViewerWindowReadsTheStoredValuesAndLimitsTheScheme)
{
    // The stored forms follow the main reader: '$20' is 32, '0x10' is 16, and a negative Left is
    // kept. MenuColors 7 is above the 0..6 range.
    WriteIni("[Alarm]\r\nCenter=0\r\nLeft=-100\r\nTop=$20\r\nShowOnDesk=0\r\n"
             "[Options]\r\nMenuColors=7\r\nBackColor=255\r\nTextColor=$FFFFFF\r\nPlaySound=0\r\n"
             "[WWW]\r\nUrl=http://exemple.fr\r\n"
             "[OnDesk]\r\nStepHz=0x10\r\nMemoPos=3\r\nLeft=12\r\nFontName=Liberation Sans\r\n");
    ReadViewerIniFile(d());
    EXPECT_FALSE(d().AlarmCenter);
    EXPECT_EQ(d().AlarmLeft, -100);
    EXPECT_EQ(d().AlarmTop, 32);
    EXPECT_FALSE(d().AlarmShowOnDesk);
    EXPECT_EQ(d().OptMenuColors, 0); // above 6 -> 0
    EXPECT_EQ(d().OptBackColor, 255u);
    EXPECT_EQ(d().OptTextColor, 0xFFFFFFu);
    EXPECT_FALSE(d().OptPlaySound);
    EXPECT_EQ(d().WWWUrl, u"http://exemple.fr");
    EXPECT_EQ(d().OnDeskStepHz, 16);
    EXPECT_EQ(d().OnDeskMemoPos, 3);
    EXPECT_EQ(d().OnDeskLeft, 12);
    EXPECT_EQ(d().OnDeskFontName, u"Liberation Sans");
}

TEST_F(KestrovaIni, ViewerStartReadsShowDayWithDefaultFalse)
{
    // With no file, ReadShowDay returns false, the opposite of ReadIniFile's start default.
    EXPECT_FALSE(ReadShowDay(d())); // no file
    const struct
    {
        const char* File;
        bool ShowDay;
    } cases[] = {{"[Options]\r\nShowDay=1\r\n", true},
                 {"[options]\r\nshowday=-1\r\n", true},
                 {"[Options]\r\nShowDay=0\r\n", false},
                 {"[Options]\r\nShowDay=abc\r\n", false},
                 {"[Options]\r\nShowHelp=1\r\n", false}};
    for (const auto& c : cases) {
        WriteIni(c.File);
        // Unreadable text and a missing key both give false; the file's text is printed on
        // failure.
        EXPECT_EQ(ReadShowDay(d()), c.ShowDay) << c.File;
    }
}

TEST_F(KestrovaIni, ViewerCloseWritesItsFourKeysIntoANewFile)
{
    d().AlarmCenter = false;
    d().AlarmShowOnDesk = true;
    d().AlarmLeft = 100;
    d().AlarmTop = -50;
    // With no file, the viewer creates one holding only [Alarm] with its four keys in the order
    // Center, ShowOnDesk, Left, Top. A negative Top is written with its sign.
    ASSERT_TRUE(WriteViewerIniFile(d()));
    EXPECT_EQ(ReadFileBytes(d().IniFileName),
              QByteArray("[Alarm]\r\nCenter=0\r\nShowOnDesk=1\r\nLeft=100\r\nTop=-50\r\n"));
}

TEST_F(KestrovaIni, ViewerCloseChangesOnlyItsKeysInTheMainProgramsFile)
{
    ReadIniFile(d());
    ASSERT_TRUE(WriteIniFile(d(), true));
    // The main program's own file is the baseline; the viewer's write may change it only inside
    // [Alarm].
    QByteArray expected = ReadFileBytes(d().IniFileName);

    d().AlarmCenter = true;
    d().AlarmShowOnDesk = false;
    d().AlarmLeft = 7;
    d().AlarmTop = 8;
    d().MailsNumber = 3;   // the viewer never writes [Mails]
    d().OnDeskStepHz = 99; // nor [OnDesk]
    // ShowOnDesk is the last key of the main program's [Alarm], which is why the three new keys
    // land right after it.
    ASSERT_TRUE(WriteViewerIniFile(d()));
    // Center goes after the section's last key, then ShowOnDesk is changed in place.
    expected.replace("ShowOnDesk=1\r\n", "ShowOnDesk=0\r\nCenter=1\r\nLeft=7\r\nTop=8\r\n");
    EXPECT_EQ(ReadFileBytes(d().IniFileName), expected);
}

TEST_F(KestrovaIni, TheWindowsCloseWritesOnlyTheKeysChangedInTheWindow)
{
    // What the window read; then the address book (a restore) rewrites the
    // file; then the window closes having changed something, or nothing.
    const QByteArray read = "[Alarm]\r\nCenter=0\r\nShowOnDesk=1\r\nLeft=10\r\nTop=20\r\n";
    // The restore has changed Center, Left and Top on disk since the window read them.
    const QByteArray restored = "[Alarm]\r\nCenter=1\r\nShowOnDesk=1\r\nLeft=300\r\nTop=400\r\n";
    const struct
    {
        const char* Case;
        std::function<void(UDeclar&)> Change;
        QByteArray After;
    } cases[] = {
        {"nothing changed", [](UDeclar&) {}, restored},
        {"moved",
         [](UDeclar& d) {
             d.AlarmLeft = 11;
             d.AlarmTop = 21;
         },
         "[Alarm]\r\nCenter=1\r\nShowOnDesk=1\r\nLeft=11\r\nTop=21\r\n"},
        {"the note turned off", [](UDeclar& d) { d.AlarmShowOnDesk = false; },
         "[Alarm]\r\nCenter=1\r\nShowOnDesk=0\r\nLeft=300\r\nTop=400\r\n"},
        {"the note turned off and on again", [](UDeclar& d) { d.AlarmShowOnDesk = true; }, restored},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        WriteIni(read);
        ReadViewerIniFile(d());
        // The snapshot holds the four keys as read. The write then compares against this snapshot,
        // not against the file, and writes only the keys that differ, so the rest keep the
        // restored values.
        const TViewerKeys keys = ViewerKeyValues(d());
        WriteIni(restored);
        c.Change(d());
        ASSERT_TRUE(WriteViewerIniFile(d(), keys));
        // For 'moved', Left and Top differ from 10 and 20 and are written, while Center keeps the
        // restored 1. 'Off and on again' ends equal to the snapshot, so nothing changes.
        EXPECT_EQ(ReadFileBytes(d().IniFileName), c.After);
    }
    // A missing file gets the four keys.
    ASSERT_TRUE(QFile::remove(d().IniFileName));
    // With the file gone, all four keys are written even though none differs from the snapshot.
    ASSERT_TRUE(WriteViewerIniFile(d(), ViewerKeyValues(d())));
    EXPECT_EQ(ReadFileBytes(d().IniFileName),
              QByteArray("[Alarm]\r\nCenter=0\r\nShowOnDesk=1\r\nLeft=10\r\nTop=20\r\n"));
}

TEST_F(KestrovaIni, DesktopDialogWritesTheTwelveOnDeskKeysInOrder)
{
    // StepVert already exists in [OnDesk] and is read as 3. The write keeps it in place and adds
    // the other eleven keys after it, in their fixed order.
    WriteIni("[Land]\r\nCountry=France\r\n[OnDesk]\r\nStepVert=3\r\n");
    ReadIniFile(d());
    d().OnDeskTitle = QStringLiteral("Memo de Kestrova");
    d().OnDeskMemoPos = 9;
    d().OnDeskLeft = 640;
    d().OnDeskBirthColor = 0x123456;
    d().LandCountry = QStringLiteral("Canada"); // not the dialog's to write
    // WriteOnDesk touches only [OnDesk], so the Country changed in memory is not written;
    // BirthColor 0x123456 appears as 1193046.
    ASSERT_TRUE(WriteOnDesk(d()));
    EXPECT_EQ(ReadFileBytes(d().IniFileName),
              QByteArray("[Land]\r\nCountry=France\r\n[OnDesk]\r\nStepVert=3\r\n"
                         "Title=Memo de Kestrova\r\nBirthColor=1193046\r\nDaysColor=33023\r\n"
                         "OtherColor=626363\r\nMemoColor=12544045\r\nMemoBkColor=16777215\r\nLeft=640\r\n"
                         "Top=0\r\nStepHz=80\r\nMemoPos=9\r\nFontName=Arial\r\n"));
}

// ---- Two programs writing at once -------------------------------------------

namespace {

// The second program: tests/shared/writer/IniWriter.cpp.
std::unique_ptr<QProcess> StartWriter(const QStringList& args)
{
    auto process = std::make_unique<QProcess>();
    // The helper's path comes from the K5_INI_WRITER macro.
    process->setProgram(QStringLiteral(K5_INI_WRITER));
    process->setArguments(args);
    process->start();
    // A failed start only marks the test as failed; the process is still returned, so the caller's
    // later waits fail rather than crash.
    EXPECT_TRUE(process->waitForStarted()) << qPrintable(process->errorString());
    return process;
}

bool WaitForLine(QProcess& process, const QByteArray& line)
{
    // Waits in chunks of up to ten seconds until a whole line is buffered; a chunk with no new
    // data ends the wait with false.
    while (!process.canReadLine())
        if (!process.waitForReadyRead(10000)) return false;
    // Only the first buffered line is compared, without its line ending.
    return process.readLine().trimmed() == line;
}

bool Finished(QProcess& process)
{
    // True only if the helper ended on its own within a minute with exit code 0, so a crash or a
    // kill counts as a failure.
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

} // namespace

TEST_F(KestrovaIni, TwoProgramsWritingAtOnceLoseNoKey)
{
    // Each pass adds one key: a pass that read the file before the other
    // program's last pass and wrote after it would drop that program's key.
    constexpr int kCount = 40;
    // Two helpers add keys A0..A39 and B0..B39 to section Race while this process adds C0..C39,
    // all three at the same time.
    const auto first =
        StartWriter({QStringLiteral("keys"), d().IniFileName, QStringLiteral("A"), QString::number(kCount)});
    const auto second =
        StartWriter({QStringLiteral("keys"), d().IniFileName, QStringLiteral("B"), QString::number(kCount)});
    TIniFile ini(d().IniFileName);
    for (int i = 0; i < kCount; ++i)
        ASSERT_TRUE(ini.WriteInteger(QStringLiteral("Race"), QStringLiteral("C%1").arg(i), i));
    ASSERT_TRUE(Finished(*first));
    ASSERT_TRUE(Finished(*second));

    // After both helpers end, the file is loaded once and each of the 120 keys must hold its own
    // index; the -1 default counts a key as missing.
    const TIniContents contents = TIniContents::Load(d().IniFileName);
    int missing = 0;
    for (const char* prefix : {"A", "B", "C"})
        for (int i = 0; i < kCount; ++i)
            if (contents.ReadInteger(QStringLiteral("Race"), QLatin1String(prefix) + QString::number(i),
                                     -1) != i)
                ++missing;
    EXPECT_EQ(missing, 0);
}

TEST_F(KestrovaIni, AddressBookAndViewerClosingTogetherKeepEachOthersKeys)
{
    // Twenty rounds, each starting with no file, give the two writers many different
    // interleavings.
    for (int round = 0; round < 20; ++round) {
        QFile::remove(d().IniFileName);
        const auto viewer = StartWriter({QStringLiteral("viewer"), d().IniFileName});
        // The helper reports 'ready' before this process reads; 'go' is sent just before this
        // process writes, so the two closes overlap.
        ASSERT_TRUE(WaitForLine(*viewer, "ready"));
        ReadIniFile(d());
        d().LandCountry = QStringLiteral("Suisse");
        viewer->write("go\n");
        ASSERT_TRUE(WriteIniFile(d(), false));
        ASSERT_TRUE(Finished(*viewer));

        UDeclar after;
        after.IniFileName = d().IniFileName;
        // The main program wrote ShowDay=0, so the re-read returns false.
        EXPECT_FALSE(ReadIniFile(after)) << "round " << round;
        EXPECT_EQ(after.LandCountry, u"Suisse") << "round " << round;
        EXPECT_EQ(after.OnDeskFontName, u"Arial") << "round " << round;
        ReadViewerIniFile(after);
        // Center, Left and Top must hold the helper's 0, 123 and 45, showing that the main
        // program's write kept the viewer's keys.
        EXPECT_FALSE(after.AlarmCenter) << "round " << round;
        EXPECT_EQ(after.AlarmLeft, 123) << "round " << round;
        EXPECT_EQ(after.AlarmTop, 45) << "round " << round;
        // Stops at the first failing round so one fault is not reported twenty times.
        if (HasFailure()) break;
    }
}

TEST_F(KestrovaIni, LockLeftByAProgramThatDiedDoesNotBlockTheWrites)
{
    // The 'hold' helper takes the lock beside the settings file and reports 'locked'; killing it
    // leaves the .lock file behind, which the check below confirms.
    const auto holder = StartWriter({QStringLiteral("hold"), d().IniFileName});
    ASSERT_TRUE(WaitForLine(*holder, "locked"));
    holder->kill();
    ASSERT_TRUE(holder->waitForFinished());
    ASSERT_TRUE(QFile::exists(d().IniFileName + QStringLiteral(".lock")));

    // The write must still succeed and produce a file starting with the viewer's [Alarm] section.
    ASSERT_TRUE(WriteViewerIniFile(d()));
    EXPECT_TRUE(ReadFileBytes(d().IniFileName).startsWith("[Alarm]\r\nCenter="));
}
