/*
 * Tests RebuildDateIndex, which reads the contact file (680-byte TDataPerso records) from
 * env.Decl() and rewrites the date index (52-byte TDataBirthDay entries): one entry per non-zero
 * date of each live contact, in contact order with the anniversary, name day and other date in
 * turn. Each contact's NumRecAniv, NumRecFete and NumRecAutre are set to its entries' positions,
 * or -1 where a date is 0. Every other contact byte is kept, and removed contacts are skipped.
 * Failures at any write, flush or rename leave both files as they were. ReportReindex turns the
 * result into one message box, which TMessageRecorder captures.
 */
#include "shared/UIndex.h"
#include "FileSizeLimit.h"
#include "FolderSnapshot.h"
#include "MessageRecorder.h"
#include "StepFailure.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <set>
#include <string>

#include <QFile>
#include <QGuiApplication>
#include <QtEndian>

namespace {

// Builds a contact whose alarm leads are 1, 2 and 3 and whose index fields hold 7, 8 and 9, values
// no rebuild of these small files would produce. Checks can therefore tell whether the rebuild
// rewrote a field.
TDataPerso Contact(qint32 numFiche, NumDate aniv, NumDate fete, NumDate autre, const char* description = "")
{
    TDataPerso p;
    p.NumFiche = numFiche;
    p.Nom = QStringLiteral("Nom%1").arg(numFiche);
    p.DateAniv = aniv;
    p.DateFete = fete;
    p.DateAutre = autre;
    p.AlarmeAniv = 1;
    p.AlarmeFete = 2;
    p.AlarmeAutre = 3;
    p.Description = QString::fromUtf8(description);
    p.NumRecAniv = 7; // stale indexes, as after a purge
    p.NumRecFete = 8;
    p.NumRecAutre = 9;
    return p;
}

// The fixture's env supplies the file names and open handles through Decl(). boxes records every
// message box shown during a test.
class Reindex : public ::testing::Test
{
protected:
    void WriteContacts(const std::vector<TDataPerso>& contacts)
    {
        QByteArray bytes;
        for (const TDataPerso& p : contacts)
            bytes += p.encode();
        ASSERT_TRUE(WriteFileBytes(env.Decl().PersoFileName, bytes));
    }
    // Both handles must be open before RebuildDateIndex in most tests;
    // OpensTheFilesWhenTheyAreClosed covers the other path.
    void OpenFiles()
    {
        ASSERT_TRUE(env.Decl().PersoFile.OpenOrCreate(env.Decl().PersoFileName));
        ASSERT_TRUE(env.Decl().BirthDayFile.OpenOrCreate(env.Decl().BirthDayFileName));
    }
    TDataPerso ContactAt(int i)
    {
        // Decodes straight from the bytes on disk, so it shows what the rebuild wrote, not what a
        // handle might cache.
        return TDataPerso::decode(ReadFileBytes(env.Decl().PersoFileName).constData() + i * 680);
    }

    TTestEnv env;
    TMessageRecorder boxes;
};

TEST_F(Reindex, OneArmedEntryPerDateOfEachLiveContact)
{
    // Live contacts with 1, 0 and 3 dates, then a removed one.
    WriteContacts({Contact(1, 307, 0, 0), Contact(2, 0, 0, 0), Contact(3, 1, 366, 200, "Mariage"),
                   Contact(FicheEnlevee, 50, 60, 70)});
    // The removed contact's full image, kept to show that the rebuild never rewrites it.
    const QByteArray removedBefore = ReadFileBytes(env.Decl().PersoFileName).mid(3 * 680, 680);
    // Old entries with dismissed alarms, more of them than the rebuild will write.
    QByteArray old;
    // Six old entries against four new ones: the rebuilt index must be exactly four entries long,
    // with no leftovers at the end.
    for (int i = 0; i < 6; ++i)
        old += QByteArray(52, '\x5A');
    ASSERT_TRUE(WriteFileBytes(env.Decl().BirthDayFileName, old));
    OpenFiles();

    // ReportReindex returns true on success and shows the success box checked at the end.
    EXPECT_TRUE(ReportReindex(RebuildDateIndex(env.Decl())));

    // The entries, byte for byte.
    const QByteArray expected = Hex(
        // 0: contact 1, 1 January (307), lead 1, "#Anniversaire", shown
        "01000000 3301 01 0d "
        "23416e6e697665727361697265000000000000000000000000000000000000000000000000000000 01 000000"
        // 1: contact 3, 1 March, lead 1, "#Anniversaire"
        "03000000 0100 01 0d "
        "23416e6e697665727361697265000000000000000000000000000000000000000000000000000000 01 000000"
        // 2: contact 3, 29 February, lead 2, "#Fête" in Windows-1252
        "03000000 6e01 02 05 "
        "2346ea74650000000000000000000000000000000000000000000000000000000000000000000000 01 000000"
        // 3: contact 3, day 200, lead 3, its own label
        "03000000 c800 03 07 "
        "4d617269616765000000000000000000000000000000000000000000000000000000000000000000 01 000000");
    // Each entry's lead comes from the matching AlarmeAniv, AlarmeFete or AlarmeAutre. Only the
    // "other" date carries the contact's Description.
    EXPECT_EQ(ReadFileBytes(env.Decl().BirthDayFileName).toHex().toStdString(),
              expected.toHex().toStdString());

    const TDataPerso c1 = ContactAt(0), c2 = ContactAt(1), c3 = ContactAt(2);
    // Contact 1 has one date, so its entry is 0 and its other fields become -1. Contact 3's three
    // dates take entries 1, 2 and 3.
    EXPECT_EQ((std::array{c1.NumRecAniv, c1.NumRecFete, c1.NumRecAutre}), (std::array{0, -1, -1}));
    EXPECT_EQ((std::array{c2.NumRecAniv, c2.NumRecFete, c2.NumRecAutre}), (std::array{-1, -1, -1}));
    EXPECT_EQ((std::array{c3.NumRecAniv, c3.NumRecFete, c3.NumRecAutre}), (std::array{1, 2, 3}));
    EXPECT_EQ(c3.Nom, u"Nom3"); // the rest of the record is kept
    // The removed contact keeps its stale indexes and every other byte.
    EXPECT_EQ(ReadFileBytes(env.Decl().PersoFileName).mid(3 * 680, 680), removedBefore);

    // Exactly one box, so success is announced once and nothing else is shown.
    ASSERT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(boxes.Boxes[0].Routine, u"ShowInformation");
    EXPECT_EQ(boxes.Boxes[0].Text, u"Les fichiers ont été réindexés avec succès");
}

// A contact whose three index fields already match the new entries keeps its record byte for byte.
TEST_F(Reindex, ContactsWhoseIndexesHoldAreLeftAsTheyAre)
{
    TDataPerso settled = Contact(2, 0, 40, 0);
    settled.NumRecAniv = -1;
    // Contact 1's anniversary takes entry 0, so this contact's name day is entry 1, which is the
    // value already stored.
    settled.NumRecFete = 1;
    settled.NumRecAutre = -1;
    WriteContacts({Contact(1, 10, 0, 0), settled, Contact(3, 0, 0, 30, "Bal")});
    const QByteArray settledBytes = settled.encode();
    OpenFiles();

    const TReindexResult r = RebuildDateIndex(env.Decl());
    ASSERT_TRUE(r.Ok());
    // Entries counts the index entries written: one each for contacts 1, 2 and 3.
    EXPECT_EQ(r.Entries, 3);
    EXPECT_EQ(ContactAt(0).NumRecAniv, 0);
    EXPECT_EQ(ReadFileBytes(env.Decl().PersoFileName).mid(680, 680), settledBytes);
    const TDataPerso third = ContactAt(2);
    // Contact 3's "other" date becomes entry 2, after contact 1's entry 0 and the settled
    // contact's entry 1.
    EXPECT_EQ((std::array{third.NumRecAniv, third.NumRecFete, third.NumRecAutre}), (std::array{-1, -1, 2}));
    const QByteArray index = ReadFileBytes(env.Decl().BirthDayFileName);
    ASSERT_EQ(index.size(), 3 * 52);
    EXPECT_EQ(TDataBirthDay::decode(index.constData() + 52).NumFiche, 2);
    EXPECT_EQ(TDataBirthDay::decode(index.constData() + 104).Description, u"Bal");
}

TEST_F(Reindex, ContactsBetweenMovedOnesKeepEveryByte)
{
    // A removed contact between two that move, in an image that no encoder
    // would write: bytes behind the name's length, a Boolean of 5, a pad set.
    QByteArray removed = Contact(FicheEnlevee, 50, 60, 70).encode();
    // The image is edited after encoding, so the rebuild must copy a removed contact's raw bytes
    // rather than decode and re-encode them.
    removed[4] = '\x05';
    removed.replace(5, 7, Hex("03 414243 58595a"));
    removed[595] = '\x77';
    ASSERT_TRUE(WriteFileBytes(env.Decl().PersoFileName,
                               Contact(1, 10, 0, 0).encode() + removed + Contact(3, 0, 20, 0).encode()));
    OpenFiles();

    ASSERT_TRUE(RebuildDateIndex(env.Decl()).Ok());
    EXPECT_EQ(ReadFileBytes(env.Decl().PersoFileName).mid(680, 680).toHex().toStdString(),
              removed.toHex().toStdString());
    EXPECT_EQ(ContactAt(0).NumRecAniv, 0);
    // Contact 3's name day becomes entry 1, because the removed contact between the two gets no
    // entry.
    EXPECT_EQ(ContactAt(2).NumRecFete, 1);
}

TEST_F(Reindex, ContactsOfEveryBlockGetTheirIndexesAndNothingElseMoves)
{
    // One birthday per contact, so that contact i's entry is entry i. The
    // indexes already hold but for four contacts: one in the first block,
    // two on either side of its end, one in the second block. A marked pad
    // shows a contact that an encoder would have written.
    const qint64 block = TTypedFile::RecordsPerBlock;
    // block + 4 records put stale contacts 3 and block - 1 in the first block and block and block
    // + 2 in the second, so the update must work across the block boundary.
    const qint64 count = block + 4;
    const std::set<qint64> stale = {3, block - 1, block, block + 2};
    QByteArray before;
    for (qint64 i = 0; i < count; ++i) {
        TDataPerso p = Contact(qint32(i + 1), NumDate(i % 366 + 1), 0, 0);
        // Every other contact already holds its own index i, which is right since contact i's only
        // date gives entry i.
        p.NumRecAniv = stale.count(i) ? 77 : qint32(i);
        p.NumRecFete = -1;
        p.NumRecAutre = -1;
        QByteArray image = p.encode();
        // A byte no encoder would set, so any record that was decoded and re-encoded would show up
        // as a difference.
        image[595] = '\x77';
        before += image;
    }
    ASSERT_TRUE(WriteFileBytes(env.Decl().PersoFileName, before));
    OpenFiles();

    const TReindexResult r = RebuildDateIndex(env.Decl());
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.Entries, count);
    QByteArray expected = before;
    for (const qint64 i : stale) {
        char number[4];
        qToLittleEndian(qint32(i), number);
        // Only the four bytes of NumRecAniv, at offset 668 of each stale record, may change,
        // written little-endian.
        expected.replace(i * 680 + 668, 4, QByteArray(number, 4)); // NumRecAniv
    }
    const QByteArray after = ReadFileBytes(env.Decl().PersoFileName);
    ASSERT_EQ(after.size(), expected.size());
    // Compared record by record so that a failure names the index of the first record that
    // differs.
    for (qint64 i = 0; i < count; ++i)
        ASSERT_EQ(after.mid(i * 680, 680).toHex().toStdString(),
                  expected.mid(i * 680, 680).toHex().toStdString())
            << i;
    const QByteArray index = ReadFileBytes(env.Decl().BirthDayFileName);
    ASSERT_EQ(index.size(), count * 52);
    for (const qint64 i : stale)
        EXPECT_EQ(TDataBirthDay::decode(index.constData() + i * 52).NumFiche, i + 1);
}

// The rebuilt index replaces the old file by a rename rather than writing into it, so a handle
// opened earlier still reads all five old entries.
TEST_F(Reindex, AViewerThatHoldsTheOldIndexReadsItWholeAndTheNewOneWhenItOpensItAgain)
{
    WriteContacts({Contact(1, 10, 20, 0)});
    const QByteArray old(5 * 52, '\0');
    ASSERT_TRUE(WriteFileBytes(env.Decl().BirthDayFileName, old));
    OpenFiles();
    QFile viewer(env.Decl().BirthDayFileName);
    ASSERT_TRUE(viewer.open(QIODevice::ReadOnly | QIODevice::Unbuffered));

    EXPECT_TRUE(ReportReindex(RebuildDateIndex(env.Decl())));
    EXPECT_EQ(viewer.readAll(), old);
    viewer.close();
    ASSERT_TRUE(viewer.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    const QByteArray seen = viewer.readAll();
    ASSERT_EQ(seen.size(), 2 * 52);
    // Contact 1's dates 10 and 20 give two entries, and entry 1 is the name day.
    EXPECT_EQ(TDataBirthDay::decode(seen.constData() + 52).NumDate, 20);
}

TEST_F(Reindex, AFailedWriteFlushOrRenameAtAnyStepLeavesBothFilesAsTheyWere)
{
    // Contacts whose indexes move (both files are replaced) or hold (the index only).
    TDataPerso settled = Contact(1, 10, 0, 0);
    settled.NumRecAniv = 0;
    settled.NumRecFete = -1;
    settled.NumRecAutre = -1;
    // Flushes and Renames are how many of each call a successful rebuild makes in that case. Both
    // files are replaced when indexes move, and only the index when they hold.
    const struct
    {
        const char* Case;
        std::vector<TDataPerso> Contacts;
        int Flushes;
        int Renames;
    } books[] = {
        // The journal takes its name, then each new file its target's.
        {"indexes that move", {Contact(1, 10, 20, 0), Contact(2, 0, 0, 30, "Bal")}, 2, 3},
        {"indexes that hold", {settled}, 1, 2},
    };
    // The fixture's env is shared by both cases, so each case rewrites both files and closes the
    // handles at the end.
    for (const auto& book : books) {
        SCOPED_TRACE(book.Case);
        WriteContacts(book.Contacts);
        ASSERT_TRUE(WriteFileBytes(env.Decl().BirthDayFileName, QByteArray(4 * 52, '\x5A')));
        OpenFiles();
        const auto before = FolderSnapshot(env.Decl().PersodatDir);
        // Steps 0..Flushes-1 fail that flush, the next Renames steps fail each rename in turn, and
        // the last step runs under a 30-byte size limit.
        for (int step = 0; step < book.Flushes + book.Renames + 1; ++step) {
            const bool flush = step < book.Flushes;
            const bool full = step == book.Flushes + book.Renames;
            SCOPED_TRACE(full    ? std::string("full disk")
                         : flush ? "flush " + std::to_string(step)
                                 : "rename " + std::to_string(step - book.Flushes));
            TReindexResult r;
            {
                const TFlushFailure flushes(flush ? step : -1);
                // -1 disables the hook, as passed to TFlushFailure above. The rename hook's count
                // is zero-based among renames, hence step - Flushes.
                const TRenameFailure renames(flush || full ? -1 : step - book.Flushes);
                std::optional<TFileSizeLimit> limit;
                if (full) limit.emplace(30);
                r = RebuildDateIndex(env.Decl());
                if (!full) {
                    // The journal's rename is the first: when it fails, nothing is staged.
                    const int failed = step - book.Flushes;
                    // For example, in "indexes that move" failing rename 2 expects both flushes to
                    // have run and 4 rename calls. Failing flush 1 expects 2 flush calls and 1
                    // rename.
                    EXPECT_EQ(flushes.Calls(), flush ? step + 1 : failed == 0 ? 0 : book.Flushes);
                    // The renames before the one that failed, undone.
                    EXPECT_EQ(renames.Calls(), flush ? 1 : failed == 0 ? 1 : 2 * failed);
                }
            }
            EXPECT_FALSE(r.Ok());
            EXPECT_FALSE(r.File.isEmpty());
            // The whole folder is compared, so a work file or journal left behind fails the step
            // as surely as a changed target.
            EXPECT_EQ(FolderSnapshot(env.Decl().PersodatDir), before);
            // A failed rebuild keeps both handles open, so the next attempt works on them
            // directly.
            EXPECT_TRUE(env.Decl().PersoFile.IsOpen());
            EXPECT_TRUE(env.Decl().BirthDayFile.IsOpen());
        }
        // Once the disk takes it, the rebuild works on the files as they are.
        const TReindexResult r = RebuildDateIndex(env.Decl());
        ASSERT_TRUE(r.Ok());
        // Entries * 52 bytes: the index holds exactly the entries counted, with none of the four
        // '\x5A' entries left over.
        EXPECT_EQ(ReadFileBytes(env.Decl().BirthDayFileName).size(), r.Entries * 52);
        env.Decl().PersoFile.Close();
        env.Decl().BirthDayFile.Close();
    }
}

// With no contacts the index is emptied rather than kept, and ReportReindex returns false with a
// warning instead of the success box.
TEST_F(Reindex, AnEmptyContactFileEmptiesTheIndexAndSaysSo)
{
    WriteContacts({});
    ASSERT_TRUE(WriteFileBytes(env.Decl().BirthDayFileName, QByteArray(3 * 52, '\x01')));
    OpenFiles();

    EXPECT_FALSE(ReportReindex(RebuildDateIndex(env.Decl())));
    EXPECT_EQ(ReadFileBytes(env.Decl().BirthDayFileName).size(), 0); // no phantom alarms
    ASSERT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(boxes.Boxes[0].Routine, u"ShowWarning");
    EXPECT_EQ(boxes.Boxes[0].Text, u"La base de donnée est vide !");
}

// RebuildDateIndex opens the files itself when its handles are closed, and shows no box. Only
// ReportReindex does.
TEST_F(Reindex, OpensTheFilesWhenTheyAreClosed)
{
    WriteContacts({Contact(1, 0, 0, 33, "Rencontre")});
    const TReindexResult r = RebuildDateIndex(env.Decl());
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(r.Entries, 1);
    EXPECT_TRUE(env.Decl().PersoFile.IsOpen());
    EXPECT_TRUE(env.Decl().BirthDayFile.IsOpen());
    EXPECT_EQ(ReadFileBytes(env.Decl().BirthDayFileName).size(), 52);
    EXPECT_TRUE(boxes.Boxes.isEmpty()); // the core rebuild shows nothing
}

TEST_F(Reindex, AFailureNamesTheFile)
{
    WriteContacts({Contact(1, 10, 0, 0)});
    // A folder that does not exist, so creating the index fails.
    env.Decl().BirthDayFileName = env.TempDir() + QStringLiteral("absent/dossier/Birthday.fic");
    ASSERT_TRUE(env.Decl().PersoFile.OpenOrCreate(env.Decl().PersoFileName));

    EXPECT_FALSE(ReportReindex(RebuildDateIndex(env.Decl())));
    ASSERT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(boxes.Boxes[0].Routine, u"ShowError");
    EXPECT_TRUE(boxes.Boxes[0].Text.contains(env.Decl().BirthDayFileName))
        << boxes.Boxes[0].Text.toStdString();
    // The contact is untouched.
    EXPECT_EQ(ContactAt(0).NumRecAniv, 7);
}

// Both files are replaced here, the index first, so refusing the rename onto each target in turn
// covers a failure before and after the index has been swapped.
TEST_F(Reindex, ARenameTheSystemRefusesIsToldWithItsWords)
{
    // Indexes that move: both files are replaced, the index first; each
    // rename in place refused in turn, as a busy file's is.
    WriteContacts({Contact(1, 10, 0, 0), Contact(2, 11, 0, 0)});
    OpenFiles();
    const auto before = FolderSnapshot(env.Decl().PersodatDir);
    const QString words = QString::fromLocal8Bit(std::strerror(EBUSY));
    for (const QString& target : {env.Decl().BirthDayFileName, env.Decl().PersoFileName}) {
        SCOPED_TRACE(target.toStdString());
        TReindexResult r;
        {
            const TRenameRefusal refused(target, EBUSY);
            r = RebuildDateIndex(env.Decl());
            EXPECT_TRUE(refused.Refused());
        }
        EXPECT_FALSE(r.Done);
        // Restored is true: whatever was already swapped has been put back, as the folder
        // comparison below confirms.
        EXPECT_TRUE(r.Restored);
        EXPECT_EQ(r.File, target);
        EXPECT_EQ(r.Cause, words);
        EXPECT_EQ(FolderSnapshot(env.Decl().PersodatDir), before);
        boxes.Boxes.clear();
        EXPECT_FALSE(ReportReindex(r));
        ASSERT_EQ(boxes.Boxes.size(), 1);
        // The box text joins its parts with '\r': the fixed message, the file, the system's words
        // for EBUSY, and a line saying the index must be rebuilt again.
        EXPECT_EQ(boxes.Boxes[0].Text,
                  QStringLiteral("La réindexation a échoué : impossible de lire ou d'écrire le fichier\r") +
                      target + QLatin1Char('\r') + words +
                      QStringLiteral("\rL'index des dates doit être reconstruit à nouveau."));
    }
}

TEST_F(Reindex, AFailedRebuildIsAFailureWhateverTheWorkFilesAreNamed)
{
    // Contacts whose indexes move: both files are replaced. Without a work
    // file name for the contacts, a failure to write them is still one.
    WriteContacts({Contact(1, 10, 0, 0), Contact(2, 11, 0, 0)});
    OpenFiles();
    // With no work file name for the contacts, a flush failure on either new file must still come
    // back as a failure with both files restored.
    env.Decl().TmpPersoFileName.clear();
    const auto before = FolderSnapshot(env.Decl().PersodatDir);
    for (int flush = 0; flush < 2; ++flush) {
        SCOPED_TRACE(flush);
        TReindexResult r;
        {
            const TFlushFailure failure(flush);
            r = RebuildDateIndex(env.Decl());
        }
        EXPECT_FALSE(r.Done);
        EXPECT_FALSE(r.Ok());
        EXPECT_TRUE(r.Restored);
        EXPECT_FALSE(r.File.isEmpty());
        EXPECT_EQ(FolderSnapshot(env.Decl().PersodatDir), before);
    }
}

// A contact file opened read-only cannot take the updated index fields, so the rebuild fails and
// names that file.
TEST_F(Reindex, AReadOnlyContactFileIsReported)
{
    WriteContacts({Contact(1, 10, 0, 0)});
    ASSERT_TRUE(env.Decl().PersoFile.OpenReadOnly(env.Decl().PersoFileName));
    const TReindexResult r = RebuildDateIndex(env.Decl());
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.File, env.Decl().PersoFileName);
}

} // namespace
