// The date-index entries a contact's save writes, checked byte for byte.
#include "shared/DateIndexEntries.h"
#include "RecordBytes.h"
#include "TestEnv.h"
#include "shared/UDeclar.h"

#include <gtest/gtest.h>

namespace {

constexpr auto* Entry = &BirthDayEntryBytes;

const char* const kAnniversaire = "23416e6e6976657273616972 65"; // "#Anniversaire"
const char* const kFete = "2346ea7465";                          // "#Fête"
const char* const kMariage = "4d61726961676520";                 // "Mariage "

class DateIndexEntries : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(d().BirthDayFile.OpenOrCreate(d().BirthDayFileName)); }
    UDeclar& d() { return env.Decl(); }
    QByteArray FileBytes() { return ReadFileBytes(d().BirthDayFile.FileName()); }

    TTestEnv env;
};

} // namespace

TEST(GetDescript, BirthdayAndNameDayHaveTheirMarksTheOtherDateItsLabel)
{
    EXPECT_EQ(GetDescript(dkAnniversaire, QStringLiteral("Mariage")), u"#Anniversaire");
    EXPECT_EQ(GetDescript(dkFete, QStringLiteral("Mariage")), u"#Fête");
    EXPECT_EQ(GetDescript(dkAutre, QStringLiteral("Mariage")), u"Mariage");
}

TEST_F(DateIndexEntries, SetDateIsWrittenArmedWithItsLeadAndContact)
{
    ASSERT_TRUE(SaveDataBirthday(d(), 0, 7, 3, dkFete, 307, QStringLiteral("Mariage")));
    EXPECT_EQ(FileBytes().toHex(), Entry("07000000", "3301", "03", kFete, "01").toHex());
}

TEST_F(DateIndexEntries, ClearedDateKeepsItsSlotUnarmedWithDayCodeZero)
{
    ASSERT_TRUE(SaveDataBirthday(d(), 0, 7, 3, dkAnniversaire, 120, QString()));
    ASSERT_TRUE(SaveDataBirthday(d(), 1, 7, 2, dkAutre, 0, QStringLiteral("Mariage ")));
    ASSERT_TRUE(SaveDataBirthday(d(), 0, 7, 3, dkAnniversaire, 0, QString())); // cleared in place
    EXPECT_EQ(FileBytes().toHex(), QByteArray(Entry("07000000", "0000", "03", kAnniversaire, "00") +
                                              Entry("07000000", "0000", "02", kMariage, "00"))
                                       .toHex());
}

TEST_F(DateIndexEntries, NoIndexWritesNothing)
{
    EXPECT_TRUE(SaveDataBirthday(d(), -1, 7, 3, dkAnniversaire, 120, QString()));
    EXPECT_TRUE(FileBytes().isEmpty());
}

TEST_F(DateIndexEntries, OtherDateLabelIsCutToFortyCharacters)
{
    ASSERT_TRUE(SaveDataBirthday(d(), 0, 1, 0, dkAutre, 1, QString(45, QLatin1Char('x'))));
    EXPECT_EQ(FileBytes().toHex(),
              Entry("01000000", "0100", "00", QByteArray(40, 'x').toHex().constData(), "01").toHex());
}

TEST_F(DateIndexEntries, SaveBirthDayWritesTheContactsEntriesAtItsOwnIndexes)
{
    ASSERT_TRUE(SaveDataBirthday(d(), 0, 1, 0, dkAnniversaire, 5, QString()));
    ASSERT_TRUE(SaveDataBirthday(d(), 1, 1, 0, dkAnniversaire, 6, QString()));
    TDataPerso& p = d().DataPerso;
    p.NumFiche = 258;
    p.Description = QStringLiteral("Mariage ");
    p.DateAniv = 307;
    p.AlarmeAniv = 3;
    p.NumRecAniv = 1;
    p.DateFete = 12;
    p.NumRecFete = -1; // no entry yet: left alone
    p.DateAutre = 0;
    p.AlarmeAutre = 2;
    p.NumRecAutre = 0;
    ASSERT_TRUE(SaveBirthDay(d()));
    EXPECT_EQ(FileBytes().toHex(), QByteArray(Entry("02010000", "0000", "02", kMariage, "00") +
                                              Entry("02010000", "3301", "03", kAnniversaire, "01"))
                                       .toHex());
}

TEST_F(DateIndexEntries, BlankEntryBelongsToNoContact)
{
    ASSERT_TRUE(SaveDataBirthday(d(), 0, 4, 5, dkAnniversaire, 120, QString()));
    ASSERT_TRUE(BlankDataBirthday(d(), 0, dkAnniversaire));
    EXPECT_EQ(FileBytes().toHex(), Entry("ffffffff", "0000", "00", kAnniversaire, "00").toHex());
}

TEST_F(DateIndexEntries, WriteFailureIsReported)
{
    d().BirthDayFile.Close();
    EXPECT_FALSE(SaveDataBirthday(d(), 0, 1, 0, dkAnniversaire, 5, QString()));
    d().DataPerso.NumRecAniv = 0;
    d().DataPerso.DateAniv = 5;
    EXPECT_FALSE(SaveBirthDay(d()));
}
