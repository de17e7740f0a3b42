// The password file and the static files that ship beside the programs.
#include "TestEnv.h"
#include "shared/Records.h"
#include "shared/TypedFile.h"

#include <QDirIterator>
#include <QFileInfo>

#include <gtest/gtest.h>

// Checks the shipped password file twice: its exact bytes, and that the same bytes read back
// through TFileOf as exactly one record with these field values.
TEST(ShippedPasswordFile, HoldsOneRecordWithoutPasswordAndThreeTries)
{
    const QString path = TTestEnv::ProgramDir() + QStringLiteral("Prgdat/Kestrova.cfg");
    // Both scrambled copies empty, Essais 3, Actif 0.
    EXPECT_EQ(ReadFileBytes(path).toHex(' ').toStdString(),
              Hex("00 0000000000000000 00 0000000000000000 03 00").toHex(' ').toStdString());

    // The hex check fixes the layout on disk, while this typed read checks that the record decodes
    // to the expected values.
    TFileOf<TDataPassWord> file;
    ASSERT_TRUE(file.OpenReadOnly(path));
    ASSERT_EQ(file.Count(), 1);
    TDataPassWord rec;
    ASSERT_TRUE(file.Read(0, rec));
    EXPECT_FALSE(rec.Actif);
    EXPECT_EQ(rec.Essais, 3);
    EXPECT_TRUE(rec.PassWord.isEmpty());
    EXPECT_TRUE(rec.Control.isEmpty());
}

TEST(ShippedStaticFiles, EveryAssetIsCopiedBesideThePrograms)
{
    const QString assets = TTestEnv::SourceDir() + QStringLiteral("assets/");
    QDirIterator it(assets, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // Path relative to the assets folder, since assets ends with a slash; for example
        // "assets/Licences/postal/NOTICE" gives "Licences/postal/NOTICE", which is looked up under
        // the program folder.
        const QString rel = it.next().mid(assets.size());
        // The sources subtree and the top-level CMakeLists.txt stay behind; a CMakeLists.txt in a
        // subfolder does not match and is still expected to be copied.
        if (rel.startsWith(u"sources/") || rel == u"CMakeLists.txt") continue;
        const QString copy = TTestEnv::ProgramDir() + rel;
        // ASSERT stops at the first missing copy; the content check uses EXPECT, so every
        // differing file is reported.
        ASSERT_TRUE(QFileInfo::exists(copy)) << qPrintable(copy);
        EXPECT_EQ(ReadFileBytes(copy), ReadFileBytes(it.filePath())) << qPrintable(rel);
    }
}

TEST(ShippedStaticFiles, DataNoticesTravelWithTheData)
{
    const QString licences = TTestEnv::ProgramDir() + QStringLiteral("Licences/");
    // The licence checks search for a telling phrase instead of comparing whole files.
    EXPECT_TRUE(ReadFileBytes(licences + QStringLiteral("postal/NOTICE")).contains("GeoNames"));
    EXPECT_TRUE(ReadFileBytes(licences + QStringLiteral("postal/FR.LICENSE")).contains("MIT License"));
    EXPECT_TRUE(ReadFileBytes(licences + QStringLiteral("namedays/COPYRIGHT")).contains("BSD"));
    EXPECT_TRUE(QFileInfo::exists(licences + QStringLiteral("namedays/NOTICE")));
}
