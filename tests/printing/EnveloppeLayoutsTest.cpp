// Envelop.cfg: the default layout, the placement rules, reading, looking up
// and deleting layouts.
#include "printing/EnveloppeLayouts.h"
#include "MessageRecorder.h"
#include "SoundRecorder.h"
#include "TestEnv.h"
#include "platform/FileRename.h"
#include "platform/Sound.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <ostream>

#include <sys/stat.h>

namespace {

struct TPlacementCase
{
    quint16 Largeur;
    quint16 Hauteur;
    quint16 ExpY;
    quint16 DestX;
    quint16 DestY;
    quint16 InterLigne;
};

void PrintTo(const TPlacementCase& c, std::ostream* os)
{
    *os << c.Largeur << " x " << c.Hauteur;
}

class Placement : public ::testing::TestWithParam<TPlacementCase>
{
};

TDataEnveloppe Named(const char* name)
{
    TDataEnveloppe r = enveloppe::DefaultLayout();
    r.Nom = QString::fromLatin1(name);
    return r;
}

// A data folder whose Envelop.cfg holds the given layouts, open.
class LayoutsFile : public ::testing::Test
{
protected:
    void SetUp() override { d.OptPlaySound = true; }
    void Write(std::initializer_list<const char*> names)
    {
        QByteArray bytes;
        for (const char* name : names)
            bytes += Named(name).encode();
        ASSERT_TRUE(WriteFileBytes(d.EnveloppeFileName, bytes));
        ASSERT_TRUE(enveloppe::OuvreFichier(d));
    }
    QStringList Names()
    {
        QStringList names;
        for (const TDataEnveloppe& r : d.EnveloppeFile.ReadAll())
            names << r.Nom;
        return names;
    }
    QString WorkFile() const { return d.PersodatDir + QStringLiteral("Mails.tmp"); }

    TTestEnv env;
    UDeclar& d = env.Decl();
    TSoundRecorder SoundRecorder;
    QStringList& sounds = SoundRecorder.Played;
};

} // namespace

TEST_P(Placement, FollowsTheEnvelopeSize)
{
    const TPlacementCase c = GetParam();
    EXPECT_EQ(enveloppe::CalcExpY(c.Hauteur), c.ExpY);
    EXPECT_EQ(enveloppe::CalcDestX(c.Largeur, false, 0), c.DestX);
    EXPECT_EQ(enveloppe::CalcDestY(c.Hauteur), c.DestY);
    EXPECT_EQ(enveloppe::CalcInterLigne(c.Hauteur), c.InterLigne);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Placement,
                         ::testing::Values(TPlacementCase{220, 110, 11, 88, 43, 5},
                                           TPlacementCase{229, 162, 16, 92, 63, 7},
                                           TPlacementCase{90, 60, 6, 36, 23, 3},
                                           // 0.21 x 250 = 52.5 goes to 52; 0.4 x 250 is above 65
                                           TPlacementCase{250, 250, 25, 100, 133, 7},
                                           TPlacementCase{162, 114, 11, 65, 44, 5}));

TEST(Placement, WithBoxesTheRecipientStartsAtTheFirstBox)
{
    EXPECT_EQ(enveloppe::CalcDestX(220, true, 100), 100);
    EXPECT_EQ(enveloppe::CalcDestX(220, true, 0), 0);
}

TEST(DefaultLayout, IsTheDefaultEnvelope)
{
    const TDataEnveloppe r = enveloppe::DefaultLayout();
    EXPECT_EQ(r.Nom, QStringLiteral("ENVELOPPE PAR DÉFAUT"));
    EXPECT_EQ(r.Orientation, 1);
    EXPECT_EQ(r.Largeur, 220);
    EXPECT_EQ(r.Hauteur, 110);
    EXPECT_EQ(r.ExpFontName, QStringLiteral("Arial"));
    EXPECT_EQ(r.ExpFontSize, 8);
    EXPECT_EQ(r.ExpFontColor, 0);
    EXPECT_EQ(r.ExpFontStyle, 0);
    EXPECT_TRUE(r.ExpBold);
    EXPECT_TRUE(r.ImprimeExp);
    EXPECT_EQ(r.DestFontName, QStringLiteral("Arial"));
    EXPECT_EQ(r.DestFontSize, 10);
    EXPECT_TRUE(r.DestBold);
    EXPECT_TRUE(r.AutoExp);
    EXPECT_EQ(r.XExp, 10);
    EXPECT_EQ(r.YExp, 10);
    EXPECT_TRUE(r.AutoDest);
    EXPECT_EQ(r.XDest, 88);
    EXPECT_EQ(r.YDest, 37);
    EXPECT_EQ(r.InterLigne, 3);
    EXPECT_FALSE(r.CodePostalEnCase);
    EXPECT_EQ(r.HCase, 8);
    EXPECT_EQ(r.LCase, 7);
    EXPECT_EQ(r.XCase, 88);
    EXPECT_EQ(r.YCase, 78);
}

TEST_F(LayoutsFile, OpeningAMissingFileCreatesItEmpty)
{
    ASSERT_FALSE(QFile::exists(d.EnveloppeFileName));
    ASSERT_TRUE(enveloppe::OuvreFichier(d));
    EXPECT_TRUE(QFile::exists(d.EnveloppeFileName));
    EXPECT_EQ(enveloppe::Count(d), 0);
}

TEST_F(LayoutsFile, ALayoutThatCannotBeReadIsTheDefaultOne)
{
    Write({"UN", "DEUX"});
    EXPECT_TRUE(enveloppe::ReadRecord(d, 1));
    EXPECT_EQ(d.DataEnveloppe.Nom, QStringLiteral("DEUX"));
    EXPECT_EQ(d.EnveloppeIndex, 1);
    for (const qint32 index : {2, -1, 100}) {
        EXPECT_FALSE(enveloppe::ReadRecord(d, index));
        EXPECT_EQ(d.DataEnveloppe, enveloppe::DefaultLayout());
        EXPECT_EQ(d.EnveloppeIndex, -1);
    }
}

TEST_F(LayoutsFile, NamesAreFoundExactly)
{
    Write({"C5", "DL", "dl", "DL"});
    EXPECT_EQ(enveloppe::NomExiste(d, QStringLiteral("DL")), 1);
    EXPECT_EQ(enveloppe::NomExiste(d, QStringLiteral("dl")), 2);
    EXPECT_EQ(enveloppe::NomExiste(d, QStringLiteral("C6")), -1);
    enveloppe::FermeFichier(d);
    EXPECT_EQ(enveloppe::NomExiste(d, QStringLiteral("C5")), -1);
}

TEST_F(LayoutsFile, DeletingTheSecondOfThreeKeepsTheOthersInOrder)
{
    Write({"UN", "DEUX", "TROIS"});
    EXPECT_TRUE(enveloppe::SupprimeEnveloppe(d, 1).isEmpty());
    EXPECT_EQ(Names(), QStringList({"UN", "TROIS"}));
    EXPECT_EQ(QFileInfo(d.EnveloppeFileName).size(), 2 * 588);
    EXPECT_FALSE(QFile::exists(WorkFile()));
    EXPECT_TRUE(d.EnveloppeFile.IsOpen());
    EXPECT_EQ(sounds, QStringList({"Delete.wav"}));
}

TEST_F(LayoutsFile, TheFileLeftByADeletionIsTheUsersOnly)
{
    const mode_t umaskBefore = ::umask(022); // the usual: new files readable by all
    Write({"UN", "DEUX"});
    EXPECT_TRUE(enveloppe::SupprimeEnveloppe(d, 0).isEmpty());
    ::umask(umaskBefore);
    EXPECT_EQ(QFileInfo(d.EnveloppeFileName).permissions() & QFileDevice::Permissions(QFlag(0x0077)),
              QFileDevice::Permissions());
}

TEST_F(LayoutsFile, AFailedDeletionLeavesTheFileAsItWas)
{
    Write({"UN", "DEUX", "TROIS"});
    const QByteArray before = ReadFileBytes(d.EnveloppeFileName);
    {
        platform::TScopedHook<bool(const QString&, const QString&, bool)> failingRename(
            platform::FileRenamer(), [](const QString&, const QString&, bool) { return false; });
        const QString error = enveloppe::SupprimeEnveloppe(d, 1);
        EXPECT_EQ(error, QStringLiteral("Impossible de remplacer le fichier ") + d.EnveloppeFileName);
    }
    EXPECT_EQ(ReadFileBytes(d.EnveloppeFileName), before);
    EXPECT_FALSE(QFile::exists(WorkFile()));
    EXPECT_TRUE(d.EnveloppeFile.IsOpen());
    EXPECT_EQ(enveloppe::Count(d), 3);
    EXPECT_TRUE(sounds.isEmpty());

    // A work file that cannot be written.
    ASSERT_TRUE(QDir().mkpath(WorkFile()));
    EXPECT_EQ(enveloppe::SupprimeEnveloppe(d, 0),
              QStringLiteral("Erreur lors de l'écriture dans le fichier ") + WorkFile());
    EXPECT_EQ(ReadFileBytes(d.EnveloppeFileName), before);
    EXPECT_EQ(enveloppe::Count(d), 3);
}

namespace {

struct TFollowCase
{
    qint32 Deleted;
    qint32 Selected; // MailsNumber before
    qint32 Edited;   // EnveloppeIndex before
    qint32 SelectedAfter;
    qint32 EditedAfter;
};

void PrintTo(const TFollowCase& c, std::ostream* os)
{
    *os << "delete " << c.Deleted << ", selected " << c.Selected << ", edited " << c.Edited;
}

class DeletionFollow : public LayoutsFile, public ::testing::WithParamInterface<TFollowCase>
{
};

} // namespace

TEST_P(DeletionFollow, TheSelectedAndTheEditedLayoutStayTheSame)
{
    const TFollowCase c = GetParam();
    Write({"UN", "DEUX", "TROIS"});
    d.MailsNumber = c.Selected;
    d.EnveloppeIndex = c.Edited;
    ASSERT_TRUE(enveloppe::SupprimeEnveloppe(d, c.Deleted).isEmpty());
    EXPECT_EQ(d.MailsNumber, c.SelectedAfter);
    EXPECT_EQ(d.EnveloppeIndex, c.EditedAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeletionFollow,
                         ::testing::Values(TFollowCase{0, 2, 2, 1, 1},  // before both
                                           TFollowCase{2, 1, 1, 1, 1},  // after both
                                           TFollowCase{1, 1, 3, 1, 2},  // the selected one; a new layout
                                           TFollowCase{1, 0, 1, 0, -1}) // the edited one: saved anew
);
