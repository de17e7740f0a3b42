// Renames of the updates that replace files together: never over another
// file unless asked, and then in one step.
#include "platform/FileWrite.h"
#include "TestEnv.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace platform;

TEST(RenameFile, TakesAnExistingNameOnlyWhenAskedTo)
{
    TTestEnv env;
    const QString a = env.TempDir() + QStringLiteral("a.tmp");
    const QString b = env.TempDir() + QStringLiteral("b.fic");
    ASSERT_TRUE(WriteFileBytes(a, "new"));
    ASSERT_TRUE(WriteFileBytes(b, "old"));

    EXPECT_FALSE(RenameFile(a, b, false));
    EXPECT_EQ(ReadFileBytes(a), "new");
    EXPECT_EQ(ReadFileBytes(b), "old");

    EXPECT_TRUE(RenameFile(a, b, true));
    EXPECT_FALSE(QFileInfo::exists(a));
    EXPECT_EQ(ReadFileBytes(b), "new");

    // A folder moves too; a missing source fails.
    ASSERT_TRUE(QDir().mkpath(env.TempDir() + QStringLiteral("dir")));
    EXPECT_TRUE(
        RenameFile(env.TempDir() + QStringLiteral("dir"), env.TempDir() + QStringLiteral("moved"), false));
    EXPECT_TRUE(QFileInfo(env.TempDir() + QStringLiteral("moved")).isDir());
    EXPECT_FALSE(RenameFile(a, env.TempDir() + QStringLiteral("c"), false));
}
