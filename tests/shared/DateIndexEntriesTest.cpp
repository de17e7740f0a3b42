// The date-index entries a contact's save writes, checked byte for byte.
#include "shared/DateIndexEntries.h"
#include "RecordBytes.h"
#include "TestEnv.h"
#include "shared/UDeclar.h"

#include <gtest/gtest.h>

namespace {

// Entry builds one expected entry image from its hex pieces, given in the order the tests pass
// them: contact number, day code, lead, label and armed flag.
constexpr auto* Entry = &BirthDayEntryBytes;

// Labels expected in an entry: the marks GetDescript gives a birthday and a name day, and an
// other-date label with its trailing blank kept.
const char* const kAnniversaire = "23416e6e6976657273616972 65"; // "#Anniversaire"
const char* const kFete = "2346ea7465";                          // "#Fête"
const char* const kMariage = "4d61726961676520";                 // "Mariage "

// Opens the date-index file of a fresh test environment before each test, so FileBytes can compare
// every byte the test wrote.
class DateIndexEntries : public ::testing::Test
{
protected:
    // The assertion stops the test in SetUp when the file cannot be opened or created, so Put
    // never writes to an unopened file.
    void SetUp() override { ASSERT_TRUE(d().BirthDayFile.OpenOrCreate(d().BirthDayFileName)); }
    UDeclar& d() { return env.Decl(); }
    QByteArray FileBytes() { return ReadFileBytes(d().BirthDayFile.FileName()); }
    // The entry of one date as a save makes it, written at Index.
    bool Put(qint64 index, qint32 numFiche, quint8 lead, int kind, NumDate date, const QString& description)
    {
        // MakeDataBirthday builds the entry and Write places it at the record index; writing an
        // index that already exists replaces that entry, which the cleared-date test relies on.
        return d().BirthDayFile.Write(index, MakeDataBirthday(numFiche, lead, kind, date, description));
    }

    TTestEnv env;
};

} // namespace

TEST(GetDescript, BirthdayAndNameDayHaveTheirMarksTheOtherDateItsLabel)
{
    // The label argument only shows through for dkAutre; the two marked kinds give their mark
    // whatever label is passed.
    EXPECT_EQ(GetDescript(dkAnniversaire, QStringLiteral("Mariage")), u"#Anniversaire");
    EXPECT_EQ(GetDescript(dkFete, QStringLiteral("Mariage")), u"#Fête");
    EXPECT_EQ(GetDescript(dkAutre, QStringLiteral("Mariage")), u"Mariage");
}

TEST_F(DateIndexEntries, SetDateIsWrittenArmedWithItsLeadAndContact)
{
    // Day code 307 is 0x0133, written low byte first as 33 01; lead 3 is one byte, and a non-zero
    // date arms the entry with 01.
    ASSERT_TRUE(Put(0, 7, 3, dkFete, 307, QStringLiteral("Mariage")));
    EXPECT_EQ(FileBytes().toHex(), Entry("07000000", "3301", "03", kFete, "01").toHex());
}

TEST_F(DateIndexEntries, ClearedDateKeepsItsSlotUnarmedWithDayCodeZero)
{
    ASSERT_TRUE(Put(0, 7, 3, dkAnniversaire, 120, QString()));
    ASSERT_TRUE(Put(1, 7, 2, dkAutre, 0, QStringLiteral("Mariage ")));
    // Rewriting index 0 with date 0 replaces the first entry instead of adding one, so the file
    // still holds two entries, each with day code 0000 and flag 00.
    ASSERT_TRUE(Put(0, 7, 3, dkAnniversaire, 0, QString())); // cleared in place
    EXPECT_EQ(FileBytes().toHex(), QByteArray(Entry("07000000", "0000", "03", kAnniversaire, "00") +
                                              Entry("07000000", "0000", "02", kMariage, "00"))
                                       .toHex());
}

TEST_F(DateIndexEntries, OtherDateLabelIsCutToFortyCharacters)
{
    // Of the 45 characters given, only the first 40 reach the entry; date 1 is written as 01 00
    // and arms it.
    ASSERT_TRUE(Put(0, 1, 0, dkAutre, 1, QString(45, QLatin1Char('x'))));
    EXPECT_EQ(FileBytes().toHex(),
              Entry("01000000", "0100", "00", QByteArray(40, 'x').toHex().constData(), "01").toHex());
}

TEST(IsOwnEntry, OnlyTheContactsOwnEntryOrAnEmptyOneOfNoContact)
{
    // Each case gives an entry's owner number and date and whether IsOwnEntry accepts it for
    // contact 7.
    const struct
    {
        const char* Why;
        qint32 NumFiche;
        NumDate Date;
        bool Own;
    } cases[] = {
        {"its own, set", 7, 120, true},
        {"its own, cleared", 7, 0, true},
        {"of no contact and empty", FicheEnlevee, 0, true},
        {"of no contact but dated", FicheEnlevee, 120, false},
        {"another contact's alarm", 8, 120, false},
        {"another contact's cleared date", 8, 0, false},
        {"a discarded record's number", FicheSupprimee, 0, false},
    };
    for (const auto& c : cases) {
        TDataBirthDay e;
        e.NumFiche = c.NumFiche;
        e.NumDate = c.Date;
        EXPECT_EQ(IsOwnEntry(e, 7), c.Own) << c.Why;
    }
}
