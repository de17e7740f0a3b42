/*
 * Tests the shared calls that reach the desktop: opening web addresses, starting mail, opening
 * files, running programs, reading user and folder information, and copying files with
 * confirmation. Recorder objects collect the message boxes shown and the addresses opened while
 * they live. Scoped hooks replace the platform's program starter, user-name source and folder
 * source, so results can be checked against known inputs. A fake opener program placed in a
 * temporary folder ends with a chosen exit code, which lets the tests check that failure messages
 * come only after the opener has ended. Messages are compared by the routine that showed them and
 * by their exact French text.
 */
#include "FakeOpener.h"
#include "MessageRecorder.h"
#include "ScopedEnv.h"
#include "TestEnv.h"
#include "UrlRecorder.h"
#include "platform/FileCopy.h"
#include "platform/Shell.h"
#include "platform/SystemInfo.h"
#include "shared/UtilFil1.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>

using platform::TScopedHook;

namespace {

// One row of the allow-list table: the text typed and the exact encoded address expected to be
// opened.
struct UrlCase
{
    const char* typed;
    const char* opened; // "" when refused
};

// Lets GoogleTest print a row as readable text in test names and failure output.
void PrintTo(const UrlCase& c, std::ostream* os)
{
    *os << '"' << c.typed << "\" -> \"" << c.opened << '"';
}

class OpenUrlAllowList : public ::testing::TestWithParam<UrlCase>
{
};

TEST_P(OpenUrlAllowList, OpensOnlyWebAddresses)
{
    TMessageRecorder boxes;
    TUrlRecorder opened;
    // Blank error text asks for the standard warning if the address cannot be opened.
    OpenUrl(QString::fromUtf8(GetParam().typed), QStringLiteral(" "));
    const QString expected = QString::fromUtf8(GetParam().opened);
    // A refused address opens nothing and shows one standard warning, with the typed text after a
    // carriage return.
    if (expected.isEmpty()) {
        EXPECT_TRUE(opened.Opened.isEmpty());
        ASSERT_EQ(boxes.Boxes.size(), 1);
        EXPECT_EQ(boxes.Boxes[0].Routine, u"ShowWarningStd");
        EXPECT_EQ(boxes.Boxes[0].Text,
                  u"Impossible d'ouvrir la page :\r" + QString::fromUtf8(GetParam().typed));
    } else {
        ASSERT_EQ(opened.Opened.size(), 1);
        // The encoded form is compared, so spaces must show as %20, and scheme and host must be in
        // lower case.
        EXPECT_EQ(QString::fromLatin1(opened.Opened[0].toEncoded()), expected);
        EXPECT_TRUE(boxes.Boxes.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, OpenUrlAllowList,
    ::testing::Values(UrlCase{"www.kestrova.fr", "http://www.kestrova.fr"},
                      UrlCase{" www.kestrova.fr/page ", "http://www.kestrova.fr/page"},
                      UrlCase{"https://exemple.fr/a b", "https://exemple.fr/a%20b"},
                      UrlCase{"HTTP://EXEMPLE.FR", "http://exemple.fr"},
                      UrlCase{"ftp://ftp.exemple.fr/f.zip", "ftp://ftp.exemple.fr/f.zip"},
                      UrlCase{"localhost:8080/x", "http://localhost:8080/x"},
                      UrlCase{"exemple.fr:8080", "http://exemple.fr:8080"}, //
                      UrlCase{"mailto:a@b.fr", ""}, UrlCase{"file:///etc/passwd", ""},
                      UrlCase{"javascript:alert(1)", ""}, UrlCase{"C:\\Windows\\notepad.exe", ""},
                      UrlCase{"smb://serveur/partage", ""}, UrlCase{"http://", ""}, UrlCase{"", ""}));

TEST(OpenUrl, ErrorMessageRule)
{
    // Built with false, the recorder makes every open fail while still recording it.
    TUrlRecorder failing(false);
    TMessageRecorder boxes;
    // The message argument sets the rule: empty shows nothing, other text is shown as given, and
    // blank text gives the standard message with the address.
    OpenUrl(QStringLiteral("www.exemple.fr"), QString()); // silence
    EXPECT_TRUE(boxes.Boxes.isEmpty());
    OpenUrl(QStringLiteral("www.exemple.fr"), QStringLiteral("Site indisponible"));
    OpenUrl(QStringLiteral("www.exemple.fr"), QStringLiteral("   "));
    ASSERT_EQ(boxes.Boxes.size(), 2);
    EXPECT_EQ(boxes.Boxes[0].Text, u"Site indisponible");
    EXPECT_EQ(boxes.Boxes[1].Text, u"Impossible d'ouvrir la page :\rwww.exemple.fr");
    // All three attempts reached the opener, the silent one included.
    EXPECT_EQ(failing.Opened.size(), 3);
}

TEST(SendMailTo, AddressIsEncodedSoItCannotAddHeaders)
{
    TUrlRecorder opened;
    TMessageRecorder boxes;
    SendMailTo(QStringLiteral("paul.martin@exemple.fr"), QStringLiteral(" "));
    // These addresses hold characters that would start a query, a new line or a fragment in a
    // mailto address.
    SendMailTo(QStringLiteral("a@b.fr?subject=x&attach=/etc/passwd"), QStringLiteral(" "));
    SendMailTo(QStringLiteral("a@b.fr\r\nBcc: c@d.fr#x"), QStringLiteral(" "));
    ASSERT_EQ(opened.Opened.size(), 3);
    EXPECT_EQ(opened.Opened[0].toEncoded(), "mailto:paul.martin@exemple.fr");
    // '?' becomes %3F, so the whole text stays in the path and the URL has no query.
    EXPECT_EQ(opened.Opened[1].toEncoded(), "mailto:a@b.fr%3Fsubject=x&attach=/etc/passwd");
    EXPECT_FALSE(opened.Opened[1].hasQuery());
    // CR LF become %0D%0A and '#' becomes %23, so no fragment is parsed.
    EXPECT_EQ(opened.Opened[2].toEncoded(), "mailto:a@b.fr%0D%0ABcc:%20c@d.fr%23x");
    EXPECT_FALSE(opened.Opened[2].hasFragment());
    EXPECT_TRUE(boxes.Boxes.isEmpty());
}

TEST(SendMailTo, FailureShowsTheStandardMessage)
{
    TUrlRecorder failing(false);
    TMessageRecorder boxes;
    SendMailTo(QStringLiteral("a@b.fr"), QStringLiteral(" "));
    // Only the call with blank text shows a message; the empty text is silent.
    SendMailTo(QStringLiteral("a@b.fr"), QString());
    ASSERT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(boxes.Boxes[0].Routine, u"ShowWarningStd");
    EXPECT_EQ(boxes.Boxes[0].Text, u"Erreur lors du chargement du programme de courrier électronique !");
}

// Each test gets a temporary folder, a message recorder and a fake opener program placed in that
// folder.
class FakeOpener : public ::testing::Test
{
protected:
    // Install sets the exit code the opener ends with; Arguments returns the addresses it was
    // given, one per run.
    void Install(int exitCode) { ASSERT_TRUE(opener.Install(exitCode)); }
    QStringList Arguments() const { return opener.Arguments(); }

    TTestEnv env;
    TMessageRecorder boxes;
    TFakeOpener opener{env.TempDir()};
};

TEST_F(FakeOpener, DoneTellsHowTheOpenerEnded)
{
    // Exit code 0 must be reported as success, while 3 and 4 must be reported as failure.
    for (const int code : {0, 3, 4}) {
        Install(code);
        std::optional<bool> opened;
        EXPECT_TRUE(platform::OpenUrlWatched(QUrl(QStringLiteral("https://exemple.fr/a b")),
                                             [&opened](bool ok) { opened = ok; }));
        // The callback must not have run when OpenUrlWatched returns; qWaitFor then runs the event
        // loop until it has.
        EXPECT_FALSE(opened.has_value()) << "told before the opener has ended";
        EXPECT_TRUE(QTest::qWaitFor([&opened] { return opened.has_value(); }));
        EXPECT_EQ(opened, code == 0) << code;
    }
    // Three runs, each given the address with its space encoded as %20.
    EXPECT_EQ(Arguments(), QStringList(3, QStringLiteral("https://exemple.fr/a%20b")));
}

TEST_F(FakeOpener, AnOpenerThatOpensSaysNothing)
{
    Install(0);
    OpenUrl(QStringLiteral("www.exemple.fr"), QStringLiteral(" "));
    SendMailTo(QStringLiteral("paul@exemple.fr"), QStringLiteral(" "));
    EXPECT_EQ(Arguments(), (QStringList{"http://www.exemple.fr", "mailto:paul@exemple.fr"}));
    EXPECT_TRUE(boxes.Boxes.isEmpty());
}

TEST_F(FakeOpener, NoProgramForTheAddressShowsTheMessageAfterTheCallReturned)
{
    Install(3);
    OpenUrl(QStringLiteral("www.exemple.fr"), QStringLiteral(" "));
    SendMailTo(QStringLiteral("paul@exemple.fr"), QStringLiteral(" "));
    OpenUrl(QStringLiteral("www.exemple.fr"), QString()); // silence
    EXPECT_TRUE(boxes.Boxes.isEmpty()) << "the window waited for the opener";
    EXPECT_EQ(Arguments(),
              (QStringList{"http://www.exemple.fr", "http://www.exemple.fr", "mailto:paul@exemple.fr"}));
    // Two of the three calls fail with a message, and the silent one adds none.
    ASSERT_EQ(boxes.Boxes.size(), 2);
    QStringList texts{boxes.Boxes[0].Text, boxes.Boxes[1].Text};
    texts.sort(); // the two openers may end in either order
    EXPECT_EQ(texts, (QStringList{
                         QStringLiteral("Erreur lors du chargement du programme de courrier électronique !"),
                         QStringLiteral("Impossible d'ouvrir la page :\rwww.exemple.fr")}));
    EXPECT_EQ(boxes.Boxes[0].Routine, u"ShowWarningStd");
}

TEST_F(FakeOpener, AMissingOpenerIsAFailureAtOnce)
{
    // PATH points at the temporary folder, where nothing was installed, so no opener can be found.
    TScopedEnv none("PATH", QFile::encodeName(env.TempDir()));
    // A missing opener makes OpenUrlWatched return false at once.
    EXPECT_FALSE(platform::OpenUrlWatched(QUrl(QStringLiteral("https://exemple.fr")), [](bool) {}));
    OpenUrl(QStringLiteral("www.exemple.fr"), QStringLiteral(" "));
    // OpenUrl then shows its message during the call, with no waiting.
    ASSERT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(boxes.Boxes[0].Text, u"Impossible d'ouvrir la page :\rwww.exemple.fr");
}

TEST(ShellOpen, LocalPathsAndUrls)
{
    TUrlRecorder opened;
    // A local path is passed on as a file URL and an address as it is; an empty string returns
    // false and opens nothing.
    EXPECT_TRUE(ShellOpen(QStringLiteral("/home/paul/Documents/Kestrova5/Email/message.eml")));
    EXPECT_TRUE(ShellOpen(QStringLiteral("https://exemple.fr")));
    EXPECT_FALSE(ShellOpen(QString()));
    ASSERT_EQ(opened.Opened.size(), 2);
    EXPECT_EQ(opened.Opened[0],
              QUrl::fromLocalFile(QStringLiteral("/home/paul/Documents/Kestrova5/Email/message.eml")));
    EXPECT_EQ(opened.Opened[1], QUrl(QStringLiteral("https://exemple.fr")));
}

TEST(RunProgram, ProgramAndArgumentsWithoutAShell)
{
    QStringList seen;
    {
        // For this block only, the hook replaces the starter: it records the program and its
        // arguments and reports success.
        TScopedHook starter(platform::ProgramStarter(),
                            [&seen](const QString& program, const QStringList& args) {
                                seen << program << args;
                                return true;
                            });
        // The text with shell characters stays a single argument, passed unchanged.
        EXPECT_TRUE(RunProgram(QStringLiteral("/opt/k5/Memo"), {QStringLiteral("a; rm -rf ~")}));
        // An empty program name returns false before the starter is called, so seen holds one call
        // only.
        EXPECT_FALSE(RunProgram(QString()));
    }
    EXPECT_EQ(seen, (QStringList{"/opt/k5/Memo", "a; rm -rf ~"}));
    // The system's own starter: a program that exists, and one that does not.
    EXPECT_TRUE(RunProgram(QStringLiteral("/bin/true")));
    EXPECT_FALSE(RunProgram(QStringLiteral("/nonexistent/Memo")));
}

TEST(SystemCalls, UserNameDocumentsAndPlatform)
{
    // Each hook replaces its source until the end of its scope.
    TScopedHook user(platform::UserNameSource(), [] { return QStringLiteral("paul"); });
    EXPECT_EQ(GetWindowsUserName(), u"paul");
    {
        TScopedHook docs(platform::ShellFolderSource(), [](const QString& name) {
            return name == QLatin1String("Personal") ? QStringLiteral("/home/paul/Documents") : QString();
        });
        // GetMyDocumentsPath asks for the 'Personal' folder and adds a trailing slash.
        EXPECT_EQ(GetMyDocumentsPath(), u"/home/paul/Documents/");
    }
    {
        TScopedHook none(platform::ShellFolderSource(), [](const QString&) { return QString(); });
        // An empty folder gives an empty path, with no slash added.
        EXPECT_EQ(GetMyDocumentsPath(), QString());
    }
    EXPECT_TRUE(IsWinNT());
}

TEST(ShellCopyFiles, AsksTheUserBeforeReplacing)
{
    TTestEnv env;
    const QString dir = env.TempDir();
    ASSERT_TRUE(WriteFileBytes(dir + QStringLiteral("Sauve/a.fic"), "A2"));
    ASSERT_TRUE(WriteFileBytes(dir + QStringLiteral("Sauve/b.fic"), "B2"));
    ASSERT_TRUE(WriteFileBytes(dir + QStringLiteral("Persodat/a.fic"), "A1"));
    ASSERT_TRUE(WriteFileBytes(dir + QStringLiteral("Persodat/b.fic"), "B1"));
    TMessageRecorder boxes;

    // Answers are queued in the order the questions come: No for a.fic, then Yes for b.fic.
    boxes.Answer(mrNo);
    boxes.Answer(mrYes);
    // Flags 0 asks before replacing each existing file, and the call still returns true when one
    // file is declined.
    EXPECT_TRUE(ShellCopyFiles(dir + QStringLiteral("Sauve/*.*"), dir + QStringLiteral("Persodat"), 0));
    ASSERT_EQ(boxes.Boxes.size(), 2);
    EXPECT_EQ(boxes.Boxes[0].Routine, u"ShowConfirmationCancel");
    EXPECT_EQ(boxes.Boxes[0].Text,
              u"Le fichier \"" + dir + u"Persodat/a.fic\" existe déjà.\rVoulez-vous le remplacer ?");
    EXPECT_EQ(ReadFileBytes(dir + QStringLiteral("Persodat/a.fic")), "A1");
    EXPECT_EQ(ReadFileBytes(dir + QStringLiteral("Persodat/b.fic")), "B2");

    boxes.Boxes.clear();
    boxes.Answer(mrCancel);
    // Cancel at the first question stops the copy and returns false after that single question.
    EXPECT_FALSE(ShellCopyFiles(dir + QStringLiteral("Sauve/*.*"), dir + QStringLiteral("Persodat"), 0));
    EXPECT_EQ(boxes.Boxes.size(), 1);

    boxes.Boxes.clear();
    // With the silent and no-confirmation flags, files are replaced without any question.
    EXPECT_TRUE(ShellCopyFiles(dir + QStringLiteral("Sauve/*.*"), dir + QStringLiteral("Persodat"),
                               platform::CopySilent | platform::CopyNoConfirmation));
    EXPECT_TRUE(boxes.Boxes.isEmpty());
    EXPECT_EQ(ReadFileBytes(dir + QStringLiteral("Persodat/a.fic")), "A2");

    // A source file that does not exist gives false.
    EXPECT_FALSE(ShellCopyFiles(dir + QStringLiteral("Absent.fic"), dir + QStringLiteral("Persodat"),
                                platform::CopyNoConfirmation));
}

} // namespace
