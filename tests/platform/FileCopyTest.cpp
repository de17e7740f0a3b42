/*
 * Tests for the platform copy routine CopyFiles, each run inside a fresh temporary folder from
 * TTestEnv. A test lays out files with Put, calls CopyFiles with a source, a target, option flags
 * and sometimes a replace callback, then checks the TCopyResult fields (Ok, Cancelled, FailedPath)
 * and the files on disk. The helpers StepFailure and FileSizeLimit make flushes or writes fail for
 * as long as their guard object lives. Together the tests pin down target naming, wildcard
 * matching, confirmation before replacing, partial failure, and that a failed copy leaves its
 * target unchanged.
 */
#include "platform/FileCopy.h"
#include "FileSizeLimit.h"
#include "StepFailure.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <functional>
#include <memory>

using namespace platform;

namespace {

class FileCopy : public ::testing::Test
{
protected:
    // Every path is relative to the test's temporary folder, so tests never touch each other's
    // files.
    QString P(const char* rel) const { return env.TempDir() + QString::fromUtf8(rel); }
    void Put(const char* rel, const char* content) { ASSERT_TRUE(WriteFileBytes(P(rel), content)); }
    QByteArray Get(const char* rel) const { return ReadFileBytes(P(rel)); }
    QStringList Entries(const char* rel) const
    {
        // Hidden entries are listed so that a leftover temporary file would show up in the checks.
        // Names come back sorted, which makes the expected lists order-stable.
        return QDir(P(rel)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    TTestEnv env;
};

TEST_F(FileCopy, FileToANewNameOrIntoAFolder)
{
    Put("Prgdat/Astuces.sav", "astuces");
    EXPECT_TRUE(
        CopyFiles(P("Prgdat/Astuces.sav"), P("Persodat/Astuces.fic"), CopySilent | CopyNoConfirmation).Ok);
    EXPECT_EQ(Get("Persodat/Astuces.fic"), "astuces");

    ASSERT_TRUE(QDir().mkpath(P("Sauve")));
    // A trailing slash on the target makes it a folder, and the file keeps its own name there.
    EXPECT_TRUE(CopyFiles(P("Prgdat/Astuces.sav"), P("Sauve/"), CopySilent).Ok);
    EXPECT_EQ(Get("Sauve/Astuces.sav"), "astuces");
    // The shipped name in another case is found.
    EXPECT_TRUE(CopyFiles(P("Prgdat/ASTUCES.SAV"), P("Copie.fic"), CopySilent).Ok);
    EXPECT_EQ(Get("Copie.fic"), "astuces");
}

TEST_F(FileCopy, FolderBecomesANewTargetOrASubfolderOfAnExistingOne)
{
    Put("Persodat/Filepers.fic", "contacts");
    Put("Persodat/Photos/Image1.bmp", "bmp");
    // A new target becomes the copy itself.
    EXPECT_TRUE(CopyFiles(P("Persodat"), P("Kesbk_1"), CopySilent).Ok);
    EXPECT_EQ(Get("Kesbk_1/Filepers.fic"), "contacts");
    EXPECT_EQ(Get("Kesbk_1/Photos/Image1.bmp"), "bmp");
    // An existing folder receives it as a subfolder.
    ASSERT_TRUE(QDir().mkpath(P("Kesbk_2")));
    // A trailing slash on the source still copies the folder itself, as a subfolder named
    // Persodat.
    EXPECT_TRUE(CopyFiles(P("Persodat/"), P("Kesbk_2"), CopySilent).Ok);
    EXPECT_EQ(Get("Kesbk_2/Persodat/Filepers.fic"), "contacts");
    EXPECT_EQ(Entries("Kesbk_2"), QStringList{QStringLiteral("Persodat")});
}

TEST_F(FileCopy, WildcardsMatchEveryEntryWithoutRegardToCase)
{
    Put("Persodat/Filepers.fic", "c");
    Put("Persodat/SansPoint", "s");
    Put("Persodat/Sous/x.txt", "x");
    // The pattern *.* also matches a name without a dot (SansPoint) and subfolders (Sous), which
    // are copied with their contents.
    EXPECT_TRUE(CopyFiles(P("Persodat/*.*"), P("Nouveau/Persodat"), CopySilent | CopyNoConfirmation).Ok);
    EXPECT_EQ(Entries("Nouveau/Persodat"), (QStringList{"Filepers.fic", "SansPoint", "Sous"}));
    EXPECT_EQ(Get("Nouveau/Persodat/Sous/x.txt"), "x");

    // CopyFilesOnly keeps the same matches but leaves out the subfolder Sous.
    EXPECT_TRUE(CopyFiles(P("Persodat/*.*"), P("Fichiers"), CopyFilesOnly).Ok);
    EXPECT_EQ(Entries("Fichiers"), (QStringList{"Filepers.fic", "SansPoint"}));

    Put("Modeles/Anniv.EML", "a");
    Put("Modeles/Fete.eml", "f");
    Put("Modeles/Lisez.txt", "l");
    // The pattern matches Anniv.EML despite its case and excludes Lisez.txt.
    EXPECT_TRUE(CopyFiles(P("Modeles/*.eml"), P("Email"), CopySilent).Ok);
    EXPECT_EQ(Entries("Email"), (QStringList{"Anniv.EML", "Fete.eml"}));
}

TEST_F(FileCopy, ReplacesThroughATemporaryFileAndLeavesNoneBehind)
{
    Put("Source/Kestrova.ini", "nouveau");
    // The old content is longer, so the exact "nouveau" read back shows the target was replaced,
    // not overwritten in place.
    Put("Cible/Kestrova.ini", "ancien contenu plus long");
    EXPECT_TRUE(CopyFiles(P("Source/Kestrova.ini"), P("Cible"), CopySilent | CopyNoConfirmation).Ok);
    EXPECT_EQ(Get("Cible/Kestrova.ini"), "nouveau");
    EXPECT_EQ(Entries("Cible"), QStringList{QStringLiteral("Kestrova.ini")});
}

TEST_F(FileCopy, AsksBeforeReplacingUnlessToldNotTo)
{
    Put("Source/a.fic", "A2");
    Put("Source/b.fic", "B2");
    Put("Cible/a.fic", "A1");
    Put("Cible/b.fic", "B1");
    QStringList asked;
    // The outer lambda builds a callback that records the file name of each target it is asked
    // about and always returns the answer a.
    auto answer = [&asked](TReplaceAnswer a) {
        return [&asked, a](const QString& target) {
            asked << QFileInfo(target).fileName();
            return a;
        };
    };

    // Flags 0 means neither silent nor unconfirmed, so the callback is asked once for each
    // existing target.
    TCopyResult r = CopyFiles(P("Source/*.*"), P("Cible"), 0, answer(TReplaceAnswer::Skip));
    EXPECT_TRUE(r.Ok);
    EXPECT_EQ(asked, (QStringList{"a.fic", "b.fic"}));
    EXPECT_EQ(Get("Cible/a.fic"), "A1");

    asked.clear();
    r = CopyFiles(P("Source/*.*"), P("Cible"), 0, answer(TReplaceAnswer::Cancel));
    EXPECT_FALSE(r.Ok);
    EXPECT_TRUE(r.Cancelled);
    EXPECT_EQ(asked, QStringList{QStringLiteral("a.fic")}); // the copy stops at the first Cancel
    EXPECT_EQ(Get("Cible/b.fic"), "B1");

    asked.clear();
    // With CopyNoConfirmation the callback is never consulted and both targets are replaced.
    r = CopyFiles(P("Source/*.*"), P("Cible"), CopyNoConfirmation, answer(TReplaceAnswer::Skip));
    EXPECT_TRUE(r.Ok);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(Get("Cible/a.fic"), "A2");
    EXPECT_EQ(Get("Cible/b.fic"), "B2");
}

TEST_F(FileCopy, FailuresAreReportedAndTheOtherFilesStillCopied)
{
    // Missing source.
    TCopyResult r = CopyFiles(P("Absent/Fetes.dat"), P("Cible.dat"), CopySilent);
    EXPECT_FALSE(r.Ok);
    EXPECT_FALSE(QFileInfo::exists(P("Cible.dat")));
    EXPECT_FALSE(CopyFiles(P("Absent/*.*"), P("Cible"), CopySilent).Ok);
    EXPECT_FALSE(CopyFiles(QString(), P("Cible"), CopySilent).Ok);

    // A folder stands where one file must go: that file fails, the others are copied.
    Put("Source/a.fic", "A");
    Put("Source/b.fic", "B");
    // A folder with the file's name blocks that one target; FailedPath names it while b.fic still
    // arrives.
    ASSERT_TRUE(QDir().mkpath(P("Cible/a.fic")));
    r = CopyFiles(P("Source/*.*"), P("Cible"), CopyNoConfirmation);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.FailedPath, P("Cible/a.fic"));
    EXPECT_EQ(Get("Cible/b.fic"), "B");

    // The target folder cannot be created: a file is in the way.
    Put("Bloque", "x");
    EXPECT_FALSE(CopyFiles(P("Source/*.*"), P("Bloque/Sous"), CopyNoConfirmation).Ok);

    // A folder into itself.
    EXPECT_FALSE(CopyFiles(P("Source"), P("Source/Copie"), CopyNoConfirmation).Ok);
}

TEST_F(FileCopy, ACopyThatCannotBeWrittenWholeLeavesItsTargetAsItWas)
{
    // Small enough to sit in a write buffer until the copy is closed.
    Put("Source/Kestrova.ini", "[Options]\r\nShowDay=1\r\n");
    Put("Source/Grand.fic", QByteArray(200000, 'g').constData());
    const struct
    {
        const char* Case;
        const char* Source;
        // Fail returns a guard whose lifetime is the failure, type-erased so that different
        // failure helpers fit one table.
        std::function<std::shared_ptr<void>()> Fail;
    } cases[] = {
        {"full disk, small file", "Source/Kestrova.ini", [] { return std::make_shared<TFileSizeLimit>(10); }},
        {"full disk, large file", "Source/Grand.fic",
         [] { return std::make_shared<TFileSizeLimit>(100000); }},
        {"failed flush", "Source/Kestrova.ini", [] { return std::make_shared<TFlushFailure>(0); }},
    };
    for (const auto& c : cases) {
        // Each failure message is labelled with its case name.
        SCOPED_TRACE(c.Case);
        Put("Cible/Kestrova.fic", "ancien");
        TCopyResult replaced, created;
        {
            const auto failure = c.Fail();
            replaced = CopyFiles(P(c.Source), P("Cible/Kestrova.fic"), CopySilent | CopyNoConfirmation);
        }
        EXPECT_FALSE(replaced.Ok);
        EXPECT_EQ(replaced.FailedPath, P("Cible/Kestrova.fic"));
        // The replaced target still holds its old bytes after the failed copy.
        EXPECT_EQ(Get("Cible/Kestrova.fic"), "ancien");
        {
            const auto failure = c.Fail();
            created = CopyFiles(P(c.Source), P("Cible/Nouveau.fic"), CopySilent | CopyNoConfirmation);
        }
        // The new target must not exist afterwards: only Kestrova.fic may be listed, so there is
        // neither a partial Nouveau.fic nor a temporary file.
        EXPECT_FALSE(created.Ok);
        // Nothing of either copy is left beside the target.
        EXPECT_EQ(Entries("Cible"), QStringList{QStringLiteral("Kestrova.fic")});
    }
}

} // namespace
