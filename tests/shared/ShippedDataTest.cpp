// Where the programs find the data they ship (Prgdat/, Sons/, Email/,
// Aide/): beside themselves in a build tree, in the share folder when
// installed; and a first start copies its defaults from there.
#include "TestEnv.h"
#include "shared/DataFolders.h"
#include "shared/UDeclar.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ShippedData, IsFoundBesideTheProgramsElseInTheInstalledShareFolder)
{
    struct TCase
    {
        const char* Name;
        QStringList Folders; // made below the temporary folder
        const char* Expected;
    };
    const QString programs = QStringLiteral("usr/lib/kestrova5/");
    const QString share = QStringLiteral("usr/share/kestrova5/");
    for (const TCase& c : {
             TCase{"build tree", {programs + QStringLiteral("Prgdat")}, "usr/lib/kestrova5/"},
             TCase{"installed", {programs, share + QStringLiteral("Prgdat")}, "usr/share/kestrova5/"},
             TCase{"a build beside an installed package",
                   {programs + QStringLiteral("Prgdat"), share + QStringLiteral("Prgdat")},
                   "usr/lib/kestrova5/"},
             // An empty share folder is not the data's: the messages name the program folder.
             TCase{"neither", {programs, share}, "usr/lib/kestrova5/"},
         }) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir tmp;
        const QString base = tmp.path() + QLatin1Char('/');
        for (const QString& folder : c.Folders)
            ASSERT_TRUE(QDir().mkpath(base + folder));
        const QString expected = base + QLatin1String(c.Expected);
        EXPECT_EQ(ShippedDataFolder(base + programs), expected);

        UDeclar d;
        d.SetFolders(base + programs, base + QStringLiteral("home/Kestrova5/"));
        EXPECT_EQ(d.ExeDir, base + programs);
        EXPECT_EQ(d.ShippedDir, expected);
        EXPECT_EQ(d.PrgdatDir, expected + QStringLiteral("Prgdat/"));
        EXPECT_EQ(d.SonsDir, expected + QStringLiteral("Sons/"));
        EXPECT_EQ(d.AideDir, expected + QStringLiteral("Aide/"));
    }
}

TEST(ShippedData, AnInstalledFirstStartCopiesTheDefaultsAndTemplatesFromTheShareFolder)
{
    QTemporaryDir tmp;
    const QString base = tmp.path() + QLatin1Char('/');
    const QString programs = base + QStringLiteral("usr/lib/kestrova5/");
    const QString share = base + QStringLiteral("usr/share/kestrova5/");
    ASSERT_TRUE(QDir().mkpath(programs));
    ASSERT_TRUE(WriteFileBytes(share + QStringLiteral("Prgdat/Fetes.dat"), QByteArray(56, 'f')));
    ASSERT_TRUE(WriteFileBytes(share + QStringLiteral("Email/Birth.eml"), "birth"));

    UDeclar d;
    EXPECT_EQ(SetDataFolders(d, programs, QString(), base + QStringLiteral("home")), QStringList());
    EXPECT_EQ(ReadFileBytes(d.FetesFileName), QByteArray(56, 'f'));
    EXPECT_EQ(ReadFileBytes(d.EmailDir + QStringLiteral("Birth.eml")), QByteArray("birth"));
    // Nothing is written beside the installed programs.
    EXPECT_EQ(QDir(programs).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
}

} // namespace
