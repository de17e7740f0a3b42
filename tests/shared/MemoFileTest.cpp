/*
 * Tests for the memo record file: creating it on open, finding a free slot, appending, writing and
 * reading records, period names, expiry and change checks, text export, whole-file save, and
 * rolling memos forward one record at a time or across the whole file. The MemoFile fixture fixes
 * today at 13 January 2011, writes raw 224-byte record images with WriteFileBytes, opens them
 * through OpenMemoFile and then inspects the bytes on disk. Every image has a marked pad byte at
 * offset 1, and a rewrite zeroes pads, so that byte shows which records were written again. The
 * whole-file roll tests use the record-by-record roll, run on the same fixture, as the reference
 * result.
 */
#include "RecordBytes.h"
#include "TestEnv.h"
#include "shared/TypedFile.h"
#include "shared/UtilDate.h"
#include "shared/UtilFil4.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <ostream>

#include <gtest/gtest.h>

namespace {

// Gives the day value the records store for a calendar date, at midnight.
double D(int y, int m, int d)
{
    return FromQDate(QDate(y, m, d));
}
double LastMs(int y, int m, int d)
{
    // A day is 86400000 ms, so 86399999/86400000 is the fraction at 23:59:59.999: the result is
    // still the same calendar day, which lets the tests check that day comparisons ignore the
    // time.
    return D(y, m, d) + 86399999.0 / 86400000.0;
}

// A shown memo anchored on DateRef. The pad byte at 1 is marked, so that a
// rewrite of the record (which zeroes pads) shows.
QByteArray RdvImage(quint8 periodicite, double dateRef, const char* libelle = "")
{
    // The :: qualifier reaches the helper that takes a TRdvSpec; the argument type tells it apart
    // from this three-argument overload.
    QByteArray bytes =
        ::RdvImage(TRdvSpec{.Periodicite = periodicite, .DateRef = dateRef, .Libelle = libelle});
    bytes[1] = '\xAA';
    return bytes;
}

class MemoFile : public ::testing::Test
{
protected:
    // Every MemoFile expectation about expiry, free slots and roll-forward depends on this fixed
    // today.
    void SetUp() override { env.Decl().Clock.SetToday(QDate(2011, 1, 13)); }

    QString Path() { return env.Decl().PersodatDir + QStringLiteral("Memo.fic"); }
    void Open(const QByteArray& bytes)
    {
        // The raw images go to disk first, so OpenMemoFile sees exactly the bytes each test built.
        ASSERT_TRUE(WriteFileBytes(Path(), bytes));
        ASSERT_TRUE(OpenMemoFile(env.Decl()));
    }

    // Provides Decl(): the clock, the PersodatDir directory, the memo file handle and the user's
    // date format.
    TTestEnv env;
};

} // namespace

TEST_F(MemoFile, OpenCreatesAMissingFile)
{
    ASSERT_FALSE(QFile::exists(Path()));
    ASSERT_TRUE(OpenMemoFile(env.Decl()));
    EXPECT_EQ(env.Decl().MemoFileName, Path());
    EXPECT_TRUE(QFile::exists(Path()));
    // On an empty file the free record is 0, the append position.
    EXPECT_EQ(GetFreeRdvRecord(env.Decl()), 0);
    CloseMemoFile(env.Decl());
    EXPECT_FALSE(env.Decl().MemoFile.IsOpen());
    // A second close of an already closed file must be harmless.
    CloseMemoFile(env.Decl());
}

TEST_F(MemoFile, ANewMemoTakesTheSlotOfTheFirstExpiredOneOff)
{
    // Trace for today 13 January: record 0 is periodic, record 1 is a one-off on today's date, and
    // record 2 is a one-off at yesterday's last millisecond, so 2 is the first expired one; record
    // 3 is also expired but comes later.
    Open(RdvImage(prHebdomadaire, D(2010, 1, 4)) + // periodic: never expired
         RdvImage(prUnique, D(2011, 1, 13)) +      // one-off today: not expired
         RdvImage(prUnique, LastMs(2011, 1, 12)) + // one-off yesterday: expired
         RdvImage(prUnique, D(2010, 5, 5)));
    EXPECT_EQ(GetFreeRdvRecord(env.Decl()), 2);

    TDataRdv rec;
    InitRdvRecord(rec);
    rec.Libelle = QStringLiteral("Nouveau");
    rec.DateRef = D(2011, 2, 1);
    ASSERT_TRUE(AppendRdvRecord(env.Decl(), rec));
    const QByteArray bytes = ReadFileBytes(Path());
    // Four records of 224 bytes: the new memo reused slot 2 instead of being appended.
    ASSERT_EQ(bytes.size(), 4 * 224); // the file did not grow
    // Offset 33 in record 2 holds the text: a length byte of 7, then the seven letters.
    EXPECT_EQ(bytes.mid(2 * 224 + 33, 8), QByteArray("\x07Nouveau"));
    // With slot 2 taken, the next expired one-off is record 3.
    EXPECT_EQ(GetFreeRdvRecord(env.Decl()), 3);
}

TEST_F(MemoFile, WithoutAnExpiredMemoTheNewOneIsAppended)
{
    QByteArray blank(224, '\0');
    Open(RdvImage(prMensuel, D(2000, 1, 1)) + RdvImage(prUnique, D(2012, 1, 1)));
    // Neither memo is expired, so the free index equals the count, 2, and the append grows the
    // file to 3.
    EXPECT_EQ(GetFreeRdvRecord(env.Decl()), 2);
    ASSERT_TRUE(AppendRdvRecord(env.Decl(), TDataRdv()));
    EXPECT_EQ(env.Decl().MemoFile.Count(), 3);

    // A blank record (all zero but the one-off code) is a free slot.
    blank[214] = 7;
    Open(RdvImage(prMensuel, D(2000, 1, 1)) + blank);
    // The blank record is a one-off with date 0, long past, so it counts as expired and record 1
    // is returned.
    EXPECT_EQ(GetFreeRdvRecord(env.Decl()), 1);
}

TEST_F(MemoFile, ErrorsAreReportedToTheCaller)
{
    TDataRdv rec;
    // -1 signals a file that is not open; the write calls report the same state with false.
    EXPECT_EQ(GetFreeRdvRecord(env.Decl()), -1); // not open
    EXPECT_FALSE(AppendRdvRecord(env.Decl(), rec));
    EXPECT_FALSE(WriteRdvRecord(env.Decl(), 0, rec));

    Open(RdvImage(prMensuel, D(2000, 1, 1)));
    // With one record, index 3 is refused, while index 1, equal to the count, is accepted.
    EXPECT_FALSE(WriteRdvRecord(env.Decl(), 3, rec)); // beyond the end
    EXPECT_TRUE(WriteRdvRecord(env.Decl(), 1, rec));
}

TEST_F(MemoFile, AFailedReadGivesTheBlankRecord)
{
    Open(RdvImage(prMensuel, D(2011, 1, 3), "Loyer"));
    TDataRdv rec;
    ASSERT_TRUE(ReadRdvRecord(env.Decl(), 0, rec));
    EXPECT_EQ(rec.Libelle, u"Loyer");
    EXPECT_EQ(rec.Periodicite, prMensuel);

    // Every field set, so that a field the failed read forgets to clear shows.
    rec.Valide = 1;
    rec.DateRdv = D(2011, 1, 5);
    rec.EndMonth = true;
    rec.Day = 3;
    rec.IsSameDay = true;
    rec.Delai = 4;
    rec.Show = true;
    // Index 1 lies past the single record: the call returns false and resets rec to the blank
    // record.
    EXPECT_FALSE(ReadRdvRecord(env.Decl(), 1, rec));
    EXPECT_TRUE(rec.Libelle.isEmpty());
    EXPECT_EQ(rec.Periodicite, prUnique);
    EXPECT_EQ(rec.DateRef, 0.0);
    EXPECT_FALSE(rec.Show);
    // A blank record is a one-off dated 0, so it is always expired and is available as a free
    // slot.
    EXPECT_TRUE(IsRdvExpired(env.Decl().Clock, rec.Periodicite, rec.DateRef)); // a free slot, never shown
    QByteArray blank(224, '\0'); // all zero but the one-off period code
    blank[214] = 7;
    // The blank encodes to all zeros except byte 214, the period code, which holds 7, the one-off
    // code.
    EXPECT_EQ(rec.encode().toHex(), blank.toHex());
}

struct PeriodCase
{
    int code;
    const char* text;
};
// Lets gtest name each case by its code rather than by the struct's raw bytes.
void PrintTo(const PeriodCase& c, std::ostream* os)
{
    *os << c.code;
}

class PeriodiciteToStrTable : public ::testing::TestWithParam<PeriodCase>
{
};

TEST_P(PeriodiciteToStrTable, Text)
{
    EXPECT_EQ(PeriodiciteToStr(static_cast<quint8>(GetParam().code)), QString::fromLatin1(GetParam().text));
}

// Codes 0 to 7 each have a name. 131 gives Bimestriel and 128 gives Hebdomadaire, because the top
// bit is dropped: 131-128=3 and 128-128=0. Codes 8 and 255 have no name and give an empty string.
INSTANTIATE_TEST_SUITE_P(Table, PeriodiciteToStrTable,
                         ::testing::Values(PeriodCase{0, "Hebdomadaire"}, PeriodCase{1, "Bimensuel"},
                                           PeriodCase{2, "Mensuel"}, PeriodCase{3, "Bimestriel"},
                                           PeriodCase{4, "Trimestriel"}, PeriodCase{5, "Semestriel"},
                                           PeriodCase{6, "Annuel"}, PeriodCase{7, "Unique"},
                                           PeriodCase{131, "Bimestriel"}, // top bit ignored
                                           PeriodCase{128, "Hebdomadaire"}, PeriodCase{8, ""},
                                           PeriodCase{255, ""}));

struct ExpiredCase
{
    const char* what;
    quint8 periodicite;
    double dateRef;
    bool expired;
};
void PrintTo(const ExpiredCase& c, std::ostream* os)
{
    *os << c.what;
}

class IsRdvExpiredTable : public ::testing::TestWithParam<ExpiredCase>
{
};

TEST_P(IsRdvExpiredTable, OnThirteenthOfJanuary)
{
    TClock clock;
    // The clock is set late on 13 January to show that a one-off expires only when its day is
    // before today's, whatever the hour.
    clock.SetNow(QDateTime(QDate(2011, 1, 13), QTime(23, 30)));
    EXPECT_EQ(IsRdvExpired(clock, GetParam().periodicite, GetParam().dateRef), GetParam().expired);
}

// Only the one-off period can expire. A date of 0.0, the blank record, is expired, like any
// earlier day.
INSTANTIATE_TEST_SUITE_P(
    Table, IsRdvExpiredTable,
    ::testing::Values(ExpiredCase{"one-off today", prUnique, D(2011, 1, 13), false},
                      ExpiredCase{"one-off today, morning", prUnique, D(2011, 1, 13) + 0.25, false},
                      ExpiredCase{"one-off yesterday, last moment", prUnique, LastMs(2011, 1, 12), true},
                      ExpiredCase{"one-off tomorrow", prUnique, D(2011, 1, 14), false},
                      ExpiredCase{"weekly long ago", prHebdomadaire, D(2000, 1, 1), false},
                      ExpiredCase{"yearly long ago", prAnnuel, D(2000, 1, 1), false},
                      ExpiredCase{"blank record", prUnique, 0.0, true}));

struct ChangedCase
{
    const char* what;
    quint8 periodicite;
    bool endMonth;
    double dateRef;
    double newDateRef;
    bool changed;
    bool newEndMonth;
};
void PrintTo(const ChangedCase& c, std::ostream* os)
{
    *os << c.what;
}

class IsRdvChangedTable : public ::testing::TestWithParam<ChangedCase>
{
};

TEST_P(IsRdvChangedTable, ChangeAndFlag)
{
    const auto& c = GetParam();
    TDataRdv rec;
    rec.Periodicite = c.periodicite;
    rec.EndMonth = c.endMonth;
    rec.DateRef = c.dateRef;
    // Seeded with the opposite of the expected value, so a passing check proves IsRdvChanged
    // writes the flag in every case.
    bool newEndMonth = !c.newEndMonth;
    EXPECT_EQ(IsRdvChanged(rec, newEndMonth, c.newDateRef), c.changed);
    EXPECT_EQ(newEndMonth, c.newEndMonth);
}

// In these cases the end-of-month flag survives only for monthly-type periods on a month's last
// day, as 30 January shows. The result is true when the day or the flag changes, and the time
// within the day is ignored.
INSTANTIATE_TEST_SUITE_P(
    Table, IsRdvChangedTable,
    ::testing::Values(
        ChangedCase{"monthly month end, same day", prMensuel, true, D(2011, 1, 31), D(2011, 1, 31), false,
                    true},
        ChangedCase{"weekly with EndMonth", prHebdomadaire, true, D(2011, 1, 31), D(2011, 1, 31), true,
                    false},
        ChangedCase{"fortnightly with EndMonth", prBimensuel, true, D(2011, 1, 31), D(2011, 1, 31), true,
                    false},
        ChangedCase{"EndMonth on no month end", prMensuel, true, D(2011, 1, 30), D(2011, 1, 30), true, false},
        ChangedCase{"moved", prMensuel, false, D(2011, 1, 31), D(2011, 2, 28), true, false},
        ChangedCase{"moved to a month end", prMensuel, true, D(2011, 1, 31), LastMs(2011, 2, 28), true, true},
        ChangedCase{"same, no flag", prAnnuel, false, D(2011, 1, 15), D(2011, 1, 15), false, false},
        // A month end kept at its last millisecond is the same day as that day at midnight.
        ChangedCase{"month end at 23:59:59.999", prMensuel, true, LastMs(2011, 2, 28), D(2011, 2, 28), false,
                    true},
        ChangedCase{"midnight against 23:59:59.999", prMensuel, true, D(2011, 2, 28), LastMs(2011, 2, 28),
                    false, true}));

TEST(DataRdvToStr, ElevenFieldsWithTheUserDateFormat)
{
    TTestEnv env;
    env.Decl().UserFormatSettings.DateSeparator = QLatin1Char('-');
    TDataRdv rec;
    rec.DateRef = LastMs(2011, 1, 31);
    rec.DateRdv = D(2011, 2, 3);
    rec.Periodicite = prMensuel;
    rec.Delai = 10;
    rec.EndMonth = true;
    rec.Day = 4;
    rec.IsSameDay = true;
    rec.Libelle = QStringLiteral("Réunion à 9h");
    rec.Show = false;
    // The eleven newline-ended fields are: DateRdv as year, month and day in two digits each; a
    // number; DateRdv in the user format with '-'; the period name; Delai; OUI for EndMonth; Day;
    // IsSameDay as 1; the text; the third argument; and 1 because the memo is hidden.
    EXPECT_EQ(DataRdvToStr(env.Decl(), rec, 12),
              QStringLiteral("110203\n40574\n03-02-2011\nMensuel\n10\nOUI\n4\n1\nRéunion à 9h\n12\n1\n"));

    rec.EndMonth = false;
    rec.IsSameDay = false;
    rec.Show = true;
    // 131 exercises the top-bit masking seen in the PeriodiciteToStr table.
    rec.Periodicite = 131;
    const QString line = DataRdvToStr(env.Decl(), rec, 0);
    EXPECT_EQ(ExtractFieldAt(line, 3), u"Bimestriel");
    EXPECT_EQ(ExtractFieldAt(line, 5), u"NON");
    EXPECT_EQ(ExtractFieldAt(line, 7), u"0");
    // Field 10 is 0 when Show is true: it records hidden, not shown.
    EXPECT_EQ(ExtractFieldAt(line, 10), u"0"); // shown: not hidden

    // A line break kept in the text cannot shift the fields after it.
    rec.Libelle = QStringLiteral("Dentiste\r\n14h\nsalle 2");
    const QString broken = DataRdvToStr(env.Decl(), rec, 7);
    // Each break character becomes one space, so "\r\n" gives two spaces, while the record's own
    // text keeps its breaks, as the last check shows.
    EXPECT_EQ(ExtractFieldAt(broken, 8), u"Dentiste  14h salle 2");
    EXPECT_EQ(ExtractFieldAt(broken, 9), u"7");
    EXPECT_EQ(ExtractFieldAt(broken, 10), u"0");
    EXPECT_EQ(rec.Libelle, u"Dentiste\r\n14h\nsalle 2");
}

// ---- Replacing the whole file ---------------------------------------------------------

TEST_F(MemoFile, SaveReplacesTheFileUnderItsOwnSpellingAndReopensIt)
{
    // The file as another system named it: no second file may appear beside it.
    const QString lower = env.Decl().PersodatDir + QStringLiteral("memo.fic");
    // Three old one-off records sit under the lower-case name, and OpenMemoFile finds that file.
    ASSERT_TRUE(WriteFileBytes(lower, RdvImage(prUnique, D(2011, 5, 1), "Ancien").repeated(3)));
    ASSERT_TRUE(OpenMemoFile(env.Decl()));

    // Two memos as the list saves them; their images written by hand below.
    TDataRdv first;
    first.Valide = 1;
    first.DateRef = D(2011, 1, 20);
    first.DateRdv = D(2011, 1, 20);
    first.Libelle = QStringLiteral("Un");
    first.Periodicite = prUnique;
    first.Show = true;
    TDataRdv second = first;
    second.Libelle = QStringLiteral("Deux");
    second.Periodicite = prMensuel;
    // Both memos are saved as one list, replacing the three old records.
    ASSERT_TRUE(SaveMemoFile(env.Decl(), {first, second}).Ok());

    QByteArray expected =
        RdvImage(prUnique, D(2011, 1, 20), "Un") + RdvImage(prMensuel, D(2011, 1, 20), "Deux");
    // Saved records are encoded fresh, so their pads come out zero, unlike the marked images.
    expected[1] = 0; // pads are written as zeros
    expected[224 + 1] = 0;
    EXPECT_EQ(ReadFileBytes(lower).toHex().toStdString(), expected.toHex().toStdString());
    // Only memo.fic is present: the save replaced the file under the spelling it already had
    // instead of creating Memo.fic beside it.
    EXPECT_EQ(QDir(env.Decl().PersodatDir).entryList(QDir::Files), QStringList{QStringLiteral("memo.fic")});
    ASSERT_TRUE(env.Decl().MemoFile.IsOpen());
    // After the save the file is open again and holds the two new memos.
    EXPECT_EQ(env.Decl().MemoFile.Count(), 2);

    // An empty list leaves a zero-length file that is still open, with count 0.
    ASSERT_TRUE(SaveMemoFile(env.Decl(), {}).Ok());
    EXPECT_EQ(ReadFileBytes(lower).size(), 0);
    EXPECT_EQ(env.Decl().MemoFile.Count(), 0);
}

// ---- Roll-forward --------------------------------------------------------------------

TEST(RollRdvForward, MovesAHiddenWeeklyMemoToItsNextOccurrence)
{
    TClock clock;
    clock.SetToday(QDate(2011, 1, 13)); // a Thursday
    TDataRdv rec;
    rec.Periodicite = prHebdomadaire;
    rec.DateRef = D(2011, 1, 3); // Monday
    rec.DateRdv = D(2011, 1, 3);
    rec.EndMonth = true;
    rec.Day = 3; // keep it on Wednesdays
    rec.IsSameDay = true;
    rec.Show = false;
    // Today is Thursday 13 January. The next Monday on or after today, counted from the 3 January
    // anchor, is 17 January. Day 3 with IsSameDay puts the alarm on Wednesday 19. A weekly memo
    // drops EndMonth, and the move shows the memo again.
    ASSERT_EQ(RollRdvForward(clock, rec), TRollForward::Changed);
    EXPECT_EQ(rec.DateRef, D(2011, 1, 17));
    EXPECT_EQ(rec.DateRdv, D(2011, 1, 19)); // the Wednesday nearest the anchor
    EXPECT_FALSE(rec.EndMonth);
    EXPECT_TRUE(rec.Show);
}

TEST(RollRdvForward, KeepsAMonthEndMemoAtTheEndOfTheMonth)
{
    TClock clock;
    clock.SetToday(QDate(2011, 3, 15));
    TDataRdv rec;
    rec.Periodicite = prMensuel;
    rec.DateRef = LastMs(2011, 2, 28);
    rec.DateRdv = LastMs(2011, 2, 28);
    rec.EndMonth = true;
    // On 15 March the anchor moves from the last moment of 28 February to the last moment of 31
    // March, and the month-end flag is kept.
    ASSERT_EQ(RollRdvForward(clock, rec), TRollForward::Changed);
    EXPECT_EQ(rec.DateRef, LastMs(2011, 3, 31));
    EXPECT_EQ(rec.DateRdv, LastMs(2011, 3, 31));
    EXPECT_TRUE(rec.EndMonth);

    // On the day itself the memo is current and stays as it is.
    clock.SetToday(QDate(2011, 3, 31));
    const TDataRdv before = rec;
    // On 31 March the anchor is today, so it is current and nothing moves.
    EXPECT_EQ(RollRdvForward(clock, rec), TRollForward::Unchanged);
    EXPECT_EQ(rec.DateRef, before.DateRef);
}

TEST(RollRdvForward, ExpiredOneOffIsLeftAlone)
{
    TClock clock;
    clock.SetToday(QDate(2011, 1, 13));
    TDataRdv rec;
    rec.Periodicite = prUnique;
    rec.DateRef = D(2011, 1, 10);
    rec.DateRdv = D(2011, 1, 10);
    // An expired one-off is reported and left untouched; it is not moved to a later date.
    EXPECT_EQ(RollRdvForward(clock, rec), TRollForward::Expired);
    EXPECT_EQ(rec.DateRef, D(2011, 1, 10));
}

// A memo rolled forward is current: a second pass the same day leaves it
// byte for byte, and its alarm date is not past.
struct RollTwiceCase
{
    const char* what;
    QDate today;
    quint8 period;
    double dateRef;
    double dateRdv;
    bool endMonth;
    bool isSameDay;
    qint32 day;
    double expectedRef;
    double expectedRdv;
};
void PrintTo(const RollTwiceCase& c, std::ostream* os)
{
    *os << c.what;
}

class RollTwiceTable : public ::testing::TestWithParam<RollTwiceCase>
{
};

TEST_P(RollTwiceTable, SecondPassTheSameDayChangesNothing)
{
    const RollTwiceCase& c = GetParam();
    TClock clock;
    clock.SetToday(c.today);
    TDataRdv rec;
    rec.Valide = 1;
    rec.Periodicite = c.period;
    rec.DateRef = c.dateRef;
    rec.DateRdv = c.dateRdv;
    rec.EndMonth = c.endMonth;
    rec.IsSameDay = c.isSameDay;
    rec.Day = c.day;
    rec.Libelle = QStringLiteral("Réunion");
    // The first pass must move the memo to the listed dates, and its alarm must not fall before
    // today.
    ASSERT_EQ(RollRdvForward(clock, rec), TRollForward::Changed);
    EXPECT_EQ(rec.DateRef, c.expectedRef);
    EXPECT_EQ(rec.DateRdv, c.expectedRdv);
    EXPECT_GE(ToQDate(rec.DateRdv), c.today);

    const QByteArray once = rec.encode();
    EXPECT_EQ(RollRdvForward(clock, rec), TRollForward::Unchanged);
    // The second pass on the same day must report Unchanged and leave the encoded bytes identical.
    EXPECT_EQ(rec.encode(), once);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RollTwiceTable,
    ::testing::Values(
        // Mondays, rung on Wednesdays; Tuesday 11 January: due tomorrow.
        RollTwiceCase{"kept weekday after its anchor", QDate(2011, 1, 11), prHebdomadaire, D(2011, 1, 3),
                      D(2011, 1, 5), false, true, 3, D(2011, 1, 10), D(2011, 1, 12)},
        // Thursdays, rung on Tuesdays; Wednesday 19 January: the occurrence
        // of Thursday 20 rang yesterday.
        RollTwiceCase{"kept weekday before its anchor", QDate(2011, 1, 19), prHebdomadaire, D(2011, 1, 13),
                      D(2011, 1, 11), false, true, 2, D(2011, 1, 27), D(2011, 1, 25)},
        RollTwiceCase{"end of month seen on a month's last day", QDate(2011, 5, 31), prMensuel,
                      LastMs(2011, 4, 30), LastMs(2011, 4, 30), true, false, 0, LastMs(2011, 5, 31),
                      LastMs(2011, 5, 31)},
        RollTwiceCase{"plain weekly", QDate(2011, 1, 13), prHebdomadaire, D(2011, 1, 3), D(2011, 1, 3), false,
                      false, 0, D(2011, 1, 17), D(2011, 1, 17)},
        // A weekly memo cannot keep an end-of-month flag: dropping it puts
        // the alarm back on its Tuesday, already past, so the memo moves on.
        RollTwiceCase{"flag dropped while the alarm was ahead", QDate(2011, 1, 12), prHebdomadaire,
                      D(2011, 1, 13), D(2011, 1, 13), true, true, 2, D(2011, 1, 20), D(2011, 1, 18)}));

TEST_F(MemoFile, RollRdvRecordForwardRewritesOnlyWhatChanged)
{
    // Today is 13 January: the Monday 3 January anchor moves to Monday 17 January.
    Open(RdvImage(prHebdomadaire, D(2011, 1, 3), "Sport") + // passed: moves to 17 January
         RdvImage(prMensuel, D(2011, 1, 20), "Loyer") +     // ahead: unchanged
         RdvImage(prUnique, D(2011, 1, 1), "Vieux"));       // expired
    TDataRdv rec;
    EXPECT_EQ(RollRdvRecordForward(env.Decl(), 0, rec), TRollForward::Changed);
    EXPECT_EQ(rec.DateRef, D(2011, 1, 17));
    EXPECT_EQ(RollRdvRecordForward(env.Decl(), 1, rec), TRollForward::Unchanged);
    EXPECT_EQ(rec.Libelle, u"Loyer");
    EXPECT_EQ(RollRdvRecordForward(env.Decl(), 2, rec), TRollForward::Expired);

    const QByteArray bytes = ReadFileBytes(Path());
    QByteArray expectedRef(8, '\0');
    // PutDouble writes the date in the file's byte layout, so the record's two dates at offsets 8
    // and 16 can be compared as raw bytes.
    PutDouble(expectedRef, 0, D(2011, 1, 17));
    EXPECT_EQ(bytes.mid(8, 8), expectedRef);
    EXPECT_EQ(bytes.mid(16, 8), expectedRef);
    // Record 0's pad is zero because it was re-encoded; the unchanged and expired records keep
    // their mark, so only the moved record was written.
    EXPECT_EQ(bytes[1], '\0');         // record 0 was rewritten
    EXPECT_EQ(bytes[224 + 1], '\xAA'); // record 1 was not
    EXPECT_EQ(bytes[448 + 1], '\xAA'); // nor the expired one
}

TEST_F(MemoFile, RollRdvRecordForwardReportsAFailedWrite)
{
    ASSERT_TRUE(WriteFileBytes(Path(), RdvImage(prHebdomadaire, D(2011, 1, 3))));
    // A read-only open makes the write fail while the read still works.
    ASSERT_TRUE(env.Decl().MemoFile.OpenReadOnly(Path()));
    TDataRdv rec;
    EXPECT_EQ(RollRdvRecordForward(env.Decl(), 0, rec), TRollForward::WriteFailed);
    // The result is WriteFailed, yet rec holds the moved dates.
    EXPECT_EQ(rec.DateRef, D(2011, 1, 17)); // rolled in memory all the same
}

// ---- Whole-file roll-forward ---------------------------------------------------------

namespace {

// Today 13 January 2011: moved, current, expired and blank memos, with two
// moved neighbours so that a run of several memos is written.
QByteArray MixedMemos()
{
    QByteArray hidden = RdvImage(prMensuel, D(2010, 12, 5), "Caché");
    hidden[216] = 0; // hidden for its last occurrence
    QByteArray monthEnd = RdvImage(prTrimestriel, LastMs(2010, 11, 30), "Fin de trimestre");
    monthEnd[24] = 1; // EndMonth
    QByteArray sameDay = RdvImage(prHebdomadaire, D(2011, 1, 4), "Mercredi");
    sameDay[28] = 3; // Day: Wednesday
    sameDay[32] = 1; // IsSameDay
    QByteArray blank(224, '\0');
    blank[1] = '\xAA';
    blank[214] = prUnique;
    // Indexes: 0 moved; 1 current; 2, 3 and 4 moved; 5 expired; 6 the free slot; 7 a one-off
    // ahead; 8 an annual memo whose 13 January 2010 anchor moves to today.
    return RdvImage(prHebdomadaire, D(2011, 1, 3), "Sport") + // moved
           RdvImage(prMensuel, D(2011, 1, 20), "Loyer") +     // current
           hidden + monthEnd + sameDay +                      // three moved neighbours
           RdvImage(prUnique, D(2011, 1, 1), "Vieux") +       // expired
           blank +                                            // a free slot
           RdvImage(prUnique, D(2011, 2, 1), "Dentiste") +    // a one-off ahead
           RdvImage(prAnnuel, D(2010, 1, 13), "Assurance");   // moved, last
}

} // namespace

TEST_F(MemoFile, RollRdvFileForwardLeavesWhatTheRecordByRecordRollLeaves)
{
    const QByteArray fixture = MixedMemos();
    const int count = fixture.size() / 224;
    Open(fixture);
    std::vector<TDataRdv> expectedRecords(count);
    std::vector<TRollForward> expectedResults;
    // The reference: each record rolled alone and written by RollRdvRecordForward.
    for (int i = 0; i < count; ++i)
        expectedResults.push_back(RollRdvRecordForward(env.Decl(), i, expectedRecords[i]));
    CloseMemoFile(env.Decl());
    const QByteArray expectedBytes = ReadFileBytes(Path());

    // The original fixture is written again, so the whole-file roll starts from the same bytes.
    Open(fixture);
    const TRdvFileRoll roll = RollRdvFileForward(env.Decl());
    EXPECT_TRUE(roll.Ok);
    EXPECT_EQ(ReadFileBytes(Path()).toHex().toStdString(), expectedBytes.toHex().toStdString());
    EXPECT_EQ(roll.Results, expectedResults);
    // Five memos moved: 0, 2, 3, 4 and 8.
    EXPECT_EQ(roll.Changed, 5);
    ASSERT_EQ(roll.Records.size(), std::size_t(count));
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(roll.Records[i].encode(), expectedRecords[i].encode()) << i;

    // The moved memos only were rewritten: the others keep their marked pad.
    const QByteArray after = ReadFileBytes(Path());
    // Zero where a memo moved and was written; the marked byte everywhere else, including the
    // blank at 6.
    const char pads[] = {0, '\xAA', 0, 0, 0, '\xAA', '\xAA', '\xAA', 0};
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(after[i * 224 + 1], pads[i]) << i;
    // The hidden memo at index 2 is shown again after its move.
    EXPECT_TRUE(roll.Records[2].Show);
}

TEST_F(MemoFile, RollRdvFileForwardWritesARunOfMovedMemosAcrossABlocksEnd)
{
    // Current memos, then four moved neighbours across the end of the first
    // block, then current memos again.
    const qint64 block = TTypedFile::RecordsPerBlock;
    QByteArray fixture;
    // block-2 current memos, then four weekly ones at indexes block-2 to block+1, so the run of
    // moves spans two blocks.
    for (qint64 i = 0; i < block - 2; ++i)
        fixture += RdvImage(prMensuel, D(2011, 1, 20), "Loyer");
    for (int i = 0; i < 4; ++i)
        fixture += RdvImage(prHebdomadaire, D(2011, 1, 3 + i), "Sport");
    fixture += RdvImage(prMensuel, D(2011, 1, 20), "Loyer") + RdvImage(prAnnuel, D(2011, 6, 1), "Fête");
    const qint64 count = fixture.size() / 224;
    Open(fixture);
    std::vector<TDataRdv> expectedRecords(static_cast<std::size_t>(count));
    for (qint64 i = 0; i < count; ++i)
        RollRdvRecordForward(env.Decl(), qint32(i), expectedRecords[std::size_t(i)]);
    CloseMemoFile(env.Decl());
    const QByteArray expectedBytes = ReadFileBytes(Path());

    Open(fixture);
    const TRdvFileRoll roll = RollRdvFileForward(env.Decl());
    EXPECT_TRUE(roll.Ok);
    EXPECT_EQ(roll.Changed, 4);
    EXPECT_TRUE(ReadFileBytes(Path()) == expectedBytes);
    ASSERT_EQ(qint64(roll.Records.size()), count);
    // Only records from block-3 onward are compared: the one current memo before the run and
    // everything after it.
    for (qint64 i = block - 3; i < count; ++i)
        EXPECT_EQ(roll.Records[std::size_t(i)].encode(), expectedRecords[std::size_t(i)].encode()) << i;
}

TEST_F(MemoFile, RollRdvFileForwardThatCannotReadOnGivesNoMemo)
{
    // The file is cut short while its first block is rolled: the next block
    // cannot be read.
    const qint64 block = TTypedFile::RecordsPerBlock;
    QByteArray fixture;
    for (qint64 i = 0; i < block + 10; ++i)
        fixture += RdvImage(prHebdomadaire, D(2011, 1, 3), "Sport");
    Open(fixture);
    // The callback returns false, so the pass is not stopped; at index 0 the file is shortened to
    // block+5 records.
    const TRdvFileRoll roll = RollRdvFileForward(env.Decl(), [&](qint64 index, const TDataRdv&) {
        if (index == 0) {
            EXPECT_TRUE(QFile::resize(Path(), (block + 5) * 224));
        }
        return false;
    });
    // The next block's read fails: Ok is false and no records or results are returned.
    EXPECT_FALSE(roll.Ok);
    EXPECT_TRUE(roll.Records.empty());
    EXPECT_TRUE(roll.Results.empty());
    // The first block's memos were moved and written before.
    EXPECT_EQ(ReadFileBytes(Path())[1], '\0');
}

TEST_F(MemoFile, RollRdvFileForwardTwiceTheSameDayWritesNothingMore)
{
    Open(MixedMemos());
    ASSERT_TRUE(RollRdvFileForward(env.Decl()).Ok);
    const QByteArray once = ReadFileBytes(Path());
    const TRdvFileRoll again = RollRdvFileForward(env.Decl());
    EXPECT_TRUE(again.Ok);
    // Every memo is current after the first pass, so nothing is counted as changed and the file
    // stays byte for byte the same.
    EXPECT_EQ(again.Changed, 0);
    EXPECT_EQ(ReadFileBytes(Path()), once);
}

TEST_F(MemoFile, RollRdvFileForwardStopsWhereTheCallerSays)
{
    Open(MixedMemos());
    std::vector<qint64> asked;
    const TRdvFileRoll roll = RollRdvFileForward(env.Decl(), [&](qint64 index, const TDataRdv& rec) {
        asked.push_back(index);
        // Returning true stops the pass after this memo; it is true first for the current "Loyer"
        // memo at index 1.
        return rec.Libelle == u"Loyer";
    });
    EXPECT_TRUE(roll.Ok);
    EXPECT_EQ(asked, (std::vector<qint64>{0, 1})); // the moved memo once moved
    ASSERT_EQ(roll.Results.size(), 2u);
    EXPECT_EQ(roll.Results[0], TRollForward::Changed);
    // Results and Records end with the memo that stopped the pass.
    EXPECT_EQ(roll.Records.size(), 2u);
    const QByteArray after = ReadFileBytes(Path());
    EXPECT_EQ(after[1], '\0');             // the memo before the stop was written
    // Memo 2 would have moved, but the pass stopped before it, so its marked pad remains.
    EXPECT_EQ(after[2 * 224 + 1], '\xAA'); // the moved memos after it were not
}

TEST_F(MemoFile, RollRdvFileForwardAsksAboutMovedMemosAsMovedButNeverAboutExpiredOnes)
{
    Open(MixedMemos());
    std::vector<qint64> asked;
    const TRdvFileRoll roll = RollRdvFileForward(env.Decl(), [&](qint64 index, const TDataRdv& rec) {
        asked.push_back(index);
        if (index == 2) {
            // The callback receives each memo after its roll, so the hidden memo already shows.
            EXPECT_TRUE(rec.Show); // re-armed by its move before the question
        }
        // Stopping at memo 3, a moved one, still writes it, while memo 4 after it stays marked.
        return index == 3;
    });
    EXPECT_TRUE(roll.Ok);
    EXPECT_EQ(asked, (std::vector<qint64>{0, 1, 2, 3}));
    // The memo the pass stopped at was moved: it is written with the others.
    const QByteArray after = ReadFileBytes(Path());
    EXPECT_EQ(after[3 * 224 + 1], '\0');
    EXPECT_EQ(after[4 * 224 + 1], '\xAA');

    std::vector<qint64> askedAfterExpired;
    // The fixture is reopened to start again from the unrolled bytes.
    Open(MixedMemos());
    RollRdvFileForward(env.Decl(), [&](qint64 index, const TDataRdv&) {
        askedAfterExpired.push_back(index);
        return false;
    });
    EXPECT_EQ(askedAfterExpired, (std::vector<qint64>{0, 1, 2, 3, 4, 7, 8})); // 5 expired, 6 the free slot
}

TEST_F(MemoFile, RollRdvFileForwardFromAMemoOnLeavesTheMemosBeforeItAlone)
{
    Open(MixedMemos());
    // The third argument is the first memo to roll; an empty callback never stops the pass.
    const TRdvFileRoll roll = RollRdvFileForward(env.Decl(), {}, 2);
    EXPECT_TRUE(roll.Ok);
    ASSERT_EQ(roll.Records.size(), 7u);                       // memos 2 to 8
    EXPECT_TRUE(roll.Records[0].Libelle.startsWith(u"Cach")); // memo 2
    EXPECT_EQ(roll.Results[0], TRollForward::Changed);
    // Results are indexed from memo 2, so Results[3] is memo 5, the expired one-off.
    EXPECT_EQ(roll.Results[3], TRollForward::Expired);
    // Memos 2, 3, 4 and 8 move; memo 0 is before the start and is left alone.
    EXPECT_EQ(roll.Changed, 4);
    const QByteArray after = ReadFileBytes(Path());
    EXPECT_EQ(after.left(2 * 224), MixedMemos().left(2 * 224)); // memo 0 would have moved
    EXPECT_EQ(after[2 * 224 + 1], '\0');
    EXPECT_EQ(after[8 * 224 + 1], '\0');
}

TEST_F(MemoFile, RollRdvFileForwardKeepingNothingMovesTheSameMemosAndLeavesTheirTexts)
{
    Open(MixedMemos());
    const TRdvFileRoll kept = RollRdvFileForward(env.Decl());
    CloseMemoFile(env.Decl());
    const QByteArray expected = ReadFileBytes(Path());

    Open(MixedMemos());
    std::vector<qint64> asked;
    const TRdvFileRoll roll = RollRdvFileForward(
        env.Decl(),
        [&](qint64 index, const TDataRdv& rec) {
            asked.push_back(index);
            EXPECT_TRUE(rec.Libelle.isEmpty());
            return false;
        },
        0, TRdvRollKeep::Nothing);
    EXPECT_TRUE(roll.Ok);
    EXPECT_EQ(roll.Changed, kept.Changed);
    EXPECT_TRUE(roll.Records.empty());
    EXPECT_TRUE(roll.Results.empty());
    EXPECT_EQ(asked, (std::vector<qint64>{0, 1, 2, 3, 4, 7, 8}));
    // Field by field the same file; the moved memos keep their pads and texts as read.
    const QByteArray after = ReadFileBytes(Path());
    ASSERT_EQ(after.size(), expected.size());
    for (qsizetype i = 0; i < after.size() / 224; ++i) {
        EXPECT_EQ(TDataRdv::decode(after.constData() + i * 224).encode().toHex().toStdString(),
                  TDataRdv::decode(expected.constData() + i * 224).encode().toHex().toStdString())
            << i;
        // Even moved memos keep their marked pad: in this mode a record's dates and flags are
        // written into its existing bytes rather than re-encoding the whole record.
        EXPECT_EQ(after[i * 224 + 1], MixedMemos()[i * 224 + 1]) << i;
    }
}

TEST(RdvWithoutText, DecodesAndEncodesEveryFieldButTheText)
{
    // The marked bytes are EndMonth at 24, Day at 28, IsSameDay at 32 and Delai at 215.
    QByteArray image = RdvImage(prTrimestriel, D(2011, 1, 31), "Facture");
    image[24] = 1;  // EndMonth
    image[28] = 3;  // Day
    image[32] = 1;  // IsSameDay
    image[215] = 4; // Delai
    const TDataRdv whole = TDataRdv::decode(image.constData());
    TDataRdv partial = DecodeRdvWithoutText(image.constData());
    EXPECT_TRUE(partial.Libelle.isEmpty());
    partial.Libelle = whole.Libelle;
    // With the text restored, the partial decode matches the full one, so every other field was
    // read.
    EXPECT_EQ(partial.encode(), whole.encode());

    QByteArray written = image;
    TDataRdv moved = whole;
    moved.DateRef = moved.DateRdv = D(2011, 4, 30);
    moved.Show = false;
    moved.Libelle = QStringLiteral("ignored");
    // The changed text is set on purpose: encoding must ignore it.
    EncodeRdvWithoutText(moved, written.data());
    moved.Libelle = whole.Libelle;
    EXPECT_EQ(TDataRdv::decode(written.constData()).encode(), moved.encode());
    // Bytes 33 to 213, the text area, are untouched by EncodeRdvWithoutText.
    EXPECT_EQ(written.mid(33, 181), image.mid(33, 181)); // the text's bytes as they were
}

TEST_F(MemoFile, RollRdvFileForwardLeavesAMemoBetweenMovedOnesAsTheOtherProgramWroteIt)
{
    Open(MixedMemos());
    // Memo 1 stays where it is, between moved memos; the other program
    // rewrites it while this one rolls the file forward.
    const QByteArray theirs = RdvImage(prUnique, D(2011, 3, 1), "Nouveau");
    // Memo 1 is current, between moved memos 0 and 2. Another writer replaces it on disk during
    // the callback.
    const TRdvFileRoll roll = RollRdvFileForward(env.Decl(), [&](qint64 index, const TDataRdv&) {
        if (index == 1) {
            QFile other(Path());
            EXPECT_TRUE(other.open(QIODevice::ReadWrite));
            other.seek(224);
            other.write(theirs);
        }
        return false;
    });
    EXPECT_TRUE(roll.Ok);
    EXPECT_EQ(roll.Results[0], TRollForward::Changed);
    EXPECT_EQ(roll.Results[2], TRollForward::Changed);
    // The other program's bytes survive, so the pass wrote only the moved memos and not the
    // unchanged memo between them.
    EXPECT_EQ(ReadFileBytes(Path()).mid(224, 224).toHex().toStdString(), theirs.toHex().toStdString());
}

TEST_F(MemoFile, RollRdvFileForwardReportsAFailedWrite)
{
    ASSERT_TRUE(WriteFileBytes(Path(), MixedMemos()));
    ASSERT_TRUE(env.Decl().MemoFile.OpenReadOnly(Path()));
    const TRdvFileRoll roll = RollRdvFileForward(env.Decl());
    // Ok reflects the read, which succeeded; the failed writes are reported through WriteFailed
    // and per memo.
    EXPECT_TRUE(roll.Ok); // read whole
    EXPECT_TRUE(roll.WriteFailed);
    EXPECT_EQ(roll.Results[0], TRollForward::WriteFailed);
    EXPECT_EQ(roll.Results[1], TRollForward::Unchanged);
    // Moved memos get WriteFailed, unchanged ones keep Unchanged, and the file's bytes stay as
    // they were.
    EXPECT_EQ(roll.Results[8], TRollForward::WriteFailed);
    EXPECT_EQ(roll.Records[0].DateRef, D(2011, 1, 17)); // rolled in memory all the same
    EXPECT_EQ(ReadFileBytes(Path()), MixedMemos());
}

TEST_F(MemoFile, RollRdvFileForwardOnAClosedFileGivesNothing)
{
    const TRdvFileRoll roll = RollRdvFileForward(env.Decl());
    // A closed file gives Ok false and no records.
    EXPECT_FALSE(roll.Ok);
    EXPECT_TRUE(roll.Records.empty());
}
