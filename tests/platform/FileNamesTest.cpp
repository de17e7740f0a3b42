/*
 * Checks that a case-blind file lookup returns the spelling already on disk, or the asked name in
 * that folder when nothing matches.
 */
#include "platform/FileNames.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

TEST(FindFileNoCase, ExistingSpellingWins)
{
    TTestEnv env;
    const QString dir = env.TempDir();
    // The file is stored as "Birthday.fic"; each lookup below must return that spelling whatever
    // case it asks in, and adds the folder's final slash when it is missing.
    ASSERT_TRUE(WriteFileBytes(dir + QStringLiteral("Birthday.fic"), "x"));
    EXPECT_EQ(platform::FindFileNoCase(dir, QStringLiteral("BirthDay.fic")),
              dir + QStringLiteral("Birthday.fic"));
    EXPECT_EQ(platform::ResolvePathNoCase(dir + QStringLiteral("BIRTHDAY.FIC")),
              dir + QStringLiteral("Birthday.fic"));
    // Missing: the name as asked, in that folder.
    EXPECT_EQ(platform::FindFileNoCase(dir, QStringLiteral("Memo.fic")), dir + QStringLiteral("Memo.fic"));
    // A folder without the final slash.
    EXPECT_EQ(platform::FindFileNoCase(dir.chopped(1), QStringLiteral("birthday.fic")),
              dir + QStringLiteral("Birthday.fic"));
}
