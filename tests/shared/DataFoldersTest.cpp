// Where the user's data lives and what a first run puts there.
#include "shared/DataFolders.h"
#include "TestEnv.h"
#include "platform/FileCopy.h"
#include "platform/FileNames.h"
#include "shared/Records.h"
#include "shared/UDeclar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Owner read, write and execute only; the data root and its folders are expected to be created
// with this mode.
constexpr QFileDevice::Permissions kUserOnly =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// QFileInfo::permissions also reports the ReadUser-style bits for the current user, so masking to
// the nine owner, group and other bits keeps comparisons independent of who runs the test.
QFileDevice::Permissions OwnerGroupOther(const QString& path)
{
    const QFileDevice::Permissions all = QFileInfo(path).permissions();
    return all & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                  QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                  QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
}

// One layout of folders before DataRootFor runs, and the root it must pick, relative to the
// temporary folder and ending in a slash.
struct TRootCase
{
    const char* Name;
    const char* Documents; // relative to the temporary folder; "" = none
    bool MakeDocuments;
    const char* Expected;
    // Roots left by earlier runs.
    bool RootInDocuments = false;
    bool RootInDataLocation = false;
};

// Lets gtest name a failing parameter by its case name instead of dumping the struct.
void PrintTo(const TRootCase& c, std::ostream* os)
{
    *os << c.Name;
}

class DataRoot : public ::testing::TestWithParam<TRootCase>
{
};

// A program folder with the shipped files a first run copies.
QString MakeProgramFolder(const QString& tmp)
{
    const QString exe = tmp + QStringLiteral("program/");
    WriteFileBytes(exe + QStringLiteral("Prgdat/Astuces.sav"), QByteArray(512, 'a'));
    WriteFileBytes(exe + QStringLiteral("Prgdat/ENVELOP.CFG"), QByteArray(588, 'e'));
    WriteFileBytes(exe + QStringLiteral("Prgdat/Fetes.dat"), QByteArray(56, 'f'));
    WriteFileBytes(exe + QStringLiteral("Prgdat/Kestrova.cfg"), QByteArray(20, 'k'));
    WriteFileBytes(exe + QStringLiteral("Prgdat/Cp75.dat"), QByteArray(40, 'c'));
    WriteFileBytes(exe + QStringLiteral("Email/Birth.eml"), "birth");
    WriteFileBytes(exe + QStringLiteral("Email/Other.EML"), "other");
    WriteFileBytes(exe + QStringLiteral("Email/notes.txt"), "no");
    return exe;
}

// A first run's world: a temporary folder holding a program folder, the
// user's data location being its "share/" (no documents folder).
struct TFirstRun
{
    // Members are initialised in declaration order, so tmp exists before base reads its path, and
    // base is set before exe uses it.
    QTemporaryDir tmp;
    QString base = tmp.path() + QLatin1Char('/');
    QString exe = MakeProgramFolder(base);

    QString Root() const { return base + QStringLiteral("share/Kestrova5/"); }
    // Passing an empty documents folder sends the root to share/Kestrova5/, which is what Root()
    // returns; the result lists the files that could not be copied.
    QStringList Start(UDeclar& d) const
    {
        return SetDataFolders(d, exe, QString(), base + QStringLiteral("share"));
    }
};

} // namespace

TEST_P(DataRoot, IsTheDocumentsFolderOrElseTheUsersDataLocation)
{
    const TRootCase c = GetParam();
    QTemporaryDir tmp;
    const QString base = tmp.path() + QLatin1Char('/');
    // An empty Documents string gives a null QString, standing for no documents folder at all.
    const QString documents = *c.Documents ? base + QString::fromLatin1(c.Documents) : QString();
    if (c.MakeDocuments) QDir().mkpath(documents);
    if (c.RootInDocuments) QDir().mkpath(base + QStringLiteral("Documents/Kestrova5"));
    if (c.RootInDataLocation) QDir().mkpath(base + QStringLiteral("share/Kestrova5"));
    for (const char* earlier : {"Documents/Kestrova5", "share/Kestrova5"})
        QFile::setPermissions(base + QString::fromLatin1(earlier), kUserOnly);
    // The root must come back with its trailing slash and must exist afterwards, even when neither
    // candidate did before.
    const QString root = DataRootFor(documents, base + QStringLiteral("share"));
    EXPECT_EQ(root, base + QString::fromLatin1(c.Expected));
    EXPECT_TRUE(QFileInfo(root).isDir());
    EXPECT_EQ(OwnerGroupOther(root), kUserOnly);
}

// A root already in the data location wins over a documents folder with none, so
// DocumentsAppearedLater stays in share; when both roots exist, the documents one is taken.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataRoot,
    ::testing::Values(TRootCase{"Documents", "Documents", true, "Documents/Kestrova5/"},
                      TRootCase{"DocumentsWithSlash", "Documents/", true, "Documents/Kestrova5/"},
                      TRootCase{"NoDocuments", "", false, "share/Kestrova5/"},
                      TRootCase{"MissingDocuments", "Documents", false, "share/Kestrova5/"},
                      // A documents folder that appears after the first run
                      // must not leave the user's data behind.
                      TRootCase{"DocumentsAppearedLater", "Documents", true, "share/Kestrova5/", false, true},
                      TRootCase{"ExistingInDocuments", "Documents", true, "Documents/Kestrova5/", true,
                                false},
                      TRootCase{"BothExisting", "Documents", true, "Documents/Kestrova5/", true, true},
                      TRootCase{"DocumentsGoneAgain", "Documents", false, "share/Kestrova5/", false, true}),
    [](const ::testing::TestParamInfo<TRootCase>& info) { return std::string(info.param.Name); });

// A root that already exists keeps its group read and execute bits; only a folder DataRootFor
// makes is set to user-only.
TEST(DataRoot, ExistingRootIsKeptAsItIs)
{
    QTemporaryDir tmp;
    const QString documents = tmp.path() + QStringLiteral("/Documents");
    QDir().mkpath(documents + QStringLiteral("/Kestrova5"));
    QFile::setPermissions(documents + QStringLiteral("/Kestrova5"),
                          kUserOnly | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
    // The temporary folder itself stands as the data location; the returned root is not needed
    // here.
    DataRootFor(documents, tmp.path());
    EXPECT_EQ(OwnerGroupOther(documents + QStringLiteral("/Kestrova5")),
              kUserOnly | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
}

TEST(DataFolders, FirstRunCopiesTheShippedDefaultsAndTemplates)
{
    QTemporaryDir tmp;
    const QString base = tmp.path() + QLatin1Char('/');
    const QString exe = MakeProgramFolder(base);
    QDir().mkpath(base + QStringLiteral("Documents"));
    UDeclar d;
    // A documents folder exists, so the root must be made inside it rather than under share.
    SetDataFolders(d, exe, base + QStringLiteral("Documents"), base + QStringLiteral("share"));

    const QString root = base + QStringLiteral("Documents/Kestrova5/");
    EXPECT_EQ(d.ExeDir, exe);
    EXPECT_EQ(d.PrgdatDir, exe + QStringLiteral("Prgdat/"));
    EXPECT_EQ(d.DataRoot, root);
    EXPECT_EQ(d.PersodatDir, root + QStringLiteral("Persodat/"));
    EXPECT_EQ(d.EmailDir, root + QStringLiteral("Email/"));
    EXPECT_EQ(d.SecurityFileName, root + QStringLiteral("Persodat/Kestrova.cfg"));
    EXPECT_EQ(d.IniFileName, root + QStringLiteral("Kestrova.ini"));

    EXPECT_EQ(OwnerGroupOther(d.PersodatDir), kUserOnly);
    EXPECT_EQ(OwnerGroupOther(d.EmailDir), kUserOnly);
    // Every copied data file and template must be owner read and write only, with no execute bit.
    for (const QFileInfo& file :
         QDir(d.PersodatDir).entryInfoList(QDir::Files) + QDir(d.EmailDir).entryInfoList(QDir::Files))
        EXPECT_EQ(OwnerGroupOther(file.filePath()), QFileDevice::ReadOwner | QFileDevice::WriteOwner)
            << qPrintable(file.filePath());
    // The copies take the programs' names: Astuces.sav becomes Astuces.fic and ENVELOP.CFG becomes
    // Envelop.cfg, while Cp75.dat from Prgdat is not copied at all.
    QStringList data = QDir(d.PersodatDir).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(data, QStringList({QStringLiteral("Astuces.fic"), QStringLiteral("Envelop.cfg"),
                                 QStringLiteral("Fetes.dat"), QStringLiteral("Kestrova.cfg")}));
    // The sizes and fill bytes set in MakeProgramFolder show that each copy holds its own source's
    // content.
    EXPECT_EQ(ReadFileBytes(d.PersodatDir + QStringLiteral("Astuces.fic")), QByteArray(512, 'a'));
    EXPECT_EQ(ReadFileBytes(d.PersodatDir + QStringLiteral("Envelop.cfg")), QByteArray(588, 'e'));
    // The copies are the files the programs then open.
    for (const QString* name :
         {&d.AstucesFileName, &d.EnveloppeFileName, &d.FetesFileName, &d.SecurityFileName})
        EXPECT_TRUE(QFileInfo::exists(*name)) << qPrintable(*name);
    EXPECT_EQ(QDir(d.EmailDir).entryList(QDir::Files, QDir::Name),
              QStringList({QStringLiteral("Birth.eml"), QStringLiteral("Other.EML")}));
}

TEST(DataFolders, EveryStartCopiesTheDefaultsThatAreMissing)
{
    // A first start from a build that shipped no name days nor envelope
    // settings, then a start from one that does.
    QTemporaryDir tmp;
    const QString base = tmp.path() + QLatin1Char('/');
    const QString exe = MakeProgramFolder(base);
    const QByteArray fetes = ReadFileBytes(exe + QStringLiteral("Prgdat/Fetes.dat"));
    ASSERT_TRUE(QFile::remove(exe + QStringLiteral("Prgdat/Fetes.dat")));
    ASSERT_TRUE(QFile::remove(exe + QStringLiteral("Prgdat/ENVELOP.CFG")));
    UDeclar d;
    SetDataFolders(d, exe, QString(), base + QStringLiteral("share"));
    // A missing shipped file is just not copied; the tips file is still copied on that same start.
    EXPECT_FALSE(QFile::exists(d.FetesFileName));
    EXPECT_FALSE(QFile::exists(d.EnveloppeFileName));
    EXPECT_TRUE(QFile::exists(d.AstucesFileName));

    ASSERT_TRUE(WriteFileBytes(exe + QStringLiteral("Prgdat/Fetes.dat"), fetes));
    ASSERT_TRUE(WriteFileBytes(exe + QStringLiteral("Prgdat/ENVELOP.CFG"), QByteArray(588, 'e')));
    // The user's own files stay as they are; deleted tips come back, a
    // deleted template does not.
    ASSERT_TRUE(WriteFileBytes(d.AstucesFileName, "mes astuces"));
    ASSERT_TRUE(QFile::remove(d.EmailDir + QStringLiteral("Birth.eml")));
    UDeclar again;
    SetDataFolders(again, exe, QString(), base + QStringLiteral("share"));
    EXPECT_EQ(ReadFileBytes(again.FetesFileName), fetes);
    EXPECT_EQ(ReadFileBytes(again.EnveloppeFileName), QByteArray(588, 'e'));
    // A default copied on a later start gets the same owner-only mode as a first-run copy.
    EXPECT_EQ(OwnerGroupOther(again.FetesFileName), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(ReadFileBytes(again.AstucesFileName), "mes astuces");
    ASSERT_TRUE(QFile::remove(again.AstucesFileName));
    SetDataFolders(again, exe, QString(), base + QStringLiteral("share"));
    EXPECT_EQ(ReadFileBytes(again.AstucesFileName), QByteArray(512, 'a'));
    EXPECT_FALSE(QFile::exists(again.EmailDir + QStringLiteral("Birth.eml")));
}

// A contact's first bytes, by hand: its number (little-endian) and its
// private flag; the rest of the record is blank.
QByteArray ContactBytes(qint32 numFiche, bool prive, int size = TDataPerso::Size)
{
    // Example: numFiche 2 gives bytes 02 00 00 00, and -2 gives FE FF FF FF, the two's complement
    // that the removed-contact case relies on.
    QByteArray bytes(size, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((quint32(numFiche) >> (8 * i)) & 0xFF);
    // Offset 4 holds the private flag; every other byte past the number stays zero.
    bytes[4] = prive ? 1 : 0;
    return bytes;
}

// A missing password file comes back (a first start that could not copy it,
// a full disk) only while no contact is private: once one is, the start
// must lock them, not open them unasked.
TEST(DataFolders, TheDefaultPasswordFileComesBackOnlyWhileNoContactIsPrivate)
{
    // Copied tells whether the shipped Kestrova.cfg comes back. A negative number or the
    // capitalised FILEPERS.FIC still counts as private. The old Fileper.fic, with
    // TOldDataPerso::Size records, is read too. A 100-byte tail is not a whole record, so its flag
    // does not block the copy.
    const struct
    {
        const char* Why;
        const char* File;
        QByteArray Contacts;
        bool Copied;
    } cases[] = {
        {"no contact file", nullptr, {}, true},
        {"an empty contact file", "Filepers.fic", {}, true},
        {"public contacts", "Filepers.fic", ContactBytes(1, false) + ContactBytes(2, false), true},
        {"a private contact", "Filepers.fic", ContactBytes(1, false) + ContactBytes(2, true), false},
        {"a removed private contact", "FILEPERS.FIC", ContactBytes(1, false) + ContactBytes(-2, true), false},
        {"a private contact of the earlier file", "Fileper.fic", ContactBytes(1, true, TOldDataPerso::Size),
         false},
        {"a cut private record", "Filepers.fic", ContactBytes(1, false) + ContactBytes(2, true).left(100),
         true},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh temporary folder; the first start copies everything, then the
        // password file is removed.
        const TFirstRun run;
        UDeclar d;
        run.Start(d);
        ASSERT_TRUE(QFile::remove(d.SecurityFileName));
        if (c.File) {
            ASSERT_TRUE(WriteFileBytes(d.PersodatDir + QString::fromLatin1(c.File), c.Contacts));
        }
        UDeclar again;
        // Holding back the password file is not reported as a failed copy, so Start returns an
        // empty list.
        EXPECT_TRUE(run.Start(again).isEmpty()) << c.Why;
        EXPECT_EQ(QFile::exists(again.SecurityFileName), c.Copied) << c.Why;
        if (c.Copied) {
            // Twenty 'k' bytes are the shipped Kestrova.cfg written by MakeProgramFolder.
            EXPECT_EQ(ReadFileBytes(again.SecurityFileName), QByteArray(20, 'k')) << c.Why;
        }
    }
}

// When the contact file exists but cannot be opened, the start cannot tell whether a contact is
// private, so the password file stays missing.
TEST(DataFolders, AContactFileThatCannotBeReadKeepsThePasswordFileMissing)
{
    const TFirstRun run;
    UDeclar d;
    run.Start(d);
    ASSERT_TRUE(QFile::remove(d.SecurityFileName));
    ASSERT_TRUE(WriteFileBytes(d.PersoFileName, ContactBytes(1, false)));
    const QString contacts = d.PersoFileName;
    // The hook replaces FileOpener for its scope; it refuses only the contact file and opens any
    // other file as asked.
    const platform::TScopedHook<bool(QFileDevice&, QIODevice::OpenMode)> refused(
        platform::FileOpener(), [&contacts](QFileDevice& file, QIODevice::OpenMode mode) {
            return file.fileName() != contacts && file.open(mode);
        });
    UDeclar again;
    run.Start(again);
    EXPECT_FALSE(QFile::exists(again.SecurityFileName));
}

TEST(DataFolders, AStartThatCannotCopyADefaultSaysWhich)
{
    QTemporaryDir tmp;
    const QString base = tmp.path() + QLatin1Char('/');
    const QString exe = MakeProgramFolder(base);
    UDeclar d;
    const platform::TScopedHook<platform::TCopyResult(const QString&, const QString&, quint16,
                                                      const platform::TAskReplace&)>
        copies(platform::FileCopier(), [](const QString& from, const QString& to, quint16 flags,
                                          const platform::TAskReplace& ask) {
            // Only these two copies fail, each returning a failed result that names its
            // destination; every other copy goes through the system copier.
            if (from.endsWith(QLatin1String("Fetes.dat")) || from.endsWith(QLatin1String("Kestrova.cfg")))
                return platform::TCopyResult{false, false, to};
            return platform::SystemCopyFiles(from, to, flags, ask);
        });
    const QStringList failed = SetDataFolders(d, exe, QString(), base + QStringLiteral("share"));
    // The failed destinations come back in the order they were copied, and the other defaults are
    // still copied.
    EXPECT_EQ(failed, QStringList({d.FetesFileName, d.SecurityFileName}));
    EXPECT_TRUE(QFile::exists(d.AstucesFileName));
    // The message is a fixed heading followed by each failed path, all joined by carriage returns.
    EXPECT_EQ(
        NotCopiedMessage(failed),
        QStringLiteral("Les fichiers suivants n'ont pas pu être copiés dans le dossier des données :\r") +
            d.FetesFileName + QLatin1Char('\r') + d.SecurityFileName);
}

TEST(DataFolders, MissingShippedFileDoesNotStopTheOtherCopies)
{
    QTemporaryDir tmp;
    const QString base = tmp.path() + QLatin1Char('/');
    const QString exe = MakeProgramFolder(base);
    // With the shipped tips file removed, Astuces.fic is not made, yet Kestrova.cfg is still
    // copied.
    QFile::remove(exe + QStringLiteral("Prgdat/Astuces.sav"));
    UDeclar d;
    SetDataFolders(d, exe, QString(), base + QStringLiteral("share"));
    EXPECT_FALSE(QFile::exists(d.PersodatDir + QStringLiteral("Astuces.fic")));
    EXPECT_TRUE(QFile::exists(d.PersodatDir + QStringLiteral("Kestrova.cfg")));
}

TEST(DataFolders, EveryDataFileIsNamedFromTheFolders)
{
    // The names other programs and older data folders hold: a change here
    // would make a program miss the user's files.
    UDeclar d;
    // The root is given without a trailing slash; each name below must still have exactly one
    // slash before Persodat.
    d.SetFolders(QStringLiteral("/opt/k5"), QStringLiteral("/home/u/Documents/Kestrova5"));
    const struct
    {
        // A pointer to member lets one loop check every name in the table against its expected
        // path.
        QString UDeclar::*Field;
        const char* Path;
    } names[] = {
        {&UDeclar::IniFileName, "/home/u/Documents/Kestrova5/Kestrova.ini"},
        {&UDeclar::PersoFileName, "/home/u/Documents/Kestrova5/Persodat/Filepers.fic"},
        {&UDeclar::OldPersoFileName, "/home/u/Documents/Kestrova5/Persodat/Fileper.fic"},
        {&UDeclar::TmpPersoFileName, "/home/u/Documents/Kestrova5/Persodat/Fileper.tmp"},
        {&UDeclar::BirthDayFileName, "/home/u/Documents/Kestrova5/Persodat/Birthday.fic"},
        {&UDeclar::AlarmBirthDayFileName, "/home/u/Documents/Kestrova5/Persodat/BirthDay.fic"},
        {&UDeclar::FetesFileName, "/home/u/Documents/Kestrova5/Persodat/Fetes.dat"},
        {&UDeclar::SecurityFileName, "/home/u/Documents/Kestrova5/Persodat/Kestrova.cfg"},
        {&UDeclar::MemoFileName, "/home/u/Documents/Kestrova5/Persodat/Memo.fic"},
        {&UDeclar::AstucesFileName, "/home/u/Documents/Kestrova5/Persodat/Astuces.fic"},
        {&UDeclar::EnveloppeFileName, "/home/u/Documents/Kestrova5/Persodat/Envelop.cfg"},
        {&UDeclar::ExpFileName, "/home/u/Documents/Kestrova5/Persodat/Exp.fic"},
        {&UDeclar::PrintFileName, "/home/u/Documents/Kestrova5/Persodat/Print.cfg"},
    };
    // Birthday.fic and BirthDay.fic differ only in case, so on a case-sensitive file system they
    // are two distinct files.
    for (const auto& n : names)
        EXPECT_EQ(d.*n.Field, QString::fromLatin1(n.Path));
    EXPECT_TRUE(d.PhotoFileName.isEmpty()); // set by the purge, for the photo it erases
}

TEST(DataFolders, ARootCopiedFromWindowsIsFoundWhateverItsCase)
{
    // A copy from a Windows disk may spell the folders and the settings file
    // in capitals: they are the user's data, and no second set is made.
    const struct
    {
        const char* Why;
        const char* Persodat;
        const char* Email;
        const char* Ini;
    } cases[] = {
        {"capitals", "PERSODAT", "EMAIL", "KESTROVA.INI"},
        {"mixed case", "persoDat", "email", "kestrova.INI"},
        {"as the programs write them", "Persodat", "Email", "Kestrova.ini"},
    };
    for (const auto& c : cases) {
        const TFirstRun run;
        // A root is laid out as if copied from Windows before the first Start, so Start must adopt
        // these folders rather than make new ones.
        const QString root = run.Root();
        const QString persodat = root + QString::fromLatin1(c.Persodat) + QLatin1Char('/');
        const QString email = root + QString::fromLatin1(c.Email) + QLatin1Char('/');
        const QString ini = root + QString::fromLatin1(c.Ini);
        ASSERT_TRUE(
            WriteFileBytes(persodat + QStringLiteral("FILEPERS.FIC"), QByteArray(TDataPerso::Size, 'x')));
        ASSERT_TRUE(WriteFileBytes(email + QStringLiteral("Birth.eml"), "mine"));
        ASSERT_TRUE(WriteFileBytes(ini, "[Options]\r\n"));

        UDeclar d;
        run.Start(d);
        EXPECT_EQ(d.PersodatDir, persodat) << c.Why;
        EXPECT_EQ(d.EmailDir, email) << c.Why;
        EXPECT_EQ(d.IniFileName, ini) << c.Why;
        // The folder keeps its found spelling while the file name keeps the programs' spelling, so
        // opening it needs ResolvePathNoCase.
        EXPECT_EQ(d.PersoFileName, persodat + QStringLiteral("Filepers.fic")) << c.Why;
        EXPECT_TRUE(QFileInfo::exists(platform::ResolvePathNoCase(d.PersoFileName))) << c.Why;
        // The root holds exactly the user's three entries: no Persodat, Email or Kestrova.ini was
        // made beside them.
        EXPECT_EQ(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
                  QStringList({QString::fromLatin1(c.Email), QString::fromLatin1(c.Ini),
                               QString::fromLatin1(c.Persodat)}))
            << c.Why;
        // The shipped defaults went into the user's folder; the templates
        // folder already existed, so it was left as it was.
        EXPECT_TRUE(QFileInfo::exists(persodat + QStringLiteral("Fetes.dat"))) << c.Why;
        // Only the user's own Birth.eml is there; the shipped Other.EML was not added to an
        // existing templates folder.
        EXPECT_EQ(QDir(email).entryList(QDir::Files), QStringList{QStringLiteral("Birth.eml")}) << c.Why;
    }
}

// A first start made Persodat/ before the user copied PERSODAT/ from
// Windows beside it: the folder with the contacts is the user's data,
// whichever spelling the other one has.
TEST(DataFolders, OfTwoSpellingsOfTheDataFolderTheOneWithContactsIsTaken)
{
    const struct
    {
        const char* Empty;
        const char* WithContacts;
    } cases[] = {
        {"Persodat", "PERSODAT"},
        {"PERSODAT", "Persodat"},
        {"Persodat", "persodat"},
    };
    for (const auto& c : cases) {
        const TFirstRun run;
        const QString empty = run.Root() + QString::fromLatin1(c.Empty) + QLatin1Char('/');
        const QString full = run.Root() + QString::fromLatin1(c.WithContacts) + QLatin1Char('/');
        // The empty spelling still has a contact file, but with no bytes; only a folder whose file
        // holds a record counts as holding contacts.
        ASSERT_TRUE(QDir().mkpath(empty));
        ASSERT_TRUE(WriteFileBytes(empty + QStringLiteral("Filepers.fic"), QByteArray()));
        ASSERT_TRUE(WriteFileBytes(full + QStringLiteral("FILEPERS.FIC"), ContactBytes(1, false)));
        UDeclar d;
        run.Start(d);
        // The folder holding a contact is taken whether it sorts before or after the empty one,
        // and whatever its case.
        EXPECT_EQ(d.PersodatDir, full) << c.Empty << " beside " << c.WithContacts;
        // The password file follows the chosen folder, so the private-contact check and the copy
        // work on the user's data.
        EXPECT_EQ(d.SecurityFileName, full + QStringLiteral("Kestrova.cfg")) << c.WithContacts;
    }
}

TEST(DataFolders, AFileNamedLikeTheDataFolderIsNotTakenForIt)
{
    QTemporaryDir tmp;
    const QString base = tmp.path() + QLatin1Char('/');
    const QString exe = MakeProgramFolder(base);
    const QString root = base + QStringLiteral("share/Kestrova5/");
    // A plain file named PERSODAT sits in the root; the case-insensitive search must skip it,
    // since it is not a folder.
    ASSERT_TRUE(WriteFileBytes(root + QStringLiteral("PERSODAT"), "not a folder"));
    UDeclar d;
    SetDataFolders(d, exe, QString(), base + QStringLiteral("share"));
    // A new Persodat/ folder is made beside that file instead.
    EXPECT_EQ(d.PersodatDir, root + QStringLiteral("Persodat/"));
    EXPECT_TRUE(QFileInfo(d.PersodatDir).isDir());
}
