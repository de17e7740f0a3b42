// A contact's save as the card and the import make it: which date-index
// entries it may write, and the two files (and the photo) left as they were
// whenever one of its writes fails.
#include "shared/ContactSave.h"
#include "RecordBytes.h"
#include "StepFailure.h"
#include "TestEnv.h"
#include "platform/FileJournal.h"
#include "shared/DateIndexEntries.h"
#include "shared/UDeclar.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

namespace {

constexpr auto* Entry = &BirthDayEntryBytes;
const char* const kAnniversaire = "23416e6e6976657273616972 65"; // "#Anniversaire"

// A data folder with its contact file and date index open.
class TBook
{
public:
    TBook()
    {
        EXPECT_TRUE(d().PersoFile.OpenOrCreate(d().PersoFileName));
        EXPECT_TRUE(d().BirthDayFile.OpenOrCreate(d().BirthDayFileName));
    }
    UDeclar& d() { return env.Decl(); }

    // Contact NumFiche stored at its place with a birthday (lead 2) whose
    // entry position is Slot; the entry itself is the caller's.
    TDataPerso Contact(qint32 numFiche, qint32 slot, NumDate birthday = 120)
    {
        TDataPerso p;
        p.NumFiche = numFiche;
        p.Nom = QStringLiteral("CONTACT %1").arg(numFiche);
        p.DateAniv = birthday;
        p.AlarmeAniv = 2;
        p.NumRecAniv = slot;
        p.NumRecFete = p.NumRecAutre = -1;
        EXPECT_TRUE(d().PersoFile.Write(numFiche - 1, p));
        return p;
    }
    void PutEntry(qint64 index, qint32 numFiche, NumDate date)
    {
        EXPECT_TRUE(
            d().BirthDayFile.Write(index, MakeDataBirthday(numFiche, 2, dkAnniversaire, date, QString())));
    }
    QByteArray Contacts() { return ReadFileBytes(d().PersoFileName); }
    QByteArray Index() { return ReadFileBytes(d().BirthDayFileName); }
    QStringList Files() { return QDir(d().PersodatDir).entryList(QDir::Files); }

    TTestEnv env;
};

// A photo's bitmap file as the card hands it over.
QByteArray Picture()
{
    return QByteArray("BM new photo");
}

} // namespace

TEST(ContactSave, WritesOnlyTheContactsOwnEntriesAndGivesAnyOtherDateANewOne)
{
    // Contact 1's stored birthday position is entry 0. What entry 0 holds
    // decides whether the save may write there: a folder written by the
    // earlier program, re-indexed and then recovered, may point a contact at
    // another contact's alarm.
    const struct
    {
        const char* Why;
        qint32 EntryNumFiche; // what entry 0 holds
        NumDate EntryDate;
        qint32 Slot;      // contact 1's stored position
        NumDate Birthday; // the date saved
        bool InPlace;     // written at entry 0, else entry 0 left as it was
    } cases[] = {
        {"its own entry", 1, 100, 0, 120, true},
        {"its own entry, the date cleared", 1, 100, 0, 0, true},
        {"an empty entry of no contact", FicheEnlevee, 0, 0, 120, true},
        {"another contact's alarm", 2, 100, 0, 120, false},
        {"another contact's cleared date", 2, 0, 0, 120, false},
        {"another contact's alarm, the date cleared", 2, 100, 0, 0, false},
        {"a position past the end of the index", 2, 100, 5, 120, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Why);
        TBook book;
        book.PutEntry(0, c.EntryNumFiche, c.EntryDate);
        TDataPerso rec = book.Contact(1, c.Slot);
        const QByteArray entryBefore = book.Index();
        rec.DateAniv = c.Birthday;
        TContactEnds ends = ContactEndsOf(book.d());
        ASSERT_TRUE(SaveContact(book.d(), 0, rec, ends).Ok());
        const QByteArray saved = MakeDataBirthday(1, 2, dkAnniversaire, c.Birthday, QString()).encode();
        if (c.InPlace) {
            EXPECT_EQ(book.Index().toHex().toStdString(), saved.toHex().toStdString());
            EXPECT_EQ(rec.NumRecAniv, 0);
        } else if (c.Birthday != 0) {
            EXPECT_EQ(book.Index().toHex(), QByteArray(entryBefore + saved).toHex());
            EXPECT_EQ(rec.NumRecAniv, 1);
        } else {
            EXPECT_EQ(book.Index(), entryBefore);
            EXPECT_EQ(rec.NumRecAniv, -1);
        }
        EXPECT_EQ(ends.Entries, book.d().BirthDayFile.Count());
    }
}

TEST(ContactSave, AWriteThatFailsAtAnyStepLeavesBothFilesAndThePhotoAsTheyWere)
{
    // An edit (its birthday rewritten in place, a name day and another date
    // appended, the photo replaced, the record rewritten) and a new contact
    // (two entries appended, a photo made, the record appended).
    for (const bool edit : {true, false}) {
        const auto prepare = [&](TBook& book) {
            book.PutEntry(0, 1, 100);
            TDataPerso rec = book.Contact(1, 0);
            rec.Photo = QStringLiteral("Image1.bmp");
            EXPECT_TRUE(book.d().PersoFile.Write(0, rec));
            EXPECT_TRUE(WriteFileBytes(book.d().PersodatDir + rec.Photo, "old photo"));
            rec.DateFete = 200;
            rec.DateAutre = 300;
            rec.Description = QStringLiteral("Mariage");
            if (!edit) rec.DateAutre = 0;
            return rec;
        };
        // The steps of a save that goes through, counted.
        int writes = 0, syncs = 0;
        {
            TBook book;
            TDataPerso rec = prepare(book);
            const TWriteFailure countedWrites;
            const TSyncFailure countedSyncs;
            TContactEnds ends = ContactEndsOf(book.d());
            ASSERT_TRUE(SaveContact(book.d(), edit ? 0 : 1, rec, ends, Picture()).Ok());
            writes = countedWrites.Calls();
            syncs = countedSyncs.Calls();
        }
        // The journal made, the photo noted in it, then the records.
        EXPECT_EQ(writes, edit ? 2 + 4 : 2 + 3);
        EXPECT_EQ(syncs, 2 + 2); // the journal twice, the date index and the contact file once each
        enum class TStep
        {
            Error,
            Torn,
            Sync,
            Photo,
        };
        std::vector<std::pair<TStep, int>> steps{{TStep::Photo, 0}};
        for (int n = 0; n < writes; ++n) {
            steps.emplace_back(TStep::Error, n);
            steps.emplace_back(TStep::Torn, n);
        }
        for (int n = 0; n < syncs; ++n)
            steps.emplace_back(TStep::Sync, n);
        for (const auto& [kind, n] : steps) {
            SCOPED_TRACE(std::string(edit ? "edit, " : "new contact, ") +
                         (kind == TStep::Error  ? "write error "
                          : kind == TStep::Torn ? "torn write "
                          : kind == TStep::Sync ? "refused sync "
                                                : "photo not flushed ") +
                         std::to_string(n));
            TBook book;
            TDataPerso rec = prepare(book);
            const QByteArray contacts = book.Contacts();
            const QByteArray index = book.Index();
            const QStringList files = book.Files();
            const QByteArray photo = ReadFileBytes(book.d().PersodatDir + QStringLiteral("Image1.bmp"));
            std::optional<TWriteFailure> write;
            std::optional<TSyncFailure> sync;
            std::optional<TFlushFailure> flush;
            if (kind == TStep::Error) write.emplace(n, TWriteFailure::TKind::Error);
            if (kind == TStep::Torn) write.emplace(n, TWriteFailure::TKind::Torn);
            if (kind == TStep::Sync) sync.emplace(n);
            if (kind == TStep::Photo) flush.emplace(0);
            TContactEnds ends = ContactEndsOf(book.d());
            const TContactSaveResult r = SaveContact(book.d(), edit ? 0 : 1, rec, ends, Picture());
            EXPECT_FALSE(r.Done);
            EXPECT_FALSE(r.Full);
            EXPECT_FALSE(r.File.isEmpty());
            EXPECT_TRUE(r.Restored);
            EXPECT_EQ(book.Contacts(), contacts);
            EXPECT_EQ(book.Index(), index);
            EXPECT_EQ(book.Files(), files);
            EXPECT_EQ(ReadFileBytes(book.d().PersodatDir + QStringLiteral("Image1.bmp")), photo);
            EXPECT_EQ(ends.Contacts, book.d().PersoFile.Count());
            EXPECT_EQ(ends.Entries, book.d().BirthDayFile.Count());
        }
    }
}

TEST(ContactSave, ADiskThatFailsForGoodIsSaidNotToHaveBeenPutBack)
{
    TBook book;
    book.PutEntry(0, 1, 100);
    TDataPerso rec = book.Contact(1, 0);
    rec.DateAniv = 150;
    TContactEnds ends = ContactEndsOf(book.d());
    // The journal and the entry are written, the record's write fails, and
    // so does putting the entry back.
    {
        const TWriteFailure lost(2, TWriteFailure::TKind::Lost);
        const TContactSaveResult r = SaveContact(book.d(), 0, rec, ends);
        EXPECT_FALSE(r.Done);
        EXPECT_FALSE(r.Full);
        EXPECT_FALSE(r.Restored);
    }
    EXPECT_EQ(book.Index().toHex(), Entry("01000000", "9600", "02", kAnniversaire, "01").toHex());
    // The journal stays: the next start puts the entry back.
    book.d().BirthDayFile.Close();
    const platform::TJournalRecovery recovery = platform::ApplyJournals(book.d().PersodatDir);
    ASSERT_EQ(recovery.Commands.size(), 1u);
    EXPECT_EQ(recovery.Commands[0].Outcome, platform::TJournalRecovery::TOutcome::Undone);
    EXPECT_EQ(book.Index().toHex(), Entry("01000000", "6400", "02", kAnniversaire, "01").toHex());
}

TEST(ContactSave, TheSystemsWordsForTheStepThatFailedReachTheCaller)
{
    // An edit whose birthday entry is rewritten in place, then its record;
    // one step of it refused by the system, which says why.
    const struct
    {
        const char* Case;
        bool Index; // the step is the date index's, else the contact file's
        bool Sync;  // the sync at the end, else the write
        int Error;
    } cases[] = {
        {"the entry's write", true, false, EIO},
        {"the record's write", false, false, EDQUOT},
        {"the date index's sync", true, true, EIO},
        {"the contact file's sync", false, true, EROFS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TBook book;
        book.PutEntry(0, 1, 100);
        TDataPerso rec = book.Contact(1, 0);
        rec.DateAniv = 150;
        const QByteArray contacts = book.Contacts();
        const QByteArray index = book.Index();
        const TTypedFile& file = c.Index ? static_cast<TTypedFile&>(book.d().BirthDayFile)
                                         : static_cast<TTypedFile&>(book.d().PersoFile);
        std::optional<TWriteRefusal> write;
        std::optional<TSyncRefusal> sync;
        if (c.Sync)
            sync.emplace(file.Handle(), c.Error);
        else
            write.emplace(file.Handle(), c.Error);
        TContactEnds ends = ContactEndsOf(book.d());
        const TContactSaveResult r = SaveContact(book.d(), 0, rec, ends);
        EXPECT_FALSE(r.Done);
        EXPECT_EQ(r.File, file.FileName());
        EXPECT_EQ(r.Cause, QString::fromLocal8Bit(std::strerror(c.Error)));
        EXPECT_TRUE(r.Restored);
        EXPECT_EQ(book.Contacts(), contacts);
        EXPECT_EQ(book.Index(), index);
    }
}

TEST(ContactSave, TwoDatesThatShareOneEntryEachKeepAnAlarm)
{
    // A record of the earlier program whose birthday and name day point at
    // one entry, its own: the birthday keeps it, the name day gets a new one.
    TBook book;
    book.PutEntry(0, 1, 100);
    TDataPerso rec = book.Contact(1, 0);
    rec.DateAniv = 120;
    rec.DateFete = 200;
    rec.NumRecFete = 0;
    TContactEnds ends = ContactEndsOf(book.d());
    ASSERT_TRUE(SaveContact(book.d(), 0, rec, ends).Ok());
    EXPECT_EQ(rec.NumRecAniv, 0);
    EXPECT_EQ(rec.NumRecFete, 1);
    EXPECT_EQ(book.Index().toHex(),
              QByteArray(MakeDataBirthday(1, 2, dkAnniversaire, 120, QString()).encode() +
                         MakeDataBirthday(1, 0, dkFete, 200, QString()).encode())
                  .toHex());
}

TEST(ContactSave, APhotoThatCannotBePutBackIsSaidNotToHaveBeenPutBack)
{
    TBook book;
    book.PutEntry(0, 1, 100);
    TDataPerso rec = book.Contact(1, 0);
    rec.Photo = QStringLiteral("Image1.bmp");
    ASSERT_TRUE(book.d().PersoFile.Write(0, rec));
    ASSERT_TRUE(WriteFileBytes(book.d().PersodatDir + rec.Photo, "old photo"));
    TContactEnds ends = ContactEndsOf(book.d());
    // The record's write fails, and so does the rename that gives the photo
    // its old content back.
    const TWriteFailure recordWrite(3); // after the journal, the entry and the photo noted in the journal
    const platform::TScopedHook<bool(const QString&, const QString&, bool)> renames(
        platform::FileRenamer(), [](const QString& from, const QString& to, bool replace) {
            return !(from.contains(QStringLiteral("/Kestrova-")) &&
                     to.endsWith(QStringLiteral("Image1.bmp"))) &&
                   platform::RenameFile(from, to, replace);
        });
    const TContactSaveResult r = SaveContact(book.d(), 0, rec, ends, Picture());
    EXPECT_FALSE(r.Done);
    EXPECT_FALSE(r.Full);
    EXPECT_FALSE(r.Restored);
}
