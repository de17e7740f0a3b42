// Envelop.cfg: the default layout, the placement rules, reading, looking up
// and deleting layouts.
#include "printing/EnveloppeLayouts.h"
#include "MessageRecorder.h"
#include "ScopedUmask.h"
#include "SoundRecorder.h"
#include "StepFailure.h"
#include "TestEnv.h"
#include "platform/FileWrite.h"
#include "platform/gui/Sound.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

#include <ostream>

#include <sys/stat.h>

namespace {

struct TPlacementCase
{
    // Envelope width and height in millimetres, then what CalcExpY, CalcDestX, CalcDestY and
    // CalcInterLigne must give for them.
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
    // Starts from the default layout, so every field but the name holds a value the reader
    // accepts.
    TDataEnveloppe r = enveloppe::DefaultLayout();
    r.Nom = QString::fromLatin1(name);
    return r;
}

// A data folder whose Envelop.cfg holds the given layouts, open.
class LayoutsFile : public ::testing::Test
{
protected:
    // Sounds play only while this option is on, which lets the recorder see the deletion sound.
    void SetUp() override { d.OptPlaySound = true; }
    // Each name becomes a full default-layout record; the file is then opened as the program opens
    // it, so every test starts with EnveloppeFile open.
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
    // The work file a deletion writes before it replaces Envelop.cfg; tests check that none is
    // left behind.
    QString WorkFile() const { return d.PersodatDir + QStringLiteral("Mails.tmp"); }

    // env must come before d, since members are initialised in declaration order and d binds to
    // env.Decl(); SoundRecorder comes before sounds for the same reason.
    TTestEnv env;
    UDeclar& d = env.Decl();
    TSoundRecorder SoundRecorder;
    QStringList& sounds = SoundRecorder.Played;
};

} // namespace

TEST_P(Placement, FollowsTheEnvelopeSize)
{
    const TPlacementCase c = GetParam();
    // ExpY is a tenth of the height with the fraction dropped: 162 gives 16, 114 gives 11.
    EXPECT_EQ(enveloppe::CalcExpY(c.Hauteur), c.ExpY);
    // DestX is 0.4 of the width, rounded: 229 x 0.4 = 91.6 gives 92, 162 x 0.4 = 64.8 gives 65.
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
    // With postal-code boxes the first box's X is taken as given, even 0, instead of 0.4 of the
    // width.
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
    // A missing file is made, holding no records.
    ASSERT_TRUE(enveloppe::OuvreFichier(d));
    EXPECT_TRUE(QFile::exists(d.EnveloppeFileName));
    EXPECT_EQ(enveloppe::Count(d), 0);
}

TEST_F(LayoutsFile, ALayoutThatCannotBeReadIsTheDefaultOne)
{
    Write({"UN", "DEUX"});
    // Index 1 is the second record, DEUX, and the index read is kept in EnveloppeIndex.
    EXPECT_TRUE(enveloppe::ReadRecord(d, 1));
    EXPECT_EQ(d.DataEnveloppe.Nom, QStringLiteral("DEUX"));
    EXPECT_EQ(d.EnveloppeIndex, 1);
    // An index past the end and a negative one fail alike, load the default layout and set the
    // index to -1.
    for (const qint32 index : {2, -1, 100}) {
        EXPECT_FALSE(enveloppe::ReadRecord(d, index));
        EXPECT_EQ(d.DataEnveloppe, enveloppe::DefaultLayout());
        EXPECT_EQ(d.EnveloppeIndex, -1);
    }
}

// The layouts the program ships, as their file holds them.
QByteArray ShippedImage()
{
    // Read from the program's Prgdat folder, not the test's data folder, so the real shipped file
    // is checked.
    return ReadFileBytes(TTestEnv::ProgramDir() + QStringLiteral("Prgdat/Envelop.cfg"));
}

TEST_F(LayoutsFile, StoredLayoutsReadAsTheyAre)
{
    const QByteArray image = ShippedImage();
    // Records have a fixed size, so four layouts make exactly four record sizes.
    ASSERT_EQ(image.size(), 4 * TDataEnveloppe::Size);
    ASSERT_TRUE(WriteFileBytes(d.EnveloppeFileName, image));
    ASSERT_TRUE(enveloppe::OuvreFichier(d));
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(enveloppe::ReadRecord(d, i));
        // Valid shipped records come through ReadRecord unchanged.
        EXPECT_EQ(d.DataEnveloppe, TDataEnveloppe::decode(image.constData() + i * TDataEnveloppe::Size)) << i;
    }
}

TEST_F(LayoutsFile, DamagedFieldsTakeTheirDefaults)
{
    // C6 (162 x 114 mm) as shipped, one field damaged at a time. Places
    // outside the envelope take the automatic ones for its size, the rest
    // the default layout's values.
    const QByteArray c6 = ShippedImage().mid(2 * TDataEnveloppe::Size, TDataEnveloppe::Size);
    const TDataEnveloppe stored = TDataEnveloppe::decode(c6.constData());
    ASSERT_EQ(stored.Largeur, 162);
    ASSERT_EQ(stored.Hauteur, 114);
    // The automatic layout supplies the positions the reader puts back when a stored one falls
    // outside the envelope.
    const TDataEnveloppe automatic = enveloppe::AutomaticLayout(stored.Nom, 162, 114);
    const TDataEnveloppe fallback = enveloppe::DefaultLayout();
    const struct
    {
        // Each case gives a name, the byte offset in the record where Hex is written, and the
        // change the reader should make to the stored layout.
        const char* Case;
        int Offset;
        const char* Hex;
        std::function<void(TDataEnveloppe&)> Expected;
    } cases[] = {
        {"name of control characters", 0, "03 41 01 42", [&](auto& r) { r.Nom = fallback.Nom; }},
        {"orientation 2", 26, "02", [&](auto& r) { r.Orientation = fallback.Orientation; }},
        {"width below 90", 28, "59 00", [&](auto& r) { r.Largeur = fallback.Largeur; }},
        {"height above 999", 30, "E8 03", [&](auto& r) { r.Hauteur = fallback.Hauteur; }},
        {"sender's font name", 32, "02 41 09", [&](auto& r) { r.ExpFontName = fallback.ExpFontName; }},
        {"sender's size 0", 288, "00 00 00 00", [&](auto& r) { r.ExpFontSize = fallback.ExpFontSize; }},
        {"sender's style", 296, "10", [&](auto& r) { r.ExpFontStyle = fallback.ExpFontStyle; }},
        {"recipient's font name", 299, "01 90", [&](auto& r) { r.DestFontName = fallback.DestFontName; }},
        {"recipient's size", 556, "EC 2C FD 27", [&](auto& r) { r.DestFontSize = fallback.DestFontSize; }},
        {"recipient's size 401", 556, "91 01 00 00",
         [&](auto& r) { r.DestFontSize = fallback.DestFontSize; }},
        {"recipient's style", 564, "FF", [&](auto& r) { r.DestFontStyle = fallback.DestFontStyle; }},
        {"sender's X", 568, "A3 00", [&](auto& r) { r.XExp = automatic.XExp; }},
        {"sender's Y", 570, "73 00", [&](auto& r) { r.YExp = automatic.YExp; }},
        {"recipient's X", 574, "FF FF", [&](auto& r) { r.XDest = automatic.XDest; }},
        {"recipient's Y", 576, "00 80", [&](auto& r) { r.YDest = automatic.YDest; }},
        {"box height", 580, "E7 03", [&](auto& r) { r.HCase = fallback.HCase; }},
        {"box pitch", 582, "A3 00", [&](auto& r) { r.LCase = fallback.LCase; }},
        {"first box's X", 584, "A3 00", [&](auto& r) { r.XCase = automatic.XCase; }},
        {"first box's Y", 586, "73 00", [&](auto& r) { r.YCase = automatic.YCase; }},
        // At their limits the values stand.
        {"size 400 and 1", 288, "90 01 00 00 FF FF FF FF 0F",
         [&](auto& r) {
             // Nine bytes from offset 288 set the sender's size, colour and style at once, and all
             // three are kept as written.
             r.ExpFontSize = 400;
             r.ExpFontColor = -1;
             r.ExpFontStyle = 0x0F;
         }},
        {"places at the edges", 568, "A2 00 72 00", [&](auto& r) { r.XExp = 162, r.YExp = 114; }},
        {"boxes as tall as the envelope", 580, "72 00 A2 00 00 00 72 00",
         [&](auto& r) {
             // Boxes may be as tall and as far apart as the envelope itself, with the first box at
             // x 0 and at the bottom edge.
             r.HCase = 114;
             r.LCase = 162;
             r.XCase = 0;
             r.YCase = 114;
         }},
        {"the largest envelope", 28, "E7 03 E7 03", [&](auto& r) { r.Largeur = r.Hauteur = 999; }},
    };
    for (const auto& c : cases) {
        // Each case starts again from the undamaged record, so only one field is wrong at a time.
        QByteArray damaged = c6;
        const QByteArray bytes = Hex(c.Hex);
        damaged.replace(c.Offset, bytes.size(), bytes);
        ASSERT_TRUE(WriteFileBytes(d.EnveloppeFileName, damaged));
        ASSERT_TRUE(enveloppe::OuvreFichier(d));
        TDataEnveloppe expected = stored;
        c.Expected(expected);
        ASSERT_TRUE(enveloppe::ReadRecord(d, 0)) << c.Case;
        EXPECT_EQ(d.DataEnveloppe, expected) << c.Case;
        // Noms applies the same repair, so a damaged name is listed as the default name.
        EXPECT_EQ(enveloppe::Noms(d), QStringList{expected.Nom}) << c.Case;
        // Closing before the next case lets OuvreFichier open the rewritten file.
        enveloppe::FermeFichier(d);
    }
}

TEST_F(LayoutsFile, NamesAreFoundExactly)
{
    Write({"C5", "DL", "dl", "DL"});
    // The first exact match wins: DL is found at 1 rather than 3, and lower-case dl only at 2.
    EXPECT_EQ(enveloppe::NomExiste(d, QStringLiteral("DL")), 1);
    EXPECT_EQ(enveloppe::NomExiste(d, QStringLiteral("dl")), 2);
    EXPECT_EQ(enveloppe::NomExiste(d, QStringLiteral("C6")), -1);
    enveloppe::FermeFichier(d);
    // With the file closed no name is found.
    EXPECT_EQ(enveloppe::NomExiste(d, QStringLiteral("C5")), -1);
}

TEST_F(LayoutsFile, DeletingTheSecondOfThreeKeepsTheOthersInOrder)
{
    Write({"UN", "DEUX", "TROIS"});
    EXPECT_TRUE(enveloppe::SupprimeEnveloppe(d, 1).Error.isEmpty());
    EXPECT_EQ(Names(), QStringList({"UN", "TROIS"}));
    // 588 bytes is one layout record, so two records remain.
    EXPECT_EQ(QFileInfo(d.EnveloppeFileName).size(), 2 * 588);
    EXPECT_FALSE(QFile::exists(WorkFile()));
    EXPECT_TRUE(d.EnveloppeFile.IsOpen());
    // One sound for the deletion, since SetUp turned OptPlaySound on.
    EXPECT_EQ(sounds, QStringList({"Delete.wav"}));
}

TEST_F(LayoutsFile, TheFileLeftByADeletionIsTheUsersOnly)
{
    // With umask 022 a new file would be readable by group and others; the check shows the
    // replaced file gets no group or other bits.
    const TScopedUmask usual(022); // the usual: new files readable by all
    Write({"UN", "DEUX"});
    EXPECT_TRUE(enveloppe::SupprimeEnveloppe(d, 0).Error.isEmpty());
    // 0x0077 covers every group and other permission bit of QFileDevice.
    EXPECT_EQ(QFileInfo(d.EnveloppeFileName).permissions() & QFileDevice::Permissions(QFlag(0x0077)),
              QFileDevice::Permissions());
}

TEST_F(LayoutsFile, ADeletionWhoseNewFileCannotBeOpenedAgainIsSaidAsDone)
{
    Write({"UN", "DEUX", "TROIS"});
    d.MailsNumber = 2;
    enveloppe::TLayoutDeletion deletion;
    {
        // While TReopenRefused lives, opening Envelop.cfg again after the replace fails; the
        // shorter file is already in place.
        const TReopenRefused refused({d.EnveloppeFileName});
        deletion = enveloppe::SupprimeEnveloppe(d, 1);
    }
    EXPECT_TRUE(deletion.Deleted);
    EXPECT_EQ(deletion.Error, ReopenFailedMessage(d.EnveloppeFileName));
    EXPECT_EQ(QFileInfo(d.EnveloppeFileName).size(), 2 * 588);
    // Deleting index 1, before the selected 2, moves the selection to 1.
    EXPECT_EQ(d.MailsNumber, 1); // the selection follows the file as it now is
}

TEST_F(LayoutsFile, AFailedDeletionLeavesTheFileAsItWas)
{
    Write({"UN", "DEUX", "TROIS"});
    const QByteArray before = ReadFileBytes(d.EnveloppeFileName);
    {
        // The hook makes every rename through platform::FileRenamer fail until the end of the
        // block, so the work file cannot take the place of Envelop.cfg.
        platform::TScopedHook<bool(const QString&, const QString&, bool)> failingRename(
            platform::FileRenamer(), [](const QString&, const QString&, bool) { return false; });
        const QString error = enveloppe::SupprimeEnveloppe(d, 1).Error;
        EXPECT_EQ(error, QStringLiteral("Impossible de remplacer le fichier ") + d.EnveloppeFileName);
    }
    EXPECT_EQ(ReadFileBytes(d.EnveloppeFileName), before);
    // After the failed replace the work file is removed, the original stays open with its three
    // records and no sound plays.
    EXPECT_FALSE(QFile::exists(WorkFile()));
    EXPECT_TRUE(d.EnveloppeFile.IsOpen());
    EXPECT_EQ(enveloppe::Count(d), 3);
    EXPECT_TRUE(sounds.isEmpty());

    // A work file that cannot be written.
    ASSERT_TRUE(QDir().mkpath(WorkFile()));
    EXPECT_EQ(enveloppe::SupprimeEnveloppe(d, 0).Error,
              QStringLiteral("Erreur lors de l'écriture dans le fichier ") + WorkFile());
    EXPECT_EQ(ReadFileBytes(d.EnveloppeFileName), before);
    EXPECT_EQ(enveloppe::Count(d), 3);
}

namespace {

struct TFollowCase
{
    // The index deleted, the selected and edited indexes before the deletion, and both as expected
    // after it.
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
    // The deletion succeeds in every case; what is checked is how the two indexes follow it.
    ASSERT_TRUE(enveloppe::SupprimeEnveloppe(d, c.Deleted).Error.isEmpty());
    EXPECT_EQ(d.MailsNumber, c.SelectedAfter);
    EXPECT_EQ(d.EnveloppeIndex, c.EditedAfter);
}

// Worked: deleting 0 below a selection and edit of 2 moves both to 1; deleting 2 above 1 leaves 1;
// deleting the selected 1 keeps the selection at 1, now TROIS, while an edited 3, past the three
// records, becomes 2; deleting the edited 1 sets it to -1.
INSTANTIATE_TEST_SUITE_P(Cases, DeletionFollow,
                         ::testing::Values(TFollowCase{0, 2, 2, 1, 1},  // before both
                                           TFollowCase{2, 1, 1, 1, 1},  // after both
                                           TFollowCase{1, 1, 3, 1, 2},  // the selected one; a new layout
                                           TFollowCase{1, 0, 1, 0, -1}) // the edited one: saved anew
);
