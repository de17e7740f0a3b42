// Backup sets: their numbering, the pointer's line and where it leads, what
// a backup writes, and a restore that replaces the data only with a whole,
// valid set.
#include "shared/BackupSet.h"
#include "FileSizeLimit.h"
#include "FolderSnapshot.h"
#include "StepFailure.h"
#include "TestEnv.h"
#include "platform/FileCopy.h"
#include "platform/FileJournal.h"
#include "platform/FileWrite.h"
#include "shared/UDeclar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace {

// These are whole contact records, count times the record size, all of one byte. The data, a set
// and what a restore leaves can then be told apart by their fill byte.
QByteArray Records(int count, char fill)
{
    return QByteArray(count * TDataPerso::Size, fill);
}

// A restore that failed on a set it took, every file as it was.
bool FailedUnchanged(const TRestoreResult& r)
{
    return !r.Done && !r.InvalidSet && r.Restored;
}

// Each test gets its own TTestEnv, whose data folder SetUp fills with known files. Tests compare
// those files, or a FolderSnapshot of them, before and after a backup or restore.
class Backup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The current data: two contacts, a date index, tips and settings.
        ASSERT_TRUE(WriteFileBytes(d().PersodatDir + "Filepers.fic", Records(2, 'c')));
        ASSERT_TRUE(WriteFileBytes(d().PersodatDir + "Birthday.fic", QByteArray(52, 'b')));
        ASSERT_TRUE(WriteFileBytes(d().PersodatDir + "Astuces.fic", QByteArray(256, 'a')));
        // ShowDay=1 here and ShowDay=0 in a set made by MakeSet, so a restored settings file shows
        // which one was kept.
        ASSERT_TRUE(WriteFileBytes(d().IniFileName, "[Options]\r\nShowDay=1\r\n"));
    }

    UDeclar& d() { return env.Decl(); }
    QString Folder(const char* name) { return env.TempDir() + QString::fromUtf8(name); }

    // A set as a backup makes it, in Folder + "Kesbk_1/".
    QString MakeSet(const char* folder)
    {
        // The set differs from the current data in each file it holds: three contacts instead of
        // two, a memo file the data lacks, and other settings. It holds no date index or tips, so
        // a restore that keeps the files outside the set can be seen.
        const QString set = Folder(folder) + QStringLiteral("/Kesbk_1/");
        EXPECT_TRUE(WriteFileBytes(set + "Persodat/Filepers.fic", Records(3, 's')));
        EXPECT_TRUE(WriteFileBytes(set + "Persodat/Memo.fic", QByteArray(224, 'm')));
        EXPECT_TRUE(WriteFileBytes(set + "Kestrova.ini", "[Options]\r\nShowDay=0\r\n"));
        return set;
    }

    TTestEnv env;
};

} // namespace

// ---- Numbering, the pointer's line --------------------------------------------------

TEST_F(Backup, PointerAndFolderTakeTheirFirstFreeNumbersSeparately)
{
    const QString f = Folder("Sauvegardes/");
    ASSERT_TRUE(WriteFileBytes(f + "Kesbk_1.kbk", "\\Sauvegardes\\Kesbk_1\\\r\n"));
    ASSERT_TRUE(QDir().mkpath(f + "Kesbk_1"));
    ASSERT_TRUE(QDir().mkpath(f + "Kesbk_2"));
    // The pointer Kesbk_1.kbk and the folders Kesbk_1 and Kesbk_2 exist. The pointer therefore
    // takes number 2 and the set folder number 3.
    const TBackupNames names = NextBackupNames(f);
    EXPECT_EQ(names.PointerFile, f + "Kesbk_2.kbk");
    EXPECT_EQ(names.SetDir, f + "Kesbk_3/");
    // Without the final separator, the same names.
    EXPECT_EQ(NextBackupNames(Folder("Sauvegardes")).SetDir, f + "Kesbk_3/");
}

TEST(PointerLine, IsTheSetsPathBelowTheMountPoint)
{
    const struct
    {
        const char* SetDir;
        const char* Mount;
        const char* Line;
    } cases[] = {
        {"/media/anne/CLE/Sauvegardes/Kesbk_3/", "/media/anne/CLE", "/Sauvegardes/Kesbk_3/"},
        {"/media/anne/CLE/Kesbk_1", "/media/anne/CLE/", "/Kesbk_1/"},
        {"/home/anne/Sauvegardes/Kesbk_1/", "/", "/home/anne/Sauvegardes/Kesbk_1/"},
        {"/srv/Kesbk_2/", "/media/anne/CLE", "/srv/Kesbk_2/"},
        {"/media/anne/CLE2/Kesbk_2/", "/media/anne/CLE", "/media/anne/CLE2/Kesbk_2/"},
    };
    // The mount point is cut off the front only when the set lies below it, with or without a
    // final separator on the mount, and the line always ends with a separator. A mount of "/"
    // keeps the whole path. A set outside the mount keeps its absolute path, even in a folder
    // whose name only begins with the mount's (CLE2 against CLE).
    for (const auto& c : cases)
        EXPECT_EQ(PointerLine(QString::fromUtf8(c.SetDir), QString::fromUtf8(c.Mount)),
                  QString::fromUtf8(c.Line))
            << c.SetDir;
}

TEST(PointerFile, WindowsCharactersInWindows1252OthersInUtf8)
{
    // A line whose characters all exist in Windows-1252 is written in it, as with the é here. A
    // line with a character outside it, like the Greek letters, is written in UTF-8. Each line
    // ends with CR LF.
    EXPECT_EQ(PointerFileBytes(QStringLiteral("/Sauvegardes/Kesbk_1/")).toHex(),
              QByteArray("/Sauvegardes/Kesbk_1/\r\n").toHex());
    EXPECT_EQ(PointerFileBytes(QStringLiteral("/Données/Kesbk_1/")).toHex(),
              Hex("2f446f6e6ee96573 2f4b6573626b5f312f 0d0a").toHex());
    EXPECT_EQ(PointerFileBytes(QStringLiteral("/Ωμέγα/Kesbk_1/")).toHex(),
              Hex("2fcea9cebcceadceb3ceb1 2f4b6573626b5f312f 0d0a").toHex());

    const struct
    {
        const char* Bytes;
        const char* Line;
    } lines[] = {
        {"2f446f6e6ee96573 2f 0d0a", "/Données/"},                          // Windows-1252
        {"2f446f6e6ec3a96573 2f 0d0a", "/Données/"},                        // UTF-8
        {"5c536175765c4b6573626b5f315c 0d0a 78 0d0a", "\\Sauv\\Kesbk_1\\"}, // first line only
        {"2f61 0a", "/a"},
        {"", ""},
    };
    // Reading back accepts either encoding for the same text and keeps only the first line. It
    // drops that line's CR LF or bare LF, and it leaves backslashes as written. No bytes give an
    // empty line.
    for (const auto& c : lines)
        EXPECT_EQ(PointerFileLine(Hex(c.Bytes)), QString::fromUtf8(c.Line)) << c.Bytes;
}

TEST_F(Backup, PointerLeadsToItsSetWhereverTheMediumOrTheSetWent)
{
    const QString set = MakeSet("CLE/Sauvegardes");
    const QString pointer = Folder("CLE/Sauvegardes/Kesbk_1.kbk");
    const QString mount = MountPointOf(pointer);
    // This is the set's path below the mount point of the pointer's file, or the whole path when
    // that mount is the root. windows is the same path with backslashes, as a pointer written on
    // Windows holds it.
    QString belowMount = set.mid(mount == QLatin1String("/") ? 0 : mount.size());
    QString windows = belowMount;
    windows.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const QString moved = Folder("Ailleurs/");
    // A set folder sits beside a pointer whose line names a folder that does not exist. The set is
    // then found by the line's last folder name, looked up beside the pointer.
    ASSERT_TRUE(QDir().mkpath(moved + "Kesbk_4/Persodat"));

    const struct
    {
        const char* Case;
        QString Pointer;
        QString Line;
        QString Set;
    } cases[] = {
        {"absolute", pointer, set, set},
        {"below the mount point, written on Windows", pointer, windows, set},
        {"below the mount point, without the final separator", pointer, belowMount.chopped(1), set},
        {"the set moved beside its pointer", moved + "Kesbk_2.kbk", QStringLiteral("\\Disparu\\Kesbk_4\\"),
         moved + "Kesbk_4/"},
        {"empty line", pointer, QString(), QString()},
        {"nowhere", pointer, QStringLiteral("/Disparu/Kesbk_9/"), QString()},
    };
    // An empty line gives an empty path. So does a line whose set is neither at its path nor
    // beside the pointer.
    for (const auto& c : cases)
        EXPECT_EQ(FindBackupSet(c.Pointer, c.Line), c.Set) << c.Case;
}

// ---- Backup -----------------------------------------------------------------------

TEST_F(Backup, SetHoldsTheDataFolderAndTheSettingsAndThePointerComesLast)
{
    const QString folder = Folder("Sauvegardes/");
    ASSERT_TRUE(QDir().mkpath(folder));
    QStringList order;
    // The copy hook, in place for this test only, wraps the real copy and notes before each copy
    // whether the pointer already exists. None may, so that a pointer never leads to a set that is
    // still being copied.
    const platform::TScopedHook<platform::TCopyResult(const QString&, const QString&, quint16,
                                                      const platform::TAskReplace&)>
        copies(platform::FileCopier(), [&order, folder](const QString& from, const QString& to, quint16 flags,
                                                        const platform::TAskReplace& ask) {
            order << (QFileInfo::exists(folder + "Kesbk_1.kbk") ? QStringLiteral("copy after the pointer")
                                                                : QStringLiteral("copy"));
            return platform::SystemCopyFiles(from, to, flags, ask);
        });
    const TBackupResult r = MakeBackup(d(), folder);
    ASSERT_TRUE(r.Ok()) << r.File.toStdString();
    EXPECT_FALSE(order.isEmpty());
    EXPECT_FALSE(order.contains(QStringLiteral("copy after the pointer")));

    const QString set = folder + "Kesbk_1/";
    EXPECT_EQ(r.Names.SetDir, set);
    // The set's Persodat matches the data folder file for file and byte for byte.
    EXPECT_EQ(FolderSnapshot(set + "Persodat"), FolderSnapshot(d().PersodatDir));
    EXPECT_EQ(ReadFileBytes(set + "Kestrova.ini"), ReadFileBytes(d().IniFileName));
    // Readable by the user only.
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // Both the set folder and its data folder grant nothing to group or others, yet stay readable
    // by their owner.
    for (const QString& folder : QStringList({set, set + "Persodat"})) {
        EXPECT_EQ(QFileInfo(folder).permissions() & others, QFileDevice::Permissions())
            << folder.toStdString();
        EXPECT_TRUE(QFileInfo(folder).permissions().testFlag(QFileDevice::ReadOwner));
    }
    // The pointer holds the set's line below the mount point of the pointer's own file, encoded as
    // PointerFileBytes encodes it.
    EXPECT_EQ(ReadFileBytes(folder + "Kesbk_1.kbk"),
              PointerFileBytes(PointerLine(set, MountPointOf(folder + "Kesbk_1.kbk"))));
    EXPECT_EQ(QFileInfo(folder + "Kesbk_1.kbk").permissions() & others, QFileDevice::Permissions());
}

TEST_F(Backup, AFailedWriteOrFlushAtAnyStepLeavesNothingBehind)
{
    const QString folder = Folder("Sauvegardes/");
    ASSERT_TRUE(QDir().mkpath(folder));
    // A snapshot of the whole data root shows that no failing backup touches the data it copies.
    const auto data = FolderSnapshot(d().DataRoot);
    int flushes = 0;
    {
        const TFlushFailure counted;
        // This counted backup succeeds, and the flushes it made are counted. The loop below can
        // then make each one fail in turn.
        ASSERT_TRUE(MakeBackup(d(), folder).Ok());
        flushes = counted.Calls();
    }
    EXPECT_EQ(flushes, 5); // three data files and the settings copied, then the pointer
    // The successful run's set and pointer are removed, so each failing run starts again at number
    // 1 in an empty folder.
    ASSERT_TRUE(QDir(folder).removeRecursively() && QDir().mkpath(folder));
    const auto check = [&](const TBackupResult& r) {
        EXPECT_FALSE(r.Ok());
        EXPECT_FALSE(r.File.isEmpty());
        EXPECT_TRUE(QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            << QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(' ').toStdString();
        EXPECT_EQ(FolderSnapshot(d().DataRoot), data);
    };
    // Steps 0 to 4 each fail one flush: the four copies, then the pointer. After each, the folder
    // must be empty and the data as before.
    for (int step = 0; step < flushes; ++step) {
        SCOPED_TRACE("flush " + std::to_string(step));
        const TFlushFailure failure(step);
        check(MakeBackup(d(), folder));
    }
    {
        SCOPED_TRACE("the disk full when the pointer is written");
        std::optional<TFileSizeLimit> full;
        const platform::TScopedHook<platform::TCopyResult(const QString&, const QString&, quint16,
                                                          const platform::TAskReplace&)>
            copies(platform::FileCopier(), [&full](const QString& from, const QString& to, quint16 flags,
                                                   const platform::TAskReplace& ask) {
                const platform::TCopyResult r = platform::SystemCopyFiles(from, to, flags, ask);
                // Every copy happens. Once the settings file, copied last, is in the set, a
                // TFileSizeLimit of 4 is put in place for the pointer written next, so the pointer
                // cannot be written whole.
                if (to.endsWith(QLatin1String("Kestrova.ini"))) full.emplace(4);
                return r;
            });
        const TBackupResult r = MakeBackup(d(), folder);
        full.reset();
        check(r);
        // The failure names the pointer file, and its partial write is gone along with the set.
        EXPECT_EQ(r.File, folder + "Kesbk_1.kbk");
    }
}

TEST_F(Backup, FailedCopyLeavesNeitherPointerNorSet)
{
    const QString folder = Folder("Sauvegardes/");
    ASSERT_TRUE(QDir().mkpath(folder));
    const platform::TScopedHook<platform::TCopyResult(const QString&, const QString&, quint16,
                                                      const platform::TAskReplace&)>
        copies(platform::FileCopier(),
               [](const QString& from, const QString& to, quint16 flags, const platform::TAskReplace& ask) {
                   // Only the settings copy fails, after the data files are copied, and it reports
                   // its source path. The failure names that path, and the data files already
                   // copied go with the set folder.
                   if (from.endsWith(QLatin1String("Kestrova.ini")))
                       return platform::TCopyResult{false, false, from};
                   return platform::SystemCopyFiles(from, to, flags, ask);
               });
    const TBackupResult r = MakeBackup(d(), folder);
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.File, d().IniFileName);
    EXPECT_TRUE(QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

TEST_F(Backup, FolderThatCannotBeCreatedIsAFailure)
{
    // MakeBackup does not create the destination folder. The failure names the set folder it could
    // not make, and no part of the path is left.
    const TBackupResult r = MakeBackup(d(), Folder("Absent/"));
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.File, Folder("Absent/Kesbk_1/"));
    EXPECT_FALSE(QFileInfo::exists(Folder("Absent")));
}

// ---- Restore -------------------------------------------------------------------------

TEST_F(Backup, RestoreReplacesTheSetsFilesAndKeepsTheOthers)
{
    // A set from another machine's case spelling replaces the file in place.
    const QString set = MakeSet("Cle");
    // The set's contact file now differs from the data's name only by case. The restore puts its
    // bytes under the data's spelling, Filepers.fic, and leaves no FilePers.fic.
    ASSERT_TRUE(QFile::rename(set + "Persodat/Filepers.fic", set + "Persodat/FilePers.fic"));
    const auto readableByAll =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    for (const char* file : {"Persodat/FilePers.fic", "Persodat/Memo.fic", "Kestrova.ini"})
        ASSERT_TRUE(QFile::setPermissions(set + file, readableByAll));
    bool closed = false;
    // closed records that the restore called the function passed as its third argument.
    const TRestoreResult r = RestoreBackupSet(d(), set, [&closed] { closed = true; });
    ASSERT_TRUE(r.Ok()) << r.File.toStdString();
    EXPECT_TRUE(closed);
    EXPECT_EQ(ReadFileBytes(d().PersodatDir + "Filepers.fic"), Records(3, 's'));
    EXPECT_FALSE(QFileInfo::exists(d().PersodatDir + "FilePers.fic"));
    EXPECT_EQ(ReadFileBytes(d().PersodatDir + "Memo.fic"), QByteArray(224, 'm'));
    // The date index is not in the set and stays as it was.
    EXPECT_EQ(ReadFileBytes(d().PersodatDir + "Birthday.fic"), QByteArray(52, 'b'));
    EXPECT_EQ(ReadFileBytes(d().IniFileName), "[Options]\r\nShowDay=0\r\n");
    // The files of a set readable by all (as a removable medium shows them)
    // come back as the user's only.
    for (const QString& file :
         QStringList{d().PersodatDir + "Filepers.fic", d().PersodatDir + "Memo.fic", d().IniFileName})
        EXPECT_EQ(QFileInfo(file).permissions() & QFileDevice::Permissions(QFlag(0x0077)),
                  QFileDevice::Permissions())
            << file.toStdString();
    // Nothing of the staging stays beside the data.
    EXPECT_EQ(QDir(d().DataRoot).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({"Kestrova.ini", "Persodat"}));
}

// The set holds a password file both in its data folder and in Prgdat. The restored security file
// is the Prgdat one, filled with '2'.
TEST_F(Backup, PasswordFileOfAnOlderSetComesBackWithTheData)
{
    const QString set = MakeSet("Cle");
    ASSERT_TRUE(WriteFileBytes(set + "Persodat/Kestrova.cfg", QByteArray(20, '1')));
    ASSERT_TRUE(WriteFileBytes(set + "Prgdat/Kestrova.cfg", QByteArray(20, '2')));
    ASSERT_TRUE(RestoreBackupSet(d(), set).Ok());
    EXPECT_EQ(ReadFileBytes(d().SecurityFileName), QByteArray(20, '2'));
}

TEST_F(Backup, InvalidSetChangesNothing)
{
    const struct
    {
        const char* Case;
        std::function<void(const QString& set)> Spoil;
    } cases[] = {
        {"no contact file", [](const QString& set) { QFile::remove(set + "Persodat/Filepers.fic"); }},
        {"no data folder", [](const QString& set) { QDir(set + "Persodat").removeRecursively(); }},
        {"no settings file", [](const QString& set) { QFile::remove(set + "Kestrova.ini"); }},
        {"a subfolder", [](const QString& set) { QDir().mkpath(set + "Persodat/Sous"); }},
        {"a link",
         [](const QString& set) { QFile::link(QStringLiteral("/etc/passwd"), set + "Persodat/Lien.fic"); }},
        {"a data folder that is a link",
         [](const QString& set) {
             QDir(set + "Persodat").removeRecursively();
             // A link now stands in place of the data folder, pointing to a path that is not
             // created here.
             QFile::link(QFileInfo(set).absolutePath() + QStringLiteral("/../Autre"), set + "Persodat");
         }},
    };
    // Each spoiled set must be refused before anything happens: not Done, InvalidSet, the close
    // function never called, and the data root as before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const QString set = MakeSet("Cle");
        c.Spoil(set);
        const auto before = FolderSnapshot(d().DataRoot);
        bool closed = false;
        const TRestoreResult r = RestoreBackupSet(d(), set, [&closed] { closed = true; });
        EXPECT_FALSE(r.Done);
        EXPECT_TRUE(r.InvalidSet);
        EXPECT_FALSE(closed);
        EXPECT_EQ(FolderSnapshot(d().DataRoot), before);
        // The spoiled set is removed so the next case's MakeSet writes a whole set again, free of
        // the previous spoiling.
        QDir(Folder("Cle")).removeRecursively();
    }
}

TEST_F(Backup, FailureWhileCopyingOrReplacingChangesNothing)
{
    const QString set = MakeSet("Cle");
    const auto before = FolderSnapshot(d().DataRoot);
    {
        const platform::TScopedHook<platform::TCopyResult(const QString&, const QString&, quint16,
                                                          const platform::TAskReplace&)>
            copies(platform::FileCopier(), [](const QString& from, const QString& to, quint16 flags,
                                              const platform::TAskReplace& ask) {
                // The memo copy fails and reports its target. The restore must name a file ending
                // in Memo.fic and leave the data as it was.
                if (from.endsWith(QLatin1String("Memo.fic"))) return platform::TCopyResult{false, false, to};
                return platform::SystemCopyFiles(from, to, flags, ask);
            });
        const TRestoreResult r = RestoreBackupSet(d(), set);
        EXPECT_TRUE(FailedUnchanged(r));
        EXPECT_TRUE(r.File.endsWith(QLatin1String("Memo.fic")));
        EXPECT_EQ(FolderSnapshot(d().DataRoot), before);
    }
    {
        // The settings file, replaced last, cannot take its place (its old
        // one is put back there afterwards).
        int toIni = 0;
        const platform::TScopedHook<bool(const QString&, const QString&, bool)> renames(
            platform::FileRenamer(), [this, &toIni](const QString& from, const QString& to, bool replace) {
                // Only the first rename onto the settings file fails. toIni lets the second one,
                // which puts the old settings back, go through.
                if (to == d().IniFileName && toIni++ == 0) return false;
                return platform::RenameFile(from, to, replace);
            });
        const TRestoreResult r = RestoreBackupSet(d(), set);
        EXPECT_TRUE(FailedUnchanged(r));
        EXPECT_EQ(r.File, d().IniFileName);
        EXPECT_EQ(FolderSnapshot(d().DataRoot), before);
    }
}

TEST_F(Backup, FailedFlushOrRenameAtAnyStepChangesNothing)
{
    const QString set = MakeSet("Cle");
    const auto before = FolderSnapshot(d().DataRoot);
    int flushes = 0, renames = 0;
    {
        // Counted on a copy of the data, put back afterwards.
        const TFlushFailure countedFlushes;
        const TRenameFailure countedRenames;
        // The counting run succeeds and so changes the data. putBack rewrites the data root from
        // the snapshot, whose keys are paths below the data root.
        ASSERT_TRUE(RestoreBackupSet(d(), set).Ok());
        flushes = countedFlushes.Calls();
        renames = countedRenames.Calls();
    }
    EXPECT_EQ(flushes, 3); // the set's two data files and its settings, staged
    // The journal to its name first, then each of the three staged in place
    // of its copy's work file, then the three put in place (the files they
    // replace are kept as links).
    const int staging = 1 + 3;
    EXPECT_EQ(renames, staging + 3);
    const auto putBack = [&] {
        ASSERT_TRUE(QDir(d().DataRoot).removeRecursively());
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            ASSERT_TRUE(WriteFileBytes(d().DataRoot + it.key(), it.value()));
    };
    // putBack runs only once. Inside the loop each failing restore must itself leave the data as
    // it was, so nothing is rewritten between steps.
    putBack();
    // With 3 flushes and 7 renames, steps 0 to 2 fail one flush and steps 3 to 9 fail one rename.
    // A -1 leaves the other kind of failure alone.
    for (int step = 0; step < flushes + renames; ++step) {
        SCOPED_TRACE(step < flushes ? "flush " + std::to_string(step)
                                    : "rename " + std::to_string(step - flushes));
        const TFlushFailure flushFailure(step < flushes ? step : -1);
        const TRenameFailure renameFailure(step < flushes ? -1 : step - flushes);
        bool closed = false;
        const TRestoreResult r = RestoreBackupSet(d(), set, [&closed] { closed = true; });
        EXPECT_TRUE(FailedUnchanged(r));
        EXPECT_FALSE(r.File.isEmpty());
        // For example, step 6 (rename 3) fails the last staging rename before any file is closed.
        // Step 7 (rename 4) fails the first file put in place, after the close.
        EXPECT_EQ(closed, step >= flushes + staging); // the files are closed only once the set is staged
        EXPECT_EQ(FolderSnapshot(d().DataRoot), before);
        EXPECT_EQ(QDir(d().DataRoot).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList({"Kestrova.ini", "Persodat"}));
    }
}

TEST_F(Backup, ContactFileWhoseLastRecordIsPartialIsRestored)
{
    // A set made from a contact file whose last append failed half-way.
    const QString set = MakeSet("Cle");
    // The file holds three whole records and 100 bytes of a fourth. The restore must take the file
    // as it is rather than refuse the set.
    const QByteArray contacts = Records(3, 's') + QByteArray(100, 't');
    ASSERT_TRUE(WriteFileBytes(set + "Persodat/Filepers.fic", contacts));
    const TRestoreResult r = RestoreBackupSet(d(), set);
    ASSERT_TRUE(r.Ok()) << r.File.toStdString();
    EXPECT_EQ(ReadFileBytes(d().PersodatDir + "Filepers.fic"), contacts);
}

TEST_F(Backup, MissingTipsFileIsMadeFromTheShippedOne)
{
    ASSERT_TRUE(QFile::remove(d().AstucesFileName));
    // With the tips file missing, it is copied from Astuces.sav in PrgdatDir.
    ASSERT_TRUE(RestoreMissingTipsFile(d()));
    EXPECT_EQ(ReadFileBytes(d().AstucesFileName), ReadFileBytes(d().PrgdatDir + "Astuces.sav"));
    // One that exists is left as it is.
    ASSERT_TRUE(WriteFileBytes(d().AstucesFileName, "mine"));
    ASSERT_TRUE(RestoreMissingTipsFile(d()));
    EXPECT_EQ(ReadFileBytes(d().AstucesFileName), "mine");
}

TEST_F(Backup, NeitherABackupNorARestoreCarriesWhatACommandCutShortLeft)
{
    // A command's journal and work files, and a whole-file save's, in the data folder.
    for (const char* leftover :
         {"Kestrova-0a1b2c3d.jnl", "Fileper.tmp", "Kestrova-0a1b2c3d-1.tmp", "Filepers.fic.0badf00d.tmp"})
        ASSERT_TRUE(WriteFileBytes(d().PersodatDir + QLatin1String(leftover), "leftover"));
    const QString folder = Folder("Sauvegardes/");
    ASSERT_TRUE(QDir().mkpath(folder));
    const TBackupResult made = MakeBackup(d(), folder);
    ASSERT_TRUE(made.Ok()) << made.File.toStdString();
    const QStringList copied = QDir(made.Names.SetDir + QStringLiteral("Persodat")).entryList(QDir::Files);
    for (const QString& name : copied)
        EXPECT_FALSE(platform::IsWorkFileName(name)) << name.toStdString();
    EXPECT_TRUE(copied.contains(QStringLiteral("Filepers.fic")));
    // The pointer is whole, and nothing is left beside it.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("Kesbk_1.kbk")});
    // The pointer ends with its CR LF and is the only file in the folder.
    EXPECT_TRUE(ReadFileBytes(made.Names.PointerFile).endsWith("\r\n"));

    // A set made by an earlier version after a command cut short.
    const QString set = MakeSet("Cle");
    ASSERT_TRUE(WriteFileBytes(set + "Persodat/Fileper.tmp", "half a purge"));
    // The data's own leftovers are removed first, so a Fileper.tmp after the restore could only
    // have come from the set.
    for (const QString& name : QDir(d().PersodatDir).entryList(QDir::Files)) {
        if (platform::IsWorkFileName(name)) {
            ASSERT_TRUE(QFile::remove(d().PersodatDir + name));
        }
    }
    ASSERT_TRUE(RestoreBackupSet(d(), set).Ok());
    // The restore leaves the set's work file out and still brings its contacts.
    EXPECT_FALSE(QFileInfo::exists(d().PersodatDir + QStringLiteral("Fileper.tmp")));
    EXPECT_EQ(ReadFileBytes(d().PersodatDir + QStringLiteral("Filepers.fic")), Records(3, 's'));
}
