// The name-day calendar's operations without their dialogs: list entries,
// the tolerant search, the exact look-up, adding into a free slot or at the
// end, marking a record free, and the wording of the day dialog.
#include "addressbook/NameDays.h"
#include "NameDaysFixture.h"
#include "StepFailure.h"
#include "TestEnv.h"
#include "shared/FilePerso.h"
#include "shared/UDeclar.h"
#include "shared/UtilDate.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// One list entry as typed, with the day and month it should give.
struct TEntryCase
{
    const char* Entry;
    int Day;
    int Month;
};

// Names each case in the test output by its entry.
void PrintTo(const TEntryCase& c, std::ostream* os)
{
    *os << c.Entry;
}

class ListEntry : public ::testing::TestWithParam<TEntryCase>
{
};

// Each test writes SmallFetes afresh and opens it, so additions and deletions never carry over
// from one test to the next.
class Calendar : public ::testing::Test
{
protected:
    Calendar()
    {
        WriteFileBytes(d().FetesFileName, SmallFetes());
        EXPECT_TRUE(d().FetesFile.OpenExisting(d().FetesFileName));
    }
    UDeclar& d() { return env.Decl(); }
    QByteArray Bytes() { return ReadFileBytes(d().FetesFileName); }
    // Records are 28 bytes long; record n starts at byte n × 28.
    QByteArray Record(qint64 n) { return Bytes().mid(n * 28, 28); }

    TTestEnv env;
};

} // namespace

// Lets EXPECT_EQ compare TFeteDate lists field by field: day, month and record number.
static bool operator==(const TFeteDate& a, const TFeteDate& b)
{
    return a.Day == b.Day && a.Month == b.Month && a.Record == b.Record;
}

TEST_P(ListEntry, GivesItsDayAndMonth)
{
    const TEntryCase c = GetParam();
    EXPECT_EQ(GetDay(QString::fromUtf8(c.Entry)), c.Day);
    EXPECT_EQ(GetMonth(QString::fromUtf8(c.Entry)), c.Month);
}

// Month names match whatever their case or accents (février, FEVRIER, aout, Decembre), and blanks
// around the entry are ignored. A missing or non-numeric day gives 0; an unknown month gives 0
// while the day is kept.
INSTANTIATE_TEST_SUITE_P(Months, ListEntry,
                         ::testing::Values(TEntryCase{"1 janvier", 1, 1}, TEntryCase{"14 février", 14, 2},
                                           TEntryCase{"14 FEVRIER", 14, 2}, TEntryCase{"3 mars", 3, 3},
                                           TEntryCase{"4 avril", 4, 4}, TEntryCase{"5 mai", 5, 5},
                                           TEntryCase{"6 juin", 6, 6}, TEntryCase{"7 juillet", 7, 7},
                                           TEntryCase{"15 août", 15, 8}, TEntryCase{"15 aout", 15, 8},
                                           TEntryCase{"9 septembre", 9, 9}, TEntryCase{"10 octobre", 10, 10},
                                           TEntryCase{"11 novembre", 11, 11},
                                           TEntryCase{"25 décembre", 25, 12},
                                           TEntryCase{"25 Decembre", 25, 12}, TEntryCase{"  8 mai ", 8, 5},
                                           TEntryCase{"mai", 0, 5}, TEntryCase{"x mai", 0, 5},
                                           TEntryCase{"12 germinal", 12, 0}));

TEST(ListEntry, IsTheDayWithoutZeroAndTheMonthName)
{
    EXPECT_EQ(DateEntry(1, 5), QStringLiteral("1 mai"));
    EXPECT_EQ(DateEntry(14, 2), QStringLiteral("14 février"));
    // Every month's entry reads back to its own number, so DateEntry and GetMonth agree for all
    // twelve months.
    for (quint16 month = 1; month <= 12; ++month)
        EXPECT_EQ(GetMonth(DateEntry(9, month)), month) << month;
}

TEST(CountText, KeepsItsBlanks)
{
    // Zero dates give no text at all. One date takes the singular and more take the plural, both
    // with a blank at each end.
    EXPECT_EQ(GetNombreDate(0), QString());
    EXPECT_EQ(GetNombreDate(1), QStringLiteral(" 1 date a été trouvée "));
    EXPECT_EQ(GetNombreDate(3), QStringLiteral(" 3 dates ont été trouvées "));
}

TEST_F(Calendar, SearchIgnoresCaseAccentsAndSignsSkipsFreeSlotsInFileOrder)
{
    const QList<TFeteDate> elodie{{22, 10, 0}, {19, 2, 3}};
    // Each date found carries its record number, 0 and 3 for the two Elodies, in file order. An
    // accent, a capital or a hyphen in the name changes nothing.
    EXPECT_EQ(ChercherDates(d(), QStringLiteral("élodie")), elodie);
    EXPECT_EQ(ChercherDates(d(), QStringLiteral("Élo-die")), elodie);
    EXPECT_EQ(ChercherDates(d(), QStringLiteral("jean")), (QList<TFeteDate>{{24, 6, 4}}));
    EXPECT_TRUE(ChercherDates(d(), QStringLiteral("Zoé")).isEmpty());
    // With the file closed, the search returns an empty list.
    d().FetesFile.Close();
    EXPECT_TRUE(ChercherDates(d(), QStringLiteral("élodie")).isEmpty());
}

TEST_F(Calendar, ExactLookUpNeedsTheStoredNameAndDay)
{
    // The look-up returns the record number, or -1. It compares the stored form exactly: capitals,
    // the accent of ÉLODIE, and the day number.
    EXPECT_EQ(FeteExiste(d(), QStringLiteral("ELODIE"), 236), 0);
    EXPECT_EQ(FeteExiste(d(), QStringLiteral("ÉLODIE"), 356), 3);
    EXPECT_EQ(FeteExiste(d(), QStringLiteral("ÉLODIE"), 236), -1);
    EXPECT_EQ(FeteExiste(d(), QStringLiteral("Elodie"), 236), -1);
    EXPECT_EQ(FeteExiste(d(), QStringLiteral("?LODIE"), 307), 1); // the caller never asks for a free slot
}

TEST_F(Calendar, AdditionsFillTheFreeSlotThenGoAtTheEnd)
{
    // GetNumRec gives the record the next addition goes to: first the free slot 1, then 5, one
    // past the five records.
    EXPECT_EQ(GetNumRec(d()), 1);
    // 66 is 5 May counted from 1 March (31 + 30 + 5). It fills record 1, and the file stays at 140
    // bytes.
    EXPECT_EQ(WriteFete(d(), QStringLiteral("ZOÉ"), 66), 1); // 5 May
    EXPECT_EQ(Bytes().size(), 5 * 28);
    EXPECT_EQ(Record(1), FeteImage("ZO\xC9", 66));
    EXPECT_EQ(GetNumRec(d()), 5);
    // The name is cut to 25 characters. The record's last two bytes hold the day, low byte first:
    // 0x6E + 0x01 × 256 = 366.
    EXPECT_EQ(WriteFete(d(), QStringLiteral("AUGUSTINE-MARIE-JOSÉPHINE-ROSE"), 366), 5); // 29 February
    EXPECT_EQ(Record(5), FeteImage("AUGUSTINE-MARIE-JOS\xC9PHINE", 366));
    EXPECT_EQ(Record(5).right(2), QByteArray::fromHex("6e01"));
    d().FetesFile.Close();
    EXPECT_EQ(WriteFete(d(), QStringLiteral("ZOÉ"), 66), -1);
}

TEST_F(Calendar, DeletionMarksTheRecordFree)
{
    // Freeing record 3 rewrites only its first byte as '?', keeping its size and day. A record
    // already free, a negative number and one past the last (records 0 to 4) are refused, and
    // afterwards the search finds only record 0.
    EXPECT_TRUE(DelRecord(d(), 3));
    EXPECT_EQ(Record(3), FeteImage("?LODIE", 356));
    EXPECT_EQ(Bytes().size(), 5 * 28);
    EXPECT_FALSE(DelRecord(d(), 3)); // already free
    EXPECT_FALSE(DelRecord(d(), -1));
    EXPECT_FALSE(DelRecord(d(), 5));
    EXPECT_EQ(ChercherDates(d(), QStringLiteral("Elodie")), (QList<TFeteDate>{{22, 10, 0}}));
}

TEST_F(Calendar, AnAdditionOrADeletionThatCannotBeSavedWholeLeavesTheCalendarAsItWas)
{
    // A free slot is reused in place: a torn write would leave half a name
    // live on that day. The calendar is saved whole instead.
    const QByteArray before = Bytes();
    const struct
    {
        const char* Why;
        bool (*Change)(UDeclar&);
    } changes[] = {
        {"addition in the free slot",
         [](UDeclar& d) { return WriteFete(d, QStringLiteral("ZOÉ"), 66) >= 0; }},
        {"deletion", [](UDeclar& d) { return DelRecord(d, 3); }},
    };
    // Each change is tried once with the flush failing and once with the rename failing. Either
    // way it reports failure, the file is byte for byte as before and still open, and no
    // Fetes.dat.* file is left in the data folder.
    for (const auto& change : changes) {
        for (const bool renameFails : {false, true}) {
            SCOPED_TRACE(std::string(change.Why) + (renameFails ? ", rename" : ", flush"));
            {
                // Both failures end with this inner scope, before the file is read back.
                const TFlushFailure flush(renameFails ? -1 : 0);
                const TRenameFailure rename(renameFails ? 0 : -1);
                EXPECT_FALSE(change.Change(d()));
            }
            EXPECT_EQ(Bytes(), before);
            EXPECT_TRUE(d().FetesFile.IsOpen());
            EXPECT_EQ(QDir(d().PersodatDir).entryList({QStringLiteral("Fetes.dat.*")}, QDir::Files),
                      QStringList());
        }
    }
}

TEST(StorablePrenom, BeginsWithALetterTheFileCanHold)
{
    // A name must begin with a letter the one-byte file can hold. Ł cannot be held, and a blank, a
    // digit, a hyphen or '?' may not come first; an empty name is refused too.
    for (const char* good : {"ÉLODIE", "ZOÉ", "ANNE-MARIE", "X"})
        EXPECT_TRUE(IsStorablePrenom(QString::fromUtf8(good))) << good;
    for (const char* bad : {"", "?LODIE", "1ANNE", "-ANNE", " ANNE", "ŁUKASZ"})
        EXPECT_FALSE(IsStorablePrenom(QString::fromUtf8(bad))) << bad;
}

TEST(SaintsWording, NamesYesterdayTodayTomorrowAndOtherDays)
{
    const TFormatSettings fr = TFormatSettings::FromLocale(QLocale(QLocale::French, QLocale::France));
    // Today is given at midday (+0.5) while each day shown is a whole day, and the wording still
    // counts whole days.
    const double today = FromQDate(QDate(2024, 3, 15)) + 0.5;
    const struct
    {
        int Offset;
        const char* Jour;
        const char* Fete;
        const char* Date;
        bool Link;
    } cases[] = {
        {0, "Aujourd'hui", "nous fêtons les", "vendredi,  15 mars", false},
        {1, "Demain", "nous fêterons les", "samedi,  16 mars", false},
        {-1, "Hier", "nous fêtions les", "jeudi,  14 mars", false},
        {2, "", "On fête les", "Le 17 mars", true},
        {-20, "", "On fête les", "Le 24 février", true},
    };
    // Only days two or more away get an empty day word, "On fête les", a date starting "Le" and
    // the link back. Twenty days back reaches into February.
    for (const auto& c : cases) {
        const TSaintsWording w = SaintsWording(fr, today, FromQDate(QDate(2024, 3, 15).addDays(c.Offset)));
        EXPECT_EQ(w.Jour, QString::fromUtf8(c.Jour)) << c.Offset;
        EXPECT_EQ(w.Fete, QString::fromUtf8(c.Fete)) << c.Offset;
        EXPECT_EQ(w.Date, QString::fromUtf8(c.Date)) << c.Offset;
        EXPECT_EQ(w.Link, c.Link) << c.Offset;
    }
}

TEST(ShippedCalendar, FindsTheDatesOfAFirstNameWrittenWithoutItsAccent)
{
    TTestEnv env;
    UDeclar& d = env.Decl();
    // The calendar shipped in Prgdat is opened read-only, so this test cannot change it.
    ASSERT_TRUE(d.FetesFile.OpenReadOnly(TTestEnv::ProgramDir() + QStringLiteral("Prgdat/Fetes.dat")));
    const QList<TFeteDate> elodie = ChercherDates(d, QStringLiteral("Elodie"));
    ASSERT_EQ(elodie.size(), 1);
    EXPECT_EQ(DateEntry(elodie[0].Day, elodie[0].Month), QStringLiteral("22 octobre"));
    QStringList joseph;
    for (const TFeteDate& date : ChercherDates(d, QStringLiteral("joseph")))
        joseph << DateEntry(date.Day, date.Month);
    // Joseph's two dates come back in the order the search returns them.
    EXPECT_EQ(joseph, (QStringList{QStringLiteral("19 mars"), QStringLiteral("27 août")}));
}
