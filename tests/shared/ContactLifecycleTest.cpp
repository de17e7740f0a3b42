// Contacts as records: removal, the recovery's changes, the purge and the
// conversion of the earlier contact file, checked in the files they leave.
#include "shared/ContactLifecycle.h"
#include "RecordBytes.h"
#include "StepFailure.h"
#include "TestEnv.h"
#include "platform/FileWrite.h"
#include "shared/ContactPhoto.h"
#include "shared/DateIndexEntries.h"
#include "shared/UDeclar.h"
#include "shared/UIndex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

const char* const kAnniversaire = "23416e6e6976657273616972 65";     // "#Anniversaire"
const char* const kFete = "2346ea7465";                              // "#Fête"
const char* const kMariage = "4d617269616765";                       // "Mariage"
// These two are kAnniversaire and kFete without their first byte; the purge leaves them in
// placeholders of no contact.
const char* const kHiddenAnniversaire = "416e6e6976657273616972 65"; // "Anniversaire"
const char* const kHiddenFete = "46ea7465";                          // "Fête"
// Entry builds one index entry's raw bytes from hex fields in the order contact number, date,
// lead, label, flag; numbers are little-endian, so contact 1 is "01000000" and date 0x0a is
// "0a00", and the last field is "01" for an armed entry and "00" for an emptied one.
constexpr auto* Entry = &BirthDayEntryBytes;

// Fixture over one test environment; helpers write contact records and index entries directly, so
// each command's effect can be compared with the files byte for byte.
class Lifecycle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Opened or created here because Add counts and appends through these open files.
        ASSERT_TRUE(d().PersoFile.OpenOrCreate(d().PersoFileName));
        ASSERT_TRUE(d().BirthDayFile.OpenOrCreate(d().BirthDayFileName));
    }

    UDeclar& d() { return env.Decl(); }
    QString Persodat() { return d().PersodatDir; }

    // A contact appended with its dates' entries written as a save writes
    // them, at the end of the date index. Leads: 3 birthday, 2 name day, 1
    // other date.
    TDataPerso Add(const QString& nom, NumDate aniv, NumDate fete = 0, NumDate autre = 0,
                   const QString& photo = QString())
    {
        TDataPerso p;
        // Live contacts carry their position plus one as their number, so the third contact added
        // gets 3.
        p.NumFiche = qint32(d().PersoFile.Count()) + 1;
        p.Nom = nom;
        p.Prenom = QStringLiteral("Jean");
        p.Ville = QStringLiteral("Lyon");
        p.Photo = photo;
        // Only a contact with an other date gets a description, which its other date's entry
        // carries as its label (kMariage).
        p.Description = autre ? QStringLiteral("Mariage") : QString();
        p.DateAniv = aniv;
        p.DateFete = fete;
        p.DateAutre = autre;
        p.AlarmeAniv = 3;
        p.AlarmeFete = 2;
        p.AlarmeAutre = 1;
        // -1 marks a date that has no entry.
        p.NumRecAniv = p.NumRecFete = p.NumRecAutre = -1;
        // Present dates take the next positions at the end of the index, in birthday, name day,
        // other order: with one entry already there, a contact with a birthday and a name day gets
        // 1 and 2.
        qint32 next = qint32(d().BirthDayFile.Count());
        if (aniv) p.NumRecAniv = next++;
        if (fete) p.NumRecFete = next++;
        if (autre) p.NumRecAutre = next++;
        // The record is appended last, so the positions it holds already name written entries.
        WriteEntries(p);
        EXPECT_TRUE(d().PersoFile.Append(p));
        return p;
    }
    // The entries of P's dates at its positions, as a save writes them.
    void WriteEntries(const TDataPerso& p)
    {
        // The three arrays are indexed by date kind, from 0 for the birthday to 2 for the other
        // date, and that index is also the kind passed to MakeDataBirthday.
        const qint32 slots[] = {p.NumRecAniv, p.NumRecFete, p.NumRecAutre};
        const NumDate dates[] = {p.DateAniv, p.DateFete, p.DateAutre};
        const quint8 leads[] = {p.AlarmeAniv, p.AlarmeFete, p.AlarmeAutre};
        for (int kind = 0; kind < kContactDates; ++kind) {
            // A negative position means the date has no entry.
            if (slots[kind] < 0) continue;
            EXPECT_TRUE(d().BirthDayFile.Write(
                slots[kind], MakeDataBirthday(p.NumFiche, leads[kind], kind, dates[kind], p.Description)));
        }
    }
    TDataPerso Contact(qint32 index)
    {
        TDataPerso p;
        // A failed read only fails the check; a default record is returned.
        EXPECT_TRUE(d().PersoFile.Read(index, p));
        return p;
    }
    void Store(qint32 index, const TDataPerso& p) { ASSERT_TRUE(d().PersoFile.Write(index, p)); }
    // NumFiche holds either the contact's number or a state mark such as FicheEnlevee or
    // FicheSupprimee, so setting it alone changes the contact's state.
    void SetState(qint32 index, qint32 numFiche)
    {
        TDataPerso p = Contact(index);
        p.NumFiche = numFiche;
        Store(index, p);
    }
    TDataBirthDay EntryAt(qint32 index)
    {
        TDataBirthDay e;
        EXPECT_TRUE(d().BirthDayFile.Read(index, e));
        return e;
    }
    QByteArray Contacts() { return ReadFileBytes(d().PersoFileName); }
    QByteArray Index() { return ReadFileBytes(d().BirthDayFileName); }
    QByteArray IndexEntry(qint32 index)
    {
        // Entries are TDataBirthDay::Size bytes each, laid end to end, so entry N starts at N
        // times that size.
        return Index().mid(index * TDataBirthDay::Size, TDataBirthDay::Size);
    }
    void Photo(const QString& name, const QByteArray& content)
    {
        ASSERT_TRUE(WriteFileBytes(Persodat() + name, content));
    }
    QStringList PersodatFiles()
    {
        // Folders are listed too, so a leftover folder at the temporary contact file's path would
        // show up in the comparison.
        return QDir(Persodat()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }

    TTestEnv env;
};

} // namespace

// ---- Remove ----------------------------------------------------------------

TEST_F(Lifecycle, RemoveEmptiesTheContactsEntriesAndMarksItRemoved)
{
    Add(QStringLiteral("MARTIN"), 0x0a);
    // MARTIN takes entry 0 and DURAND entries 1 to 3 for its three dates.
    Add(QStringLiteral("DURAND"), 0x0b, 0xc8, 0x012c);
    const QByteArray before = Contacts();

    // Removes DURAND, the contact at position 1.
    const platform::TWriteResult r = RemoveContact(d(), 1);
    ASSERT_TRUE(r.Ok());
    // The record keeps every field but its state.
    EXPECT_EQ(Contacts().mid(680, 4).toHex(), "ffffffff");
    EXPECT_EQ(Contacts().mid(684), before.mid(684));
    EXPECT_EQ(Contacts().left(680), before.left(680));
    // Its entries keep their contact and label, nothing else.
    EXPECT_EQ(Index().toHex(), QByteArray(Entry("01000000", "0a00", "03", kAnniversaire, "01") +
                                          Entry("02000000", "0000", "00", kAnniversaire, "00") +
                                          Entry("02000000", "0000", "00", kFete, "00") +
                                          Entry("02000000", "0000", "00", kMariage, "00"))
                                   .toHex());
}

TEST_F(Lifecycle, RemoveThatCannotWriteTheIndexSaysSoAndLeavesTheContactLive)
{
    Add(QStringLiteral("MARTIN"), 0x0a);
    // Reopened read-only, so every write to the index fails.
    d().BirthDayFile.Close();
    ASSERT_TRUE(d().BirthDayFile.OpenReadOnly(d().BirthDayFileName));
    const platform::TWriteResult r = RemoveContact(d(), 0);
    EXPECT_FALSE(r.Ok());
    // r.File names the file whose write failed.
    EXPECT_EQ(QFileInfo(r.File).fileName(), "Birthday.fic");
    // The contact keeps number 1, so it is still live.
    EXPECT_EQ(Contact(0).NumFiche, 1);
}

TEST_F(Lifecycle, EntryPositionsOutsideTheIndexAreNothingToEmpty)
{
    TDataPerso p = Add(QStringLiteral("MARTIN"), 0x0a);
    // Position 5 lies past the one-entry index and -7 is negative; neither is written, and only
    // the birthday's entry 0 is emptied.
    p.NumRecFete = 5;
    p.NumRecAutre = -7;
    Store(0, p);
    ASSERT_TRUE(RemoveContact(d(), 0).Ok());
    EXPECT_EQ(Index().toHex(), Entry("01000000", "0000", "00", kAnniversaire, "00").toHex());
    EXPECT_EQ(Contact(0).NumFiche, FicheEnlevee);
}

TEST_F(Lifecycle, RemovalAfterAReindexLeavesAnotherContactsAlarm)
{
    // MARTIN removed, the index rebuilt (DURAND's birthday now at entry 0),
    // MARTIN recovered, DURAND removed and recovered: the state the earlier
    // program's folders may be in, where MARTIN's record still names entry 0.
    Add(QStringLiteral("MARTIN"), 0x0a);
    Add(QStringLiteral("DURAND"), 0x0b);
    ASSERT_TRUE(RemoveContact(d(), 0).Ok());
    ASSERT_TRUE(RebuildDateIndex(d()).Ok());
    TDataPerso martin = Contact(0);
    martin.NumFiche = 1;
    Store(0, martin); // live again, its stale position kept
    ASSERT_EQ(martin.NumRecAniv, 0);
    const QByteArray durand = Entry("02000000", "0b00", "03", kAnniversaire, "01");
    ASSERT_EQ(IndexEntry(0).toHex(), durand.toHex());

    // Entry 0 now belongs to DURAND, so removing MARTIN must leave that entry as it is and still
    // mark MARTIN removed.
    ASSERT_TRUE(RemoveContact(d(), 0).Ok());
    EXPECT_EQ(IndexEntry(0).toHex(), durand.toHex());
    EXPECT_EQ(Contact(0).NumFiche, FicheEnlevee);
}

namespace {

// One step of a command made to fail: the Nth record write (an I/O error, or
// torn half-way), or the Nth sync at its end.
struct TFailingStep
{
    enum class TKind
    {
        Error,
        Torn,
        Sync,
    };
    TKind Kind;
    // N counts from 0 among the command's writes, or among its syncs for a Sync step.
    int N;
    // Used in SCOPED_TRACE, so a failed check names the step that was made to fail.
    std::string Name() const
    {
        return (Kind == TKind::Error  ? "write error "
                : Kind == TKind::Torn ? "torn write "
                                      : "refused sync ") +
               std::to_string(N);
    }
};

// Every step of a command that makes Writes writes and Syncs syncs.
std::vector<TFailingStep> FailingSteps(int writes, int syncs)
{
    // Each write gives two steps, an error and a torn write, and each sync one: 5 writes and 3
    // syncs make 13 steps.
    std::vector<TFailingStep> steps;
    for (int n = 0; n < writes; ++n) {
        steps.push_back({TFailingStep::TKind::Error, n});
        steps.push_back({TFailingStep::TKind::Torn, n});
    }
    for (int n = 0; n < syncs; ++n)
        steps.push_back({TFailingStep::TKind::Sync, n});
    return steps;
}

struct TStepFault
{
    // Arms only the optional failure that the step's kind names; the other stays empty.
    explicit TStepFault(const TFailingStep& step)
    {
        if (step.Kind == TFailingStep::TKind::Error) Write.emplace(step.N, TWriteFailure::TKind::Error);
        if (step.Kind == TFailingStep::TKind::Torn) Write.emplace(step.N, TWriteFailure::TKind::Torn);
        if (step.Kind == TFailingStep::TKind::Sync) Sync.emplace(step.N);
    }
    std::optional<TWriteFailure> Write;
    std::optional<TSyncFailure> Sync;
};

} // namespace

TEST_F(Lifecycle, TwoDatesOfARecoveredContactThatShareAPlaceholderEachGetAnEntry)
{
    // A removed contact whose birthday and name day point at one empty
    // placeholder of no contact: the birthday takes it, the name day a new one.
    TDataPerso p;
    // FicheEnlevee marks the contact as removed.
    p.NumFiche = FicheEnlevee;
    p.Nom = QStringLiteral("PARTAGE");
    p.DateAniv = 0x0a;
    p.DateFete = 0xc8;
    p.NumRecAniv = 0;
    // Both dates name entry 0, the single placeholder.
    p.NumRecFete = 0;
    p.NumRecAutre = -1;
    Store(0, p);
    TDataBirthDay placeholder;
    // A placeholder of no contact carries FicheEnlevee as its number.
    placeholder.NumFiche = FicheEnlevee;
    ASSERT_TRUE(d().BirthDayFile.Write(0, placeholder));

    // Recovery gives entry 0 to the birthday; the name day cannot share it and is appended at 1,
    // so the index grows to two entries.
    ASSERT_TRUE(RecoverContact(d(), 0).Ok());

    const TDataPerso recovered = Contact(0);
    EXPECT_EQ(recovered.NumRecAniv, 0);
    EXPECT_EQ(recovered.NumRecFete, 1);
    ASSERT_EQ(d().BirthDayFile.Count(), 2);
    EXPECT_EQ(EntryAt(0).NumDate, 0x0a);
    EXPECT_EQ(EntryAt(1).NumDate, 0xc8);
    // The appended entry carries number 1, the recovered contact's position 0 plus one.
    EXPECT_EQ(EntryAt(1).NumFiche, 1);
}

TEST_F(Lifecycle, RemovalAndRecoveryAreAllOrNothing)
{
    // DURAND has three dates: a removal writes three entries and the record,
    // a recovery the record and three entries (one appended); each first
    // writes its journal (one write, one sync).
    Add(QStringLiteral("MARTIN"), 0x0a);
    Add(QStringLiteral("DURAND"), 0x0b, 0xc8, 0x012c);
    // Image of both files while DURAND is live, the starting state for the removal.
    const QByteArray live = Contacts() + Index();
    ASSERT_TRUE(RemoveContact(d(), 1).Ok());
    // The name day's entry went to another contact meanwhile: the recovery appends one.
    TDataBirthDay taken = EntryAt(2);
    // Entry 2, DURAND's emptied name day, is handed to contact 1 with another date.
    taken.NumFiche = 1;
    taken.NumDate = 0x10;
    ASSERT_TRUE(d().BirthDayFile.Write(2, taken));
    const QByteArray removed = Contacts() + Index();
    // Closes both files, writes each back from its part of the image, split after two contact
    // records, and reopens them, so every step starts from the same bytes.
    const auto putBack = [&](const QByteArray& image) {
        const qsizetype contacts = 2 * TDataPerso::Size;
        d().PersoFile.Close();
        d().BirthDayFile.Close();
        ASSERT_TRUE(WriteFileBytes(d().PersoFileName, image.left(contacts)));
        ASSERT_TRUE(WriteFileBytes(d().BirthDayFileName, image.mid(contacts)));
        ASSERT_TRUE(d().PersoFile.OpenOrCreate(d().PersoFileName));
        ASSERT_TRUE(d().BirthDayFile.OpenOrCreate(d().BirthDayFileName));
    };
    // Each command with the image it starts from and its number of writes; both end with three
    // syncs.
    const struct
    {
        const char* Command;
        QByteArray Before;
        platform::TWriteResult (*Run)(UDeclar&, qint32);
        int Writes;
    } commands[] = {
        {"remove", live, &RemoveContact, 5},
        {"recover", removed, &RecoverContact, 5},
    };
    for (const auto& command : commands) {
        // Every write and every sync of the command is made to fail in turn, 13 runs per command.
        for (const TFailingStep& step : FailingSteps(command.Writes, 3)) {
            SCOPED_TRACE(std::string(command.Command) + ", " + step.Name());
            putBack(command.Before);
            {
                const TStepFault fault(step);
                const platform::TWriteResult r = command.Run(d(), 1);
                EXPECT_FALSE(r.Ok());
                // The result must report that the command put the files back, and the check below
                // compares them with the image byte for byte.
                EXPECT_TRUE(r.Restored);
                EXPECT_FALSE(r.File.isEmpty());
            }
            // Contacts and index together must equal the starting image, whatever step failed.
            EXPECT_EQ(QByteArray(Contacts() + Index()).toHex(), command.Before.toHex());
        }
        // Without a fault, each goes through.
        putBack(command.Before);
        // A TWriteFailure with no step makes no write fail here, so the command succeeds and Calls
        // gives the writes it made, five.
        const TWriteFailure counted;
        EXPECT_TRUE(command.Run(d(), 1).Ok());
        EXPECT_EQ(counted.Calls(), command.Writes);
    }
}

// ---- Recovery ----------------------------------------------------------------

TEST(RecoveryItem, IndexNameAndFirstNameAndBack)
{
    TDataPerso p;
    p.Nom = QStringLiteral("DE LA TOUR");
    p.Prenom = QStringLiteral("Anne-Lise");
    // The item is the record's position, the name and the first name, joined by spaces.
    EXPECT_EQ(RecoveryItem(12, p), u"12 DE LA TOUR Anne-Lise");
    const struct
    {
        const char* Item;
        qint32 Index;
    } cases[] = {{"12 DE LA TOUR Anne-Lise", 12}, {"0  ", 0}, {"7", 7}, {"DUPONT", -1}, {"", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(RecoveryItemIndex(QString::fromLatin1(c.Item)), c.Index) << c.Item;
}

TEST_F(Lifecycle, RecoveryListHoldsRemovedAndDiscardedContactsInFileOrder)
{
    // A date of 0 gives these contacts no entries.
    Add(QStringLiteral("MARTIN"), 0);
    Add(QStringLiteral("DURAND"), 0);
    Add(QStringLiteral("PETIT"), 0);
    // The first is discarded and the third removed: both are listed and the live DURAND is not,
    // each item led by its position, not its number.
    SetState(0, FicheSupprimee);
    SetState(2, FicheEnlevee);
    QStringList items;
    ASSERT_TRUE(RemovedContactItems(d(), items).Ok());
    EXPECT_EQ(items, QStringList({"0 MARTIN Jean", "2 PETIT Jean"}));
}

TEST_F(Lifecycle, RecoveredContactIsLiveAgainWithItsAlarmsArmed)
{
    Add(QStringLiteral("MARTIN"), 0x0a);
    Add(QStringLiteral("DURAND"), 0x0b, 0xc8);
    // A dismissed alarm before the removal comes back armed.
    TDataBirthDay dismissed = EntryAt(2);
    dismissed.Show = false;
    ASSERT_TRUE(d().BirthDayFile.Write(2, dismissed));
    ASSERT_TRUE(RemoveContact(d(), 1).Ok());

    // DURAND's old positions 1 and 2 still hold its emptied entries, so the recovery reuses them,
    // restores date and lead from the record and arms both.
    ASSERT_TRUE(RecoverContact(d(), 1).Ok());
    EXPECT_EQ(Contact(1).NumFiche, 2);
    EXPECT_EQ(Contact(1).NumRecAniv, 1);
    EXPECT_EQ(Contact(1).NumRecFete, 2);
    EXPECT_EQ(Index().toHex(), QByteArray(Entry("01000000", "0a00", "03", kAnniversaire, "01") +
                                          Entry("02000000", "0b00", "03", kAnniversaire, "01") +
                                          Entry("02000000", "c800", "02", kFete, "01"))
                                   .toHex());
}

TEST_F(Lifecycle, RecoveryAfterReindexNeverTakesAnotherContactsAlarm)
{
    // MARTIN takes entries 0 and 1, DURAND entry 2.
    Add(QStringLiteral("MARTIN"), 0x0a, 0xc8);
    Add(QStringLiteral("DURAND"), 0x0b);
    // Removed before the rebuild, MARTIN's entries vanish from the index while its record keeps
    // positions 0 and 1.
    ASSERT_TRUE(RemoveContact(d(), 0).Ok());
    // The rebuild gives DURAND the first slot; MARTIN keeps its old positions.
    ASSERT_TRUE(RebuildDateIndex(d()).Ok());
    const QByteArray durand = Entry("02000000", "0b00", "03", kAnniversaire, "01");
    ASSERT_EQ(Index().toHex(), durand.toHex());
    ASSERT_EQ(Contact(0).NumRecAniv, 0);

    // Entry 0 is DURAND's, so both of MARTIN's dates are appended at 1 and 2 instead of reusing
    // its old positions.
    ASSERT_TRUE(RecoverContact(d(), 0).Ok());
    EXPECT_EQ(IndexEntry(0).toHex(), durand.toHex());
    EXPECT_EQ(Contact(0).NumRecAniv, 1);
    EXPECT_EQ(Contact(0).NumRecFete, 2);
    // Skipping the first 52-byte entry leaves the two appended for MARTIN.
    EXPECT_EQ(Index().mid(52).toHex(), QByteArray(Entry("01000000", "0a00", "03", kAnniversaire, "01") +
                                                  Entry("01000000", "c800", "02", kFete, "01"))
                                           .toHex());
}

TEST_F(Lifecycle, UndiscardTurnsEveryDiscardedRecordIntoARemovedOneAndNothingElse)
{
    Add(QStringLiteral("MARTIN"), 0x0a);
    Add(QStringLiteral("DURAND"), 0);
    Add(QStringLiteral("PETIT"), 0);
    // Discarding sets FicheSupprimee as the record's state.
    ASSERT_TRUE(DiscardContact(d(), 0).Ok());
    ASSERT_TRUE(DiscardContact(d(), 2).Ok());
    EXPECT_EQ(Contact(0).NumFiche, FicheSupprimee);
    QByteArray expected = Contacts();
    // The expected image is the discarded one with the state fields of records 0 and 2 (offset 2 x
    // 680) set to ffffffff, the removed mark; every other byte must match.
    expected.replace(0, 4, Hex("ffffffff"));
    expected.replace(2 * 680, 4, Hex("ffffffff"));

    ASSERT_TRUE(UndiscardContacts(d()).Ok());
    EXPECT_EQ(Contacts(), expected);
}

// ---- Purge --------------------------------------------------------------------

namespace {

// Ten contacts, each with a birthday on day 10 + its position; the fourth
// has a name day whose entry lies at the end of the index, the seventh an
// other date. The second, fifth and eighth are removed. Photos: the third
// (Image3.bmp), the seventh (Image7.bmp) and the tenth (Image10.bmp) are
// kept; the fifth's (Image5.bmp) goes; the eighth names the settings file.
class Purge : public Lifecycle
{
protected:
    void SetUp() override
    {
        Lifecycle::SetUp();
        const char* const names[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
        for (int i = 0; i < 10; ++i) {
            // i counts from 0, so i == 2 is the third contact; the seventh's photo name mixes
            // lower and upper case, and the eighth's leads out of the folder.
            const QString photo = i == 2   ? QStringLiteral("Image3.bmp")
                                  : i == 4 ? QStringLiteral("Image5.bmp")
                                  : i == 6 ? QStringLiteral("image7.BMP")
                                  : i == 7 ? QStringLiteral("../Kestrova.ini")
                                  : i == 9 ? QStringLiteral("Image10.bmp")
                                           : QString();
            // Birthdays are NumDate 10 + i, 0x0a to 0x13; only the seventh, i == 6, also gets the
            // other date.
            Add(QString::fromLatin1(names[i]), NumDate(10 + i), 0, i == 6 ? 0x012c : 0, photo);
        }
        // The fourth's name day added later: its entry is the last one.
        TDataPerso fourth = Contact(3);
        fourth.DateFete = 0xc8;
        // Ten birthdays and the seventh's other date make 11 entries, so the name day lands at 11,
        // after all of them.
        fourth.NumRecFete = qint32(d().BirthDayFile.Count());
        WriteEntries(fourth);
        Store(3, fourth);
        // The viewer dismissed the first one's birthday.
        TDataBirthDay first = EntryAt(0);
        first.Show = false;
        ASSERT_TRUE(d().BirthDayFile.Write(0, first));
        // B, E and H, at positions 1, 4 and 7, are removed.
        for (const qint32 removed : {1, 4, 7})
            ASSERT_TRUE(RemoveContact(d(), removed).Ok());
        Photo(QStringLiteral("Image3.bmp"), "photo C");
        Photo(QStringLiteral("Image5.bmp"), "photo E");
        Photo(QStringLiteral("image7.BMP"), "photo G");
        Photo(QStringLiteral("Image10.bmp"), "photo J");
        // A file that is no photo, which the purge must leave alone.
        Photo(QStringLiteral("notes.txt"), "notes");
        // The settings file that the eighth's photo name points at; it must survive the purge.
        ASSERT_TRUE(WriteFileBytes(d().IniFileName, "[Options]\r\n"));
    }
};

} // namespace

TEST_F(Purge, ThreeRemovedAmongTenLeaveSevenNumberedWithTheirEntriesAndPhotos)
{
    // With true, removed contacts are dropped along with discarded ones; with false, only
    // discarded ones go.
    const TPurgeResult r = PurgeContacts(d(), true);
    ASSERT_TRUE(r.Ok()) << r.File.toStdString();
    EXPECT_EQ(r.Dropped, 3);
    // Both files are open again after the purge replaced them.
    EXPECT_TRUE(d().PersoFile.IsOpen());
    EXPECT_TRUE(d().BirthDayFile.IsOpen());

    ASSERT_EQ(d().PersoFile.Count(), 7);
    QStringList kept;
    for (qint32 i = 0; i < 7; ++i) {
        const TDataPerso p = Contact(i);
        kept << p.Nom;
        // Kept contacts are renumbered by their new positions, 1 to 7.
        EXPECT_EQ(p.NumFiche, i + 1);
        EXPECT_EQ(p.Ville, u"Lyon");
        // Every entry a kept contact names must carry the contact's new number.
        for (const qint32 slot : {p.NumRecAniv, p.NumRecFete, p.NumRecAutre}) {
            if (slot >= 0) {
                EXPECT_EQ(EntryAt(slot).NumFiche, p.NumFiche) << p.Nom.toStdString();
            }
        }
    }
    EXPECT_EQ(kept, QStringList({"A", "C", "D", "F", "G", "I", "J"}));
    // Exactly the seven's entries, in their order, every date armed.
    EXPECT_EQ(Index().toHex(), QByteArray(Entry("01000000", "0a00", "03", kAnniversaire, "01") +
                                          Entry("02000000", "0c00", "03", kAnniversaire, "01") +
                                          Entry("03000000", "0d00", "03", kAnniversaire, "01") +
                                          Entry("03000000", "c800", "02", kFete, "01") +
                                          Entry("04000000", "0f00", "03", kAnniversaire, "01") +
                                          Entry("05000000", "1000", "03", kAnniversaire, "01") +
                                          Entry("05000000", "2c01", "01", kMariage, "01") +
                                          Entry("06000000", "1200", "03", kAnniversaire, "01") +
                                          Entry("07000000", "1300", "03", kAnniversaire, "01"))
                                   .toHex());

    // Each kept photo is named after its contact's new number; the dropped
    // contact's numbered photo is gone, nothing else is touched.
    EXPECT_EQ(Contact(1).Photo, u"Image2.bmp");
    // G moves from seventh to fifth, so its image7.BMP becomes Image5.bmp, taking the name of E's
    // dropped photo; J moves from tenth to seventh, from Image10.bmp to Image7.bmp.
    EXPECT_EQ(Contact(4).Photo, u"Image5.bmp");
    EXPECT_EQ(Contact(6).Photo, u"Image7.bmp");
    EXPECT_EQ(ReadFileBytes(Persodat() + "Image2.bmp"), "photo C");
    EXPECT_EQ(ReadFileBytes(Persodat() + "Image5.bmp"), "photo G");
    EXPECT_EQ(ReadFileBytes(Persodat() + "Image7.bmp"), "photo J");
    // Only the renamed photos, the two data files and notes.txt remain; Image3.bmp, Image10.bmp
    // and image7.BMP are gone under their old names.
    EXPECT_EQ(PersodatFiles(), QStringList({"Birthday.fic", "Filepers.fic", "Image2.bmp", "Image5.bmp",
                                            "Image7.bmp", "notes.txt"}));
    // The eighth's photo name leads outside the folder, and the purge leaves that file in place.
    EXPECT_TRUE(QFileInfo::exists(d().IniFileName));
}

TEST_F(Purge, NothingRemovedStillRebuildsTheIndexCompactly)
{
    // Recovering the three leaves no contact removed.
    for (const qint32 i : {1, 4, 7})
        ASSERT_TRUE(RecoverContact(d(), i).Ok());
    const TPurgeResult r = PurgeContacts(d(), true);
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.Dropped, 0);
    EXPECT_EQ(d().PersoFile.Count(), 10);
    // The fourth's name day moves up beside its birthday.
    EXPECT_EQ(Contact(3).NumRecFete, 4);
    EXPECT_EQ(IndexEntry(4).toHex(), Entry("04000000", "c800", "02", kFete, "01").toHex());
    // Ten birthdays, one name day and one other date make 12 entries.
    EXPECT_EQ(d().BirthDayFile.Count(), 12);
}

TEST_F(Purge, AfterTheBinRemovedContactsStayWithEmptyEntriesOfNoContactAndCanComeBack)
{
    // The second stays removed, the fifth and eighth were put into the bin.
    SetState(4, FicheSupprimee);
    SetState(7, FicheSupprimee);
    // With false only the discarded E and H are dropped; B stays removed.
    const TPurgeResult r = PurgeContacts(d(), false);
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.Dropped, 2);
    ASSERT_EQ(d().PersoFile.Count(), 8);
    EXPECT_EQ(Contact(0).NumFiche, 1);
    // B keeps its place and its removed state, while A and C keep numbers 1 and 3, their positions
    // plus one.
    EXPECT_EQ(Contact(1).NumFiche, FicheEnlevee);
    EXPECT_EQ(Contact(2).NumFiche, 3);
    EXPECT_EQ(Contact(1).NumRecAniv, 1);
    // B's entry stays at 1 as a placeholder of no contact, with date, lead and flag cleared and
    // the hidden label.
    EXPECT_EQ(IndexEntry(1).toHex(), Entry("ffffffff", "0000", "00", kHiddenAnniversaire, "00").toHex());

    // The recovery refills that placeholder with B's number 2, its date and its lead.
    ASSERT_TRUE(RecoverContact(d(), 1).Ok());
    EXPECT_EQ(Contact(1).NumRecAniv, 1);
    EXPECT_EQ(IndexEntry(1).toHex(), Entry("02000000", "0b00", "03", kAnniversaire, "01").toHex());
}

TEST_F(Lifecycle, RemovedContactsNameDayPlaceholderCarriesItsLabel)
{
    Add(QStringLiteral("MARTIN"), 0x0a, 0xc8);
    ASSERT_TRUE(RemoveContact(d(), 0).Ok());
    // MARTIN alone and removed: purging without dropping removed contacts leaves both of its
    // entries as placeholders, each with its own kind's hidden label.
    ASSERT_TRUE(PurgeContacts(d(), false).Ok());
    EXPECT_EQ(Index().toHex(), QByteArray(Entry("ffffffff", "0000", "00", kHiddenAnniversaire, "00") +
                                          Entry("ffffffff", "0000", "00", kHiddenFete, "00"))
                                   .toHex());
}

TEST_F(Purge, FailureAtAnyStepLeavesFilesAndPhotosAsTheyWere)
{
    // Snapshots to compare after each failed purge; the cases run one after another on the same
    // folder, so each must leave it as it found it.
    const QByteArray contacts = Contacts();
    const QByteArray index = Index();
    const QStringList files = PersodatFiles();
    // Each case makes one step fail: a photo rename, the writing of the new contact file (a folder
    // stands at its path), or renaming the new index or contact file into place.
    const struct
    {
        const char* Step;
        std::function<void()> Arrange;
        std::function<bool(const QString&, const QString&)> FailRename;
    } cases[] = {
        {"a photo cannot take its new name",
         {},
         [](const QString&, const QString& to) { return to.endsWith(QLatin1String("/Image7.bmp")); }},
        {"the new contact file cannot be written", [this] { QDir().mkdir(d().TmpPersoFileName); }, {}},
        {"the new index cannot take its name",
         {},
         [](const QString& from, const QString&) { return from.endsWith(QLatin1String("/Birthday.tmp")); }},
        {"the new contact file cannot take its name",
         {},
         [this](const QString& from, const QString&) { return from == d().TmpPersoFileName; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Step);
        if (c.Arrange) c.Arrange();
        const auto fail = c.FailRename;
        // For this case the platform renamer fails only the chosen rename and passes every other
        // one to RenameFile.
        const platform::TScopedHook<bool(const QString&, const QString&, bool)> renames(
            platform::FileRenamer(), [fail](const QString& from, const QString& to, bool replace) {
                if (fail && fail(from, to)) return false;
                return platform::RenameFile(from, to, replace);
            });
        const TPurgeResult r = PurgeContacts(d(), true);
        EXPECT_FALSE(r.Ok());
        EXPECT_FALSE(r.File.isEmpty());
        EXPECT_EQ(Contacts(), contacts);
        EXPECT_EQ(Index(), index);
        // Both files are open again, and the contact file still has its ten records after the
        // failure.
        EXPECT_TRUE(d().PersoFile.IsOpen());
        EXPECT_TRUE(d().BirthDayFile.IsOpen());
        EXPECT_EQ(d().PersoFile.Count(), 10);
        // The folder put at the new contact file's path is removed before the folder listing is
        // compared.
        QDir().rmdir(d().TmpPersoFileName);
        EXPECT_EQ(PersodatFiles(), files);
        // Image10.bmp and Image5.bmp keep their original contents, so no photo rename remains
        // after the failure.
        EXPECT_EQ(ReadFileBytes(Persodat() + "Image10.bmp"), "photo J");
        EXPECT_EQ(ReadFileBytes(Persodat() + "Image5.bmp"), "photo E");
    }
}

TEST(NumberedPhotoName, OnlyImageDigitsBmpInAnyCase)
{
    const struct
    {
        const char* Name;
        bool Numbered;
    } cases[] = {{"Image12.bmp", true},      {"IMAGE3.BMP", true},      {"image0.Bmp", true},
                 {"Image.bmp", false},       {"Image1a.bmp", false},    {"../Image1.bmp", false},
                 {"Image1.bmp/x", false},    {"sub/Image1.bmp", false}, {"Image1.bmp.txt", false},
                 {"../Kestrova.ini", false}, {"Image1.bmp\n", false},   {"", false}};
    // Only "Image", one or more digits and ".bmp", in any case, with nothing more: no folder, no
    // second extension, no trailing newline.
    for (const auto& c : cases)
        EXPECT_EQ(IsNumberedPhotoName(QString::fromLatin1(c.Name)), c.Numbered) << c.Name;
}

// ---- Conversion of the earlier contact file ------------------------------------------

namespace {

TOldDataPerso OldRecord(qint32 numFiche, const char* nom)
{
    // Earlier-format record with every field set; only record 2 is private, and its photo is named
    // after its number.
    TOldDataPerso o;
    o.NumFiche = numFiche;
    o.Prive = numFiche == 2;
    o.Nom = QString::fromLatin1(nom);
    o.Prenom = QStringLiteral("Élise");
    o.Ville = QStringLiteral("Nîmes");
    o.eMail = QStringLiteral("e@exemple.fr");
    o.Description = QStringLiteral("Mariage");
    o.Photo = QStringLiteral("Image%1.bmp").arg(numFiche);
    o.DateAniv = 0x0102;
    o.DateFete = 0x0304;
    o.DateAutre = 0x0506;
    o.AlarmeAniv = 1;
    o.AlarmeFete = 2;
    o.AlarmeAutre = 3;
    // Positions 7 and 8 lie outside the empty index; the conversion's rebuild replaces them.
    o.NumRecAniv = 7;
    o.NumRecFete = 8;
    o.NumRecAutre = -1;
    return o;
}

// The contact record the layout tables make of an earlier one: the common
// head, an empty Web, a pad, Annee 0, then the tail in its new place.
QByteArray Converted(const QByteArray& old)
{
    // The earlier record is 424 bytes and the new one 680 (344 + 251 + 1 + 2 + 41 + 16 + 1 + 6 + 3
    // + 3 + 12); old bytes 401 and 411 are not carried over, and zeros fill the new places.
    QByteArray rec = old.left(344);
    rec += QByteArray(251, '\0'); // Web
    rec += QByteArray(1, '\0');   // pad
    rec += Hex("0000");           // Annee
    rec += old.mid(344, 41);      // Description
    rec += old.mid(385, 16);      // Photo
    rec += QByteArray(1, '\0');   // pad
    rec += old.mid(402, 6);       // the three dates
    rec += old.mid(408, 3);       // the three leads
    rec += QByteArray(3, '\0');   // pad
    rec += old.mid(412, 12);      // the three positions
    return rec;
}

// The same with the three positions a rebuilt date index gives it.
QByteArray WithPositions(QByteArray rec, qint32 first)
{
    // Overwrites the last 12 bytes with three little-endian positions first, first + 1 and first +
    // 2; first 3 gives 03000000 04000000 05000000.
    for (int k = 0; k < 3; ++k) {
        const qint32 at = first + k;
        for (int b = 0; b < 4; ++b)
            rec[rec.size() - 12 + 4 * k + b] = char((at >> (8 * b)) & 0xFF);
    }
    return rec;
}

} // namespace

TEST_F(Lifecycle, EarlierFileOfTwoRecordsBecomesTwoContactsAndIsKeptAside)
{
    // MARTIN is number 1, and DURAND is number 2 and private.
    const QByteArray old = OldRecord(1, "MARTIN").encode() + OldRecord(2, "DURAND").encode();
    ASSERT_EQ(old.size(), 2 * 424);
    ASSERT_TRUE(WriteFileBytes(d().OldPersoFileName, old));
    int pumped = 0;

    // The callback runs once per converted record, twice here.
    const TConversionResult r = ConvertOldContactFile(d(), [&pumped] { ++pumped; });
    ASSERT_TRUE(r.Ok()) << r.File.toStdString();
    EXPECT_EQ(r.Converted, 2);
    EXPECT_EQ(pumped, 2);
    // With the date index rebuilt from them in the same update.
    EXPECT_EQ(Contacts().toHex(), QByteArray(WithPositions(Converted(old.left(424)), 0) +
                                             WithPositions(Converted(old.mid(424)), 3))
                                      .toHex());
    EXPECT_EQ(r.Entries, 6);
    ASSERT_EQ(Index().size(), 6 * 52);
    // Entry 3 is DURAND's birthday, the first entry of contact 2.
    EXPECT_EQ(EntryAt(3).NumFiche, 2);
    // Entry 5, DURAND's other date, carries the description as its label.
    EXPECT_EQ(EntryAt(5).Description, u"Mariage");
    EXPECT_TRUE(d().PersoFile.IsOpen());
    EXPECT_EQ(d().PersoFile.Count(), 2);
    // The earlier file is gone from its name and kept byte for byte under a new name beside it.
    EXPECT_FALSE(QFileInfo::exists(d().OldPersoFileName));
    EXPECT_EQ(r.KeptAs, u"Fileper.fic.bak");
    EXPECT_EQ(ReadFileBytes(d().OldPersoFileName + ".bak"), old);
}

TEST_F(Lifecycle, EarlierFileIsNeverKeptOverAnEarlierCopy)
{
    ASSERT_TRUE(WriteFileBytes(d().OldPersoFileName, OldRecord(1, "MARTIN").encode()));
    // A copy from an earlier run already holds the .bak name.
    ASSERT_TRUE(WriteFileBytes(d().OldPersoFileName + ".bak", "older"));
    const TConversionResult r = ConvertOldContactFile(d());
    ASSERT_TRUE(r.Ok());
    // The new copy takes .bak2, and the older copy keeps its content.
    EXPECT_EQ(r.KeptAs, u"Fileper.fic.bak2");
    EXPECT_EQ(ReadFileBytes(d().OldPersoFileName + ".bak"), "older");
}

TEST_F(Lifecycle, ConversionThatCannotReplaceTheContactFileChangesNothing)
{
    // An existing contact whose file must stay untouched.
    Add(QStringLiteral("ACTUEL"), 0);
    const QByteArray contacts = Contacts();
    const QByteArray old = OldRecord(1, "MARTIN").encode();
    ASSERT_TRUE(WriteFileBytes(d().OldPersoFileName, old));
    // Every rename of the earlier file fails; other renames go through.
    const platform::TScopedHook<bool(const QString&, const QString&, bool)> renames(
        platform::FileRenamer(), [this](const QString& from, const QString& to, bool replace) {
            return from != d().OldPersoFileName && platform::RenameFile(from, to, replace);
        });
    const QByteArray index = Index();
    const TConversionResult r = ConvertOldContactFile(d());
    EXPECT_FALSE(r.Ok());
    // The failure names the earlier file, and the contact file, the index and the earlier file all
    // keep their bytes.
    EXPECT_EQ(r.File, d().OldPersoFileName);
    EXPECT_EQ(Contacts(), contacts);
    EXPECT_EQ(Index(), index);
    EXPECT_EQ(ReadFileBytes(d().OldPersoFileName), old);
    EXPECT_TRUE(d().PersoFile.IsOpen());
}
