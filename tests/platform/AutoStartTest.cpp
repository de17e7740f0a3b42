// The viewer's autostart entry: written when missing, left alone when it
// already starts the program, its Exec and TryExec lines alone put right when
// the program moved.
#include "platform/AutoStart.h"
#include "ScopedEnv.h"
#include "StepFailure.h"
#include "TestEnv.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace platform;

namespace {

class AutoStart : public ::testing::Test
{
protected:
    QString Dir() const { return env.TempDir() + QStringLiteral("config/autostart/"); }
    QString Entry() const { return Dir() + QStringLiteral("Memo5.01.desktop"); }
    TAutoStartResult Write(const QString& program)
    {
        return WriteAutoStartEntry(Dir(), QStringLiteral("Memo5.01"), QStringLiteral("Alarme Kestrova"),
                                   program);
    }

    TTestEnv env;
};

} // namespace

TEST(AutoStartDir, IsTheAutostartFolderOfTheUsersConfiguration)
{
    TTestEnv env;
    const TScopedEnv config("XDG_CONFIG_HOME", (env.TempDir() + QStringLiteral("conf")).toUtf8());
    EXPECT_EQ(AutoStartDir(), env.TempDir() + QStringLiteral("conf/autostart/"));
}

TEST(DesktopExecValue, QuotesAndEscapesByTheDesktopEntryRules)
{
    const struct
    {
        const char* Program;
        const char* Exec;
    } cases[] = {
        {"/opt/kestrova/Memo", R"("/opt/kestrova/Memo")"},
        {"/home/anne/Mes programmes/Memo", R"("/home/anne/Mes programmes/Memo")"},
        {"/opt/a$b/Memo", R"("/opt/a\\$b/Memo")"},
        {"/opt/a\"b/Memo", R"("/opt/a\\"b/Memo")"},
        {"/opt/a`b/Memo", R"("/opt/a\\`b/Memo")"},
        {"/opt/a\\b/Memo", R"("/opt/a\\\\b/Memo")"},
        {"/opt/100%/Memo", R"("/opt/100%%/Memo")"},
        {"/opt/été/Memo", R"("/opt/été/Memo")"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DesktopExecValue(QString::fromUtf8(c.Program)), QString::fromUtf8(c.Exec)) << c.Program;
}

TEST_F(AutoStart, MissingEntryIsWrittenWhole)
{
    ASSERT_EQ(Write(QStringLiteral("/opt/Kestrova 5/Memo")), TAutoStartResult::Written);
    EXPECT_EQ(QString::fromUtf8(ReadFileBytes(Entry())), QStringLiteral("[Desktop Entry]\n"
                                                                        "Type=Application\n"
                                                                        "Name=Alarme Kestrova\n"
                                                                        "Exec=\"/opt/Kestrova 5/Memo\"\n"
                                                                        "TryExec=/opt/Kestrova 5/Memo\n"));
}

// TryExec is a plain value: the path as it stands, only the key file's own
// escapes applied, so that the session finds that very file.
TEST_F(AutoStart, TryExecNamesTheSameFileAsExec)
{
    const struct
    {
        const char* Program;
        const char* TryExec;
    } cases[] = {
        {"/opt/a$b \"c\"/100%/Memo", "/opt/a$b \"c\"/100%/Memo"},
        {"/opt/a\\b/Memo", "/opt/a\\\\b/Memo"},
        {"/opt/été/Memo", "/opt/été/Memo"},
    };
    for (const auto& c : cases) {
        const QString program = QString::fromUtf8(c.Program);
        QFile::remove(Entry());
        ASSERT_EQ(Write(program), TAutoStartResult::Written) << c.Program;
        const QByteArray bytes = ReadFileBytes(Entry());
        const QByteArray exec = "\nExec=" + DesktopExecValue(program).toUtf8() + "\n";
        const QByteArray tryExec = QByteArray("\nTryExec=") + c.TryExec + "\n";
        EXPECT_TRUE(bytes.contains(exec)) << bytes.data();
        EXPECT_TRUE(bytes.endsWith(tryExec)) << bytes.data();
    }
}

TEST_F(AutoStart, EntryThatAlreadyStartsTheProgramIsNotTouched)
{
    ASSERT_EQ(Write(QStringLiteral("/opt/kestrova/Memo")), TAutoStartResult::Written);
    const QDateTime old(QDate(2020, 1, 2), QTime(3, 4, 5));
    {
        QFile file(Entry());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(Write(QStringLiteral("/opt/kestrova/Memo")), TAutoStartResult::Unchanged);
    EXPECT_EQ(QFileInfo(Entry()).lastModified(), old);
}

// An existing entry has only its Exec and TryExec lines put in line, where
// they stand (a missing Exec at the end of the group, a missing TryExec just
// after Exec); the user's choices and other groups stay. Written once, the
// entry is then left alone.
TEST_F(AutoStart, AnEntryThatStartsAnotherFileHasOnlyExecAndTryExecPutInLine)
{
    const struct
    {
        const char* Why;
        const char* Program;
        const char* Before;
        const char* After;
    } cases[] = {
        {"the program moved", "/new/place/Memo",
         "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Mon alarme\n"
         "Exec = \"/old/place/Memo\"\n"
         "Hidden=true\n"
         "X-GNOME-Autostart-enabled=false\n"
         "\n"
         "[Desktop Action Autre]\n"
         "Exec=/bin/true\n",
         "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Mon alarme\n"
         "Exec=\"/new/place/Memo\"\n"
         "TryExec=/new/place/Memo\n"
         "Hidden=true\n"
         "X-GNOME-Autostart-enabled=false\n"
         "\n"
         "[Desktop Action Autre]\n"
         "Exec=/bin/true\n"},
        {"TryExec before Exec", "/new/place/Memo",
         "[Desktop Entry]\n"
         "TryExec=/old/place/Memo\n"
         "Type=Application\n"
         "Exec=\"/old/place/Memo\"\n",
         "[Desktop Entry]\n"
         "TryExec=/new/place/Memo\n"
         "Type=Application\n"
         "Exec=\"/new/place/Memo\"\n"},
        // Written before TryExec was: its Exec is right, and the entry is still
        // completed, so that removing the program silences it too.
        {"no TryExec", "/opt/Memo",
         "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Alarme Kestrova\n"
         "Exec=\"/opt/Memo\"\n"
         "Hidden=true\n",
         "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Alarme Kestrova\n"
         "Exec=\"/opt/Memo\"\n"
         "TryExec=/opt/Memo\n"
         "Hidden=true\n"},
        {"no Exec", "/opt/Memo", "[Desktop Entry]\nType=Application\nHidden=true\n",
         "[Desktop Entry]\nType=Application\nHidden=true\nExec=\"/opt/Memo\"\nTryExec=/opt/Memo\n"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteFileBytes(Entry(), c.Before)) << c.Why;
        ASSERT_EQ(Write(QString::fromUtf8(c.Program)), TAutoStartResult::Written) << c.Why;
        EXPECT_EQ(ReadFileBytes(Entry()), QByteArray(c.After)) << c.Why;
        EXPECT_EQ(Write(QString::fromUtf8(c.Program)), TAutoStartResult::Unchanged) << c.Why;
    }
}

// The entry is replaced whole, through the programs' one safe replace: a
// flush or a rename that fails leaves the old entry byte for byte (or none,
// when there was none), nothing beside it, and says it failed.
TEST_F(AutoStart, AnEntryThatCannotBeWrittenStaysAsItWas)
{
    const QByteArray old = "[Desktop Entry]\nType=Application\nExec=\"/old/place/Memo\"\nHidden=true\n";
    for (const bool existing : {false, true}) {
        for (const bool rename : {false, true}) {
            QDir(Dir()).removeRecursively();
            if (existing) {
                ASSERT_TRUE(WriteFileBytes(Entry(), old));
            }
            const TFlushFailure flush(rename ? -1 : 0);
            const TRenameFailure renames(rename ? 0 : -1);
            EXPECT_EQ(Write(QStringLiteral("/new/place/Memo")), TAutoStartResult::Failed)
                << existing << rename;
            if (existing) {
                EXPECT_EQ(ReadFileBytes(Entry()), old) << rename;
            } else {
                EXPECT_FALSE(QFileInfo::exists(Entry())) << rename;
            }
            EXPECT_EQ(QDir(Dir()).entryList(QDir::Files | QDir::Hidden).size(), existing ? 1 : 0)
                << existing << rename;
        }
    }
}

TEST_F(AutoStart, FolderThatCannotBeMadeFails)
{
    ASSERT_TRUE(WriteFileBytes(env.TempDir() + QStringLiteral("config/autostart"), "a file"));
    EXPECT_EQ(Write(QStringLiteral("/opt/Memo")), TAutoStartResult::Failed);
}
