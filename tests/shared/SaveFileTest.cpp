/*
 * Checks that platform::SaveWholeFile replaces a file's whole content or, on any failure, leaves
 * the old bytes and no other file in the folder. Each test builds its own TTestEnv folder, writes
 * a starting file with WriteFileBytes, saves over it, and compares the bytes and the folder
 * listing afterwards. Failures come from scoped helpers (a file size limit, a failing flush or
 * rename) that end before the checks run. The table test repeats the failure cases through the
 * settings, memo list and print settings saves, which must return false and keep the old file.
 */
#include "FileSizeLimit.h"
#include "MessageRecorder.h"
#include "ScopedUmask.h"
#include "StepFailure.h"
#include "TestEnv.h"
#include "platform/FileWrite.h"
#include "shared/IniFile.h"
#include "shared/UDeclar.h"
#include "shared/UtilFil3.h"
#include "shared/UtilFil4.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Permissions read back are masked with this, so only these classes are compared.
constexpr QFileDevice::Permissions kAllPermissions(QFlag(0x7077)); // owner, group, others

TEST(SaveWholeFile, ReplacesTheFileAndLeavesNoTemporaryFile)
{
    TTestEnv env;
    const QString path = env.TempDir() + QStringLiteral("data.bin");
    ASSERT_TRUE(WriteFileBytes(path, "old"));
    ASSERT_TRUE(platform::SaveWholeFile(path, "new content").Ok());
    EXPECT_EQ(ReadFileBytes(path), QByteArray("new content"));
    // An empty byte array still creates the file, with no bytes in it.
    ASSERT_TRUE(platform::SaveWholeFile(env.TempDir() + QStringLiteral("created.bin"), QByteArray()).Ok());
    EXPECT_EQ(ReadFileBytes(env.TempDir() + QStringLiteral("created.bin")), QByteArray());
    // The listing holds only the two saved files, so no working copy of either save is left beside
    // them.
    EXPECT_EQ(QDir(env.TempDir()).entryList(QDir::Files),
              (QStringList{QStringLiteral("created.bin"), QStringLiteral("data.bin")}));
}

TEST(SaveWholeFile, ANewFileIsTheUsersOnlyAReplacedOneKeepsItsPermissions)
{
    // With umask 022 a plainly created file would be readable by group and others; expecting
    // owner-only shows the save sets a new file's mode itself.
    const TScopedUmask usual(022); // the usual: new files readable by all
    TTestEnv env;
    const QString created = env.TempDir() + QStringLiteral("Kestrova.ini");
    ASSERT_TRUE(platform::SaveWholeFile(created, "[Options]").Ok());
    EXPECT_EQ(QFileInfo(created).permissions() & kAllPermissions,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // An existing file's chosen mode, here with group read, must survive being replaced.
    const QString shared = env.TempDir() + QStringLiteral("shared.bin");
    ASSERT_TRUE(WriteFileBytes(shared, "old"));
    const QFileDevice::Permissions chosen =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(shared, chosen));
    ASSERT_TRUE(platform::SaveWholeFile(shared, "new").Ok());
    EXPECT_EQ(QFileInfo(shared).permissions() & kAllPermissions, chosen);
}

TEST(SaveWholeFile, AFullDiskLeavesTheOldFileWhole)
{
    TTestEnv env;
    const QString path = env.TempDir() + QStringLiteral("data.bin");
    const QByteArray old(1000, 'a');
    ASSERT_TRUE(WriteFileBytes(path, old));
    platform::TWriteResult saved;
    {
        // The limit is far below the 100000 bytes written, so the write fails with EFBIG; the
        // scope lifts the limit before the file is read back.
        TFileSizeLimit limit(4096);
        ASSERT_TRUE(limit.Ok());
        saved = platform::SaveWholeFile(path, QByteArray(100000, 'b'));
    }
    EXPECT_FALSE(saved.Done);
    EXPECT_EQ(ReadFileBytes(path), old);
    // The result names the target path, not any working copy, and its cause is the system's text
    // for EFBIG.
    EXPECT_EQ(saved.File, path);
    EXPECT_EQ(saved.Cause, QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_EQ(QDir(env.TempDir()).entryList(QDir::Files), QStringList{QStringLiteral("data.bin")});
}

TEST(SaveWholeFile, AFailedFlushOrRenameLeavesTheOldFileWhole)
{
    TTestEnv env;
    const QString path = env.TempDir() + QStringLiteral("data.bin");
    const QByteArray old(1000, 'a');
    for (const char* step : {"flush", "rename"}) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(WriteFileBytes(path, old));
        platform::TWriteResult saved;
        {
            // Each pass gives 0 to the traced step and -1 to the other, so the flush and the
            // rename failures are checked apart.
            const TFlushFailure flush(step == std::string("flush") ? 0 : -1);
            const TRenameFailure rename(step == std::string("rename") ? 0 : -1);
            saved = platform::SaveWholeFile(path, "new");
        }
        EXPECT_FALSE(saved.Done);
        EXPECT_EQ(ReadFileBytes(path), old);
        EXPECT_EQ(saved.File, path);
        EXPECT_EQ(QDir(env.TempDir()).entryList(QDir::Files), QStringList{QStringLiteral("data.bin")});
    }
}

TEST(SaveWholeFile, TheSavesOfWholeFilesReportAFailedFlushOrRenameAndKeepTheOldFile)
{
    // One row per caller of the whole-file save: its name for the trace, the UDeclar field holding
    // its path, and the call that saves it.
    const struct
    {
        const char* Case;
        // A pointer to member, so each row reads the path from the fresh TTestEnv of its own pass.
        QString UDeclar::*File;
        std::function<bool(UDeclar&)> Save;
    } saves[] = {
        {"settings", &UDeclar::IniFileName,
         [](UDeclar& d) {
             return TIniFile(d.IniFileName)
                 .WriteString(QStringLiteral("Land"), QStringLiteral("Country"), QStringLiteral("Belgique"));
         }},
        {"memo list", &UDeclar::MemoFileName,
         [](UDeclar& d) { return SaveMemoFile(d, std::vector<TDataRdv>(2)).Done; }},
        {"print settings", &UDeclar::PrintFileName, [](UDeclar& d) { return WritePrintCfg(d); }},
    };
    for (const auto& save : saves) {
        for (const char* step : {"flush", "rename"}) {
            SCOPED_TRACE(std::string(save.Case) + ", " + step);
            TTestEnv env;
            TMessageRecorder boxes;
            const QString path = env.Decl().*save.File;
            // The same bytes serve all three callers; only an unchanged file is checked, not its
            // format.
            const QByteArray old = "[Land]\r\nCountry=France\r\n";
            ASSERT_TRUE(WriteFileBytes(path, old));
            // The listing taken before the save shows any file the failed save leaves behind.
            const auto before = QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files);
            {
                const TFlushFailure flush(step == std::string("flush") ? 0 : -1);
                const TRenameFailure rename(step == std::string("rename") ? 0 : -1);
                EXPECT_FALSE(save.Save(env.Decl()));
            }
            EXPECT_EQ(ReadFileBytes(path), old);
            EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), before);
        }
    }
}

TEST(SaveWholeFile, ALinkStaysAndTheFileItLeadsToIsReplaced)
{
    TTestEnv env;
    const QString file = env.TempDir() + QStringLiteral("real.ini");
    const QString link = env.TempDir() + QStringLiteral("Kestrova.ini");
    ASSERT_TRUE(WriteFileBytes(file, "old"));
    ASSERT_TRUE(QFile::link(file, link));
    // Saving through the link writes the file it leads to and keeps the link itself as a link.
    ASSERT_TRUE(platform::SaveWholeFile(link, "new").Ok());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadFileBytes(file), "new");
}

TEST(SaveWholeFile, AMissingFolderIsReported)
{
    TTestEnv env;
    const platform::TWriteResult saved =
        platform::SaveWholeFile(env.TempDir() + QStringLiteral("absent/data.bin"), "x");
    EXPECT_FALSE(saved.Done);
    // Only a non-empty cause is required, not its wording.
    EXPECT_FALSE(saved.Cause.isEmpty()); // the folder is missing
}

TEST(SaveWholeFile, SettingsThatCannotBeWrittenWholeStayAsTheyWere)
{
    TTestEnv env;
    const QString path = env.TempDir() + QStringLiteral("Kestrova.ini");
    const QByteArray old = "[Land]\r\nCountry=France\r\n";
    ASSERT_TRUE(WriteFileBytes(path, old));
    TIniFile ini(path);
    {
        // Eight bytes of room cannot hold a 500-character value, so WriteString must fail and
        // leave the old settings byte for byte.
        TFileSizeLimit limit(old.size() + 8);
        ASSERT_TRUE(limit.Ok());
        EXPECT_FALSE(ini.WriteString(QStringLiteral("Land"), QStringLiteral("Country"), QString(500, u'x')));
    }
    EXPECT_EQ(ReadFileBytes(path), old);
}

} // namespace
