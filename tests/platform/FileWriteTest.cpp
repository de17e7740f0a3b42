// Renames of the updates that replace files together: never over another
// file unless asked, and then in one step.
#include "platform/FileWrite.h"
#include "TestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <string>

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

// The folder's entries reach the disk after the renames, before a
// replacement says it is done; a folder that cannot be synced is a failure,
// and the files are then as they were.
TEST(Replacement, TheFolderIsSyncedAfterItsRenamesBeforeItIsSaidDone)
{
    for (const bool update : {false, true}) {
        for (const bool syncFails : {false, true}) {
            SCOPED_TRACE(std::string(update ? "update" : "one file") + (syncFails ? ", sync refused" : ""));
            TTestEnv env;
            const QString folder = env.Decl().PersodatDir;
            const QString a = folder + QStringLiteral("A.fic");
            const QString b = folder + QStringLiteral("B.fic");
            ASSERT_TRUE(WriteFileBytes(a, "old a"));
            ASSERT_TRUE(WriteFileBytes(b, "old b"));
            QStringList steps;
            const TScopedHook<bool(const QString&, const QString&, bool)> renames(
                FileRenamer(), [&](const QString& from, const QString& to, bool replace) {
                    steps << QStringLiteral("rename ") + QFileInfo(to).fileName();
                    return RenameFile(from, to, replace);
                });
            const TScopedHook<bool(const QString&)> syncs(FolderSyncer(), [&](const QString& synced) {
                const bool data = QDir(synced) == QDir(folder);
                steps << QStringLiteral("sync");
                return !(syncFails && data &&
                         steps.filter(QStringLiteral(".fic")).size() >= (update ? 2 : 1)) &&
                       SystemSyncFolder(synced);
            });
            bool done = false;
            if (update) {
                TFileUpdate files(folder, QStringLiteral("l'essai"));
                ASSERT_TRUE(files.Stage(a, "new a") && files.Stage(b, "new b"));
                done = files.Commit().Ok();
            } else {
                done = SaveWholeFile(a, "new a").Ok();
            }
            EXPECT_EQ(done, !syncFails);
            const qsizetype lastRename =
                steps.lastIndexOf(QRegularExpression(QStringLiteral("rename .*\\.fic")));
            ASSERT_GE(lastRename, 0);
            EXPECT_TRUE(steps.mid(lastRename).contains(QStringLiteral("sync")))
                << steps.join(u',').toStdString();
            if (syncFails) {
                EXPECT_EQ(ReadFileBytes(b), "old b");
                if (update) {
                    EXPECT_EQ(ReadFileBytes(a), "old a");
                }
            } else {
                EXPECT_EQ(ReadFileBytes(a), "new a");
            }
        }
    }
}

// A data file that is a link (to another disk, say) is replaced where it
// leads, and stays a link, by a single file's save as by an update.
TEST(Replacement, ALinkedFileIsReplacedWhereItLeadsAndStaysALink)
{
    for (const bool update : {false, true}) {
        SCOPED_TRACE(update ? "update" : "one file");
        TTestEnv env;
        const QString elsewhere = env.TempDir() + QStringLiteral("ailleurs/Filepers.fic");
        const QString link = env.Decl().PersodatDir + QStringLiteral("Filepers.fic");
        ASSERT_TRUE(WriteFileBytes(elsewhere, "old"));
        ASSERT_TRUE(QFile::link(elsewhere, link));
        if (update) {
            TFileUpdate files(env.Decl().PersodatDir, QStringLiteral("l'essai"));
            ASSERT_TRUE(files.Stage(link, "new"));
            ASSERT_TRUE(files.Commit().Ok());
        } else {
            ASSERT_TRUE(SaveWholeFile(link, "new").Ok());
        }
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(ReadFileBytes(elsewhere), "new");
        EXPECT_EQ(QDir(env.TempDir() + QStringLiteral("ailleurs")).entryList(QDir::Files),
                  QStringList{QStringLiteral("Filepers.fic")});
    }
}
