/*
 * Checks the process, e-mail, locale, shell-folder and phone-matching helpers from UtilExe. Most
 * tests replace a platform source with a TScopedHook for the test's scope, so the helpers see a
 * fixed process list, locale or folder lookup. The first test instead starts a real process under
 * a chosen name. The two table-driven suites feed CountryCase and PhoneCase rows through GetParam,
 * and their PrintTo overloads give gtest readable case names.
 */
#include "shared/UtilExe.h"
#include "MessageRecorder.h"
#include "TestEnv.h"
#include "platform/Processes.h"
#include "platform/SystemInfo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

using platform::TScopedHook;

namespace {

TEST(IsProcessRunning, FindsAProcessTheTestStarted)
{
    TTestEnv env;
    // Two copies of one program in two folders; only the first runs.
    const QString running = env.TempDir() + QStringLiteral("a/MemoK5Essai");
    const QString idle = env.TempDir() + QStringLiteral("b/MemoK5Essai");
    ASSERT_TRUE(QDir().mkpath(env.TempDir() + QStringLiteral("a")));
    ASSERT_TRUE(QDir().mkpath(env.TempDir() + QStringLiteral("b")));
    // Copying /bin/sleep gives a real process whose name and path the test controls; the argument
    // 30 keeps it alive long enough for the checks.
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), running));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), idle));
    QProcess process;
    process.start(running, {QStringLiteral("30")});
    ASSERT_TRUE(process.waitForStarted());

    // Here the second argument false lets a bare file name match the running path, ignoring ASCII
    // case.
    EXPECT_TRUE(IsProcessRunning(QStringLiteral("memok5essai"), false)); // file name, any ASCII case
    EXPECT_TRUE(IsProcessRunning(running, false));                       // a path is compared as a path
    EXPECT_TRUE(IsProcessRunning(running, true));
    EXPECT_FALSE(IsProcessRunning(idle, false)); // same name elsewhere: not ours
    // With true, a bare name does not match even though the process runs, while the full path does
    // (see above).
    EXPECT_FALSE(IsProcessRunning(QStringLiteral("memok5essai"), true));
    // A prefix of the name is not a match.
    EXPECT_FALSE(IsProcessRunning(QStringLiteral("MemoK5"), false));

    process.kill();
    process.waitForFinished();
    // After kill and wait the process is gone, so the name no longer matches.
    EXPECT_FALSE(IsProcessRunning(QStringLiteral("MemoK5Essai"), false));
}

TEST(IsProcessRunning, ComparesWithTheListedPaths)
{
    // The hook replaces the real process list with these two paths until lister leaves scope.
    TScopedHook lister(platform::ProcessLister(), [] {
        return QStringList{QStringLiteral("/usr/bin/bash"), QStringLiteral("/opt/kestrova5/Memo")};
    });
    EXPECT_TRUE(IsProcessRunning(QStringLiteral("MEMO"), false));
    // The path differs from the listed one only in case and still matches.
    EXPECT_TRUE(IsProcessRunning(QStringLiteral("/opt/kestrova5/memo"), true));
    EXPECT_FALSE(IsProcessRunning(QStringLiteral("/opt/autre/Memo"), false));
    EXPECT_FALSE(IsProcessRunning(QStringLiteral("Mem"), false));
    // An empty name matches nothing.
    EXPECT_FALSE(IsProcessRunning(QString(), false));

    QStringList list{QStringLiteral("déjà là")};
    // GetProcessList appends to the list it is given rather than clearing it first.
    GetProcessList(&list);
    EXPECT_EQ(list, (QStringList{"déjà là", "/usr/bin/bash", "/opt/kestrova5/Memo"}));
    // A null list is accepted.
    GetProcessList(nullptr);
}

TEST(CheckEmailAddress, AsksOnlyForAnInvalidAddress)
{
    // The recorder captures message boxes instead of showing them, and replays the answers queued
    // with Answer.
    TMessageRecorder boxes;
    // Neither an empty address nor a well-formed one opens a box; both give 6.
    EXPECT_EQ(CheckEmailAddress(QString()), 6);
    EXPECT_EQ(CheckEmailAddress(QStringLiteral("paul@exemple.fr")), 6);
    EXPECT_TRUE(boxes.Boxes.isEmpty());

    boxes.Answer(mrNo);
    // An invalid address opens a confirmation, and the result follows the recorded answer: mrNo
    // gives 7, mrYes gives 6.
    EXPECT_EQ(CheckEmailAddress(QStringLiteral("paul@exemple")), 7);
    boxes.Answer(mrYes);
    EXPECT_EQ(CheckEmailAddress(QStringLiteral("paul")), 6);
    ASSERT_EQ(boxes.Boxes.size(), 2);
    EXPECT_EQ(boxes.Boxes[0].Routine, u"ShowConfirmation");
    // The two lines of the prompt are joined by a carriage return.
    EXPECT_EQ(boxes.Boxes[0].Text, u"Attention ! l'adresse email n'est pas valide\rVoulez-vous continuer ?");
}

struct CountryCase
{
    QLocale::Language language;
    QLocale::Territory territory;
    const char* country;
};

void PrintTo(const CountryCase& c, std::ostream* os)
{
    *os << QLocale(c.language, c.territory).name().toStdString() << " -> " << c.country;
}

class DefaultCountry : public ::testing::TestWithParam<CountryCase>
{
};

TEST_P(DefaultCountry, FromTheSystemLanguage)
{
    const CountryCase c = GetParam();
    // The hook makes the helper see this locale as the system locale.
    TScopedHook locale(platform::SystemLocaleSource(), [c] { return QLocale(c.language, c.territory); });
    EXPECT_EQ(GetDefaultCountry(), QString::fromUtf8(c.country));
}

// Only the five listed French territories map to a country name; French Monaco and every other
// language give "Other".
INSTANTIATE_TEST_SUITE_P(Table, DefaultCountry,
                         ::testing::Values(CountryCase{QLocale::French, QLocale::France, "France"},
                                           CountryCase{QLocale::French, QLocale::Belgium, "Belgique"},
                                           CountryCase{QLocale::French, QLocale::Canada, "Canada"},
                                           CountryCase{QLocale::French, QLocale::Switzerland, "Suisse"},
                                           CountryCase{QLocale::French, QLocale::Luxembourg, "Luxembourg"},
                                           CountryCase{QLocale::French, QLocale::Monaco, "Other"},
                                           CountryCase{QLocale::German, QLocale::Germany, "Other"},
                                           CountryCase{QLocale::English, QLocale::Canada, "Other"}));

TEST(ReadUserShellFolder, AsksThePlatform)
{
    // The fake lookup knows only "Personal" and returns an empty string for any other folder name.
    TScopedHook folders(platform::ShellFolderSource(), [](const QString& name) {
        return name == QLatin1String("Personal") ? QStringLiteral("/home/paul/Documents") : QString();
    });
    // The helper passes the name through and returns the platform's answer unchanged.
    EXPECT_EQ(ReadUserShellFolder(QStringLiteral("Personal")), u"/home/paul/Documents");
    EXPECT_EQ(ReadUserShellFolder(QStringLiteral("AppData")), QString());
}

struct PhoneCase
{
    const char* search;
    const char* phones;
    bool startOnly;
    QStringList expected;
};

void PrintTo(const PhoneCase& c, std::ostream* os)
{
    *os << c.search << " in \"" << c.phones << '"' << (c.startOnly ? " (start)" : "");
}

class PhoneMatches : public ::testing::TestWithParam<PhoneCase>
{
};

TEST_P(PhoneMatches, Lines)
{
    const PhoneCase& c = GetParam();
    EXPECT_EQ(GetPhoneMatches(QString::fromUtf8(c.search), QString::fromUtf8(c.phones), c.startOnly),
              c.expected);
}

// Labels by comma position: first primary, second secondary, third office, fourth fax, fifth and
// later mobile.
const QString Primaire = QStringLiteral(" - Téléphone primaire...: ");
const QString Secondaire = QStringLiteral(" - Téléphone secondaire.: ");
const QString Bureau = QStringLiteral(" - Téléphone bureau.....: ");
const QString Fax = QStringLiteral(" - Fax .................: ");
const QString Mobile = QStringLiteral(" - Téléphone Mobile.....: ");

// Each match adds three entries ending with its label plus number. With startOnly, "45" no longer
// matches "0145" and "0601" drops out. An empty search or a search with no hit gives an empty
// list.
INSTANTIATE_TEST_SUITE_P(
    Table, PhoneMatches,
    ::testing::Values(PhoneCase{"45", "0145,,,,,", false, {"29", "2", Primaire + "0145"}},
                      PhoneCase{"45", "0145,,,,,", true, {}},
                      PhoneCase{"01",
                                "0145,0299,0101,0188,0601,",
                                true,
                                {"27", "2", Primaire + "0145", "27", "2", Bureau + "0101", "27", "2",
                                 Fax + "0188"}},
                      PhoneCase{"01",
                                "0145,0299,0101,0188,0601,",
                                false,
                                {"27", "2", Primaire + "0145", "27", "2", Bureau + "0101", "27", "2",
                                 Fax + "0188", "29", "2", Mobile + "0601"}},
                      PhoneCase{"99", ",0299,,,,", false, {"29", "2", Secondaire + "0299"}},
                      // A sixth number still carries the mobile label; text after the last comma is ignored.
                      PhoneCase{"07", ",,,,,077,077", true, {"27", "2", Mobile + "077"}},
                      PhoneCase{"12", "0345,,,,,", false, {}}, PhoneCase{"", "0145,,,,,", false, {}}));

} // namespace
