#include "alarmviewer/logon/UFilMe.h"

#include "alarmviewer/logon/ViewerDates.h"
#include "shared/UtilDate.h"
#include "shared/UtilFil4.h"

#include "RecordBytes.h"
#include "StepFailure.h"
#include "TestEnv.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

namespace {

NumDate Code(int day, int month)
{
    return DayMonthToNumDate(day, static_cast<quint16>(month));
}

double D(int y, int m, int d)
{
    return FromQDate(QDate(y, m, d));
}

std::string Iso(const QDate& d)
{
    return d.toString(Qt::ISODate).toStdString();
}

} // namespace

// ---- The alarm window ----------------------------------------------------------------

struct AlarmWindowCase
{
    QDate today;
    NumDate day;
    quint8 lead;
    bool expected;
};

TEST(IsInAlarmWindow, Cases)
{
    const NumDate leapDay = 366;
    const AlarmWindowCase cases[] = {
        // 3 March with lead 5: 26 February to 3 March in a common year.
        {QDate(2023, 2, 26), Code(3, 3), 5, true},
        {QDate(2023, 2, 25), Code(3, 3), 5, false},
        {QDate(2023, 3, 3), Code(3, 3), 5, true},
        {QDate(2023, 3, 4), Code(3, 3), 5, false},
        // Lead 0: the day itself only.
        {QDate(2025, 3, 10), Code(10, 3), 0, true},
        {QDate(2025, 3, 9), Code(10, 3), 0, false},
        {QDate(2025, 3, 11), Code(10, 3), 0, false},
        // Inside the year.
        {QDate(2025, 7, 11), Code(14, 7), 3, true},
        {QDate(2025, 7, 10), Code(14, 7), 3, false},
        {QDate(2025, 12, 30), Code(2, 1), 3, true},
        {QDate(2025, 12, 29), Code(2, 1), 3, false},
        // Across the year's end (the last day of February): 1 March with lead 2.
        {QDate(2023, 2, 27), 1, 2, true},
        {QDate(2023, 2, 26), 1, 2, false},
        {QDate(2024, 2, 28), 1, 2, true},
        {QDate(2024, 2, 29), 1, 2, true},
        {QDate(2024, 2, 27), 1, 2, false},
        // 2 March with lead 5: one day longer before it in a common year.
        {QDate(2023, 2, 25), Code(2, 3), 5, true},
        {QDate(2024, 2, 25), Code(2, 3), 5, false},
        {QDate(2024, 2, 26), Code(2, 3), 5, true},
        {QDate(2024, 3, 3), Code(2, 3), 5, false},
        // 29 February, lead 0: its own day in a leap year, 1 March in a common one.
        {QDate(2024, 2, 29), leapDay, 0, true},
        {QDate(2024, 2, 28), leapDay, 0, false},
        {QDate(2024, 3, 1), leapDay, 0, false},
        {QDate(2025, 3, 1), leapDay, 0, true},
        {QDate(2025, 2, 28), leapDay, 0, false},
        // 29 February, lead 3.
        {QDate(2024, 2, 26), leapDay, 3, true},
        {QDate(2024, 2, 25), leapDay, 3, false},
        {QDate(2024, 3, 1), leapDay, 3, false},
        {QDate(2025, 2, 26), leapDay, 3, true},
        {QDate(2025, 2, 25), leapDay, 3, false},
        {QDate(2025, 2, 28), leapDay, 3, true},
        {QDate(2025, 3, 1), leapDay, 3, true},
        {QDate(2025, 3, 2), leapDay, 3, false},
        // No date, or a code beyond the year.
        {QDate(2025, 3, 1), 0, 0, false},
        {QDate(2025, 3, 1), 0, 10, false},
        {QDate(2025, 3, 1), 367, 10, false},
    };
    for (const AlarmWindowCase& c : cases) {
        TClock clock;
        clock.SetToday(c.today);
        EXPECT_EQ(IsInAlarmWindow(clock, TodayNumDate(clock), c.day, c.lead), c.expected)
            << Iso(c.today) << " day " << c.day << " lead " << int(c.lead);
    }
}

// ---- The date index ------------------------------------------------------------------

namespace {

// One 52-byte entry: NumFiche, NumDate, Alarme, Description (length byte
// and 40 characters), Show, three pad bytes (marked, to see a rewrite).
QByteArray Entry(qint32 numFiche, NumDate day, quint8 lead, bool show, const char* label = "#Anniversaire")
{
    QByteArray bytes = DateEntryImage(numFiche, day, lead, label, show);
    bytes[49] = '\xAA';
    return bytes;
}

class DateIndex : public ::testing::Test
{
protected:
    DateIndex() { env.Decl().Clock.SetToday(QDate(2025, 3, 14)); }

    QString Path() { return env.Decl().PersodatDir + QStringLiteral("Birthday.fic"); }
    void Open(const QByteArray& bytes)
    {
        ASSERT_TRUE(WriteFileBytes(Path(), bytes));
        ASSERT_TRUE(OpenBirthDayFile(env.Decl()));
    }
    QByteArray Record(int index) { return ReadFileBytes(Path()).mid(index * 52, 52); }

    // Today 14 March 2025.
    static QByteArray Fixture()
    {
        return Entry(1, Code(10, 3), 0, false) +           // 0 dismissed, its day passed: armed again
               Entry(2, Code(14, 3), 0, false) +           // 1 dismissed on its day: stays dismissed
               Entry(3, 0, 5, true) +                      // 2 no date: never due
               Entry(4, Code(20, 3), 3, true) +            // 3 not yet in its window
               Entry(5, Code(16, 3), 2, true) +            // 4 due
               Entry(6, Code(1, 5), 0, false) +            // 5 dismissed, out of its window
               Entry(7, Code(15, 3), 1, true, "Mariage") + // 6 due
               Entry(8, 0, 0, false);                      // 7 a removed contact's entry
    }

    TTestEnv env;
};

} // namespace

TEST_F(DateIndex, CheckModeStopsAtTheFirstDueEntryAfterArmingTheDismissedOnesBeforeIt)
{
    Open(Fixture());
    qint32 pos = 0;
    EXPECT_TRUE(ScanBirthDayFile(env.Decl(), pos).Found);
    EXPECT_EQ(pos, 4);
    EXPECT_EQ(env.Decl().DataBirthDay.NumFiche, 5);

    const QByteArray armed = Entry(1, Code(10, 3), 0, true); // its flag set, every other byte as read
    EXPECT_EQ(Record(0).toHex().toStdString(), armed.toHex().toStdString());
    const QByteArray fixture = Fixture();
    for (int i = 1; i < 8; ++i)
        EXPECT_EQ(Record(i), fixture.mid(i * 52, 52)) << i; // 5 and 7 wait for the list
}

TEST_F(DateIndex, ListModeHandsEveryDueEntryOverAndArmsTheRest)
{
    Open(Fixture());
    qint32 pos = 4;
    std::vector<std::pair<qint32, qint32>> items; // index, NumFiche
    EXPECT_FALSE(ScanBirthDayFile(env.Decl(), pos, [&](qint32 index, const TDataBirthDay& entry) {
                     items.emplace_back(index, entry.NumFiche);
                 }).Found);
    EXPECT_EQ(pos, 4); // only a check-mode hit moves it
    EXPECT_EQ(items, (std::vector<std::pair<qint32, qint32>>{{4, 5}, {6, 7}}));
    EXPECT_EQ(Record(0), Fixture().mid(0, 52)); // before Pos: not visited
    EXPECT_EQ(Record(5)[48], 1);
    EXPECT_EQ(Record(7)[48], 1); // an empty entry is armed like any other
    EXPECT_EQ(Record(1)[48], 0);
}

TEST_F(DateIndex, NothingDueLeavesPosAndArmsEveryDismissedEntryOutOfItsWindow)
{
    Open(Entry(1, Code(10, 3), 0, false) + Entry(2, Code(14, 3), 0, false) + Entry(3, 0, 0, true));
    qint32 pos = 0;
    EXPECT_FALSE(ScanBirthDayFile(env.Decl(), pos).Found);
    EXPECT_EQ(pos, 0);
    EXPECT_EQ(Record(0)[48], 1);
    EXPECT_EQ(Record(1)[48], 0);

    // The next run the same day writes nothing.
    const QByteArray once = ReadFileBytes(Path());
    EXPECT_FALSE(ScanBirthDayFile(env.Decl(), pos).Found);
    EXPECT_EQ(ReadFileBytes(Path()), once);
}

TEST_F(DateIndex, AnEntryDismissedOnItsDayComesBackOnceItsWindowHasPassed)
{
    Open(Entry(1, Code(14, 3), 2, false));
    qint32 pos = 0;
    EXPECT_FALSE(ScanBirthDayFile(env.Decl(), pos).Found); // its day: stays dismissed
    EXPECT_EQ(Record(0)[48], 0);
    env.Decl().Clock.SetToday(QDate(2025, 3, 15));
    EXPECT_FALSE(ScanBirthDayFile(env.Decl(), pos).Found);
    EXPECT_EQ(Record(0)[48], 1);
    // Next year's window shows it again.
    env.Decl().Clock.SetToday(QDate(2026, 3, 12));
    EXPECT_TRUE(ScanBirthDayFile(env.Decl(), pos).Found);
}

namespace {

// How the write-back of a scan fails.
enum class TFault
{
    ReadOnlyHandle, // the file was opened for reading only
    WriteError,     // the first write meets an I/O error
    TornWrite,      // the first write stops half-way
    SyncRefused,    // the disk refuses what was written, at the pass's end
};
const struct
{
    const char* Why;
    TFault Fault;
} kWriteBackFaults[] = {
    {"a handle for reading only", TFault::ReadOnlyHandle},
    {"an I/O error", TFault::WriteError},
    {"a torn write", TFault::TornWrite},
    {"a refused sync", TFault::SyncRefused},
};

// The fault in place for its scope.
struct TWriteBackFault
{
    explicit TWriteBackFault(TFault fault)
    {
        if (fault == TFault::WriteError) Write.emplace(0, TWriteFailure::TKind::Error);
        if (fault == TFault::TornWrite) Write.emplace(0, TWriteFailure::TKind::Torn);
        if (fault == TFault::SyncRefused) Sync.emplace(0);
    }
    std::optional<TWriteFailure> Write;
    std::optional<TSyncFailure> Sync;
};

} // namespace

TEST_F(DateIndex, AWriteBackThatFailsChangesNothingOfWhatIsDue)
{
    for (const auto& c : kWriteBackFaults) {
        SCOPED_TRACE(c.Why);
        ASSERT_TRUE(WriteFileBytes(Path(), Fixture()));
        if (c.Fault == TFault::ReadOnlyHandle)
            ASSERT_TRUE(env.Decl().BirthDayFile.OpenReadOnly(Path()));
        else
            ASSERT_TRUE(OpenBirthDayFile(env.Decl()));
        const TWriteBackFault fault(c.Fault);
        qint32 pos = 0;
        const TScan scan = ScanBirthDayFile(env.Decl(), pos);
        EXPECT_TRUE(scan.Found);
        EXPECT_EQ(pos, 4);
        EXPECT_TRUE(scan.NotSaved);
        // The window's list from there is the one a sound disk gives.
        std::vector<qint32> listed;
        static_cast<void>(ScanBirthDayFile(
            env.Decl(), pos, [&](qint32 index, const TDataBirthDay&) { listed.push_back(index); }));
        EXPECT_EQ(listed, (std::vector<qint32>{4, 6}));
        env.Decl().BirthDayFile.Close();
    }
}

TEST_F(DateIndex, NoFileOrAPositionBeyondItFindsNothing)
{
    qint32 pos = 0;
    EXPECT_FALSE(OpenBirthDayFile(env.Decl()));
    EXPECT_FALSE(QFile::exists(Path())); // never created
    EXPECT_FALSE(ScanBirthDayFile(env.Decl(), pos).Found);

    Open(Fixture());
    pos = 8;
    EXPECT_FALSE(ScanBirthDayFile(env.Decl(), pos).Found);
    EXPECT_EQ(pos, 8);
}

TEST_F(DateIndex, TheMainProgramsSpellingOfTheFileIsFound)
{
    ASSERT_TRUE(WriteFileBytes(env.Decl().PersodatDir + QStringLiteral("BIRTHDAY.FIC"), Fixture()));
    ASSERT_TRUE(OpenBirthDayFile(env.Decl()));
    qint32 pos = 0;
    EXPECT_TRUE(ScanBirthDayFile(env.Decl(), pos).Found);
    EXPECT_EQ(pos, 4);
}

// ---- Memos ---------------------------------------------------------------------------

namespace {

// One 224-byte memo: Valide, DateRef, DateRdv, EndMonth, Day, IsSameDay,
// Libelle (length byte and 180 characters), Periodicite, Delai, Show.
QByteArray Memo(quint8 periodicite, double dateRef, quint8 delai, bool show, const char* libelle = "Memo")
{
    QByteArray bytes = RdvImage(
        {.Periodicite = periodicite, .DateRef = dateRef, .Libelle = libelle, .Delai = delai, .Show = show});
    bytes[1] = '\xAA'; // a pad, to see a rewrite
    return bytes;
}

class MemoScan : public ::testing::Test
{
protected:
    MemoScan() { env.Decl().Clock.SetToday(QDate(2025, 3, 14)); } // a Friday

    QString Path() { return env.Decl().PersodatDir + QStringLiteral("Memo.fic"); }
    void Open(const QByteArray& bytes)
    {
        ASSERT_TRUE(WriteFileBytes(Path(), bytes));
        ASSERT_TRUE(OpenMemoFile(env.Decl()));
    }
    QByteArray Record(int index) { return ReadFileBytes(Path()).mid(index * 224, 224); }

    TTestEnv env;
};

} // namespace

struct DueCase
{
    int ahead; // days from today to the alarm date
    quint8 delai;
    bool show;
    bool expected;
};

TEST(IsRdvDue, Cases)
{
    TClock clock;
    clock.SetToday(QDate(2025, 3, 14));
    const DueCase cases[] = {
        {0, 0, true, true},   {3, 3, true, true},   {4, 3, true, false},  {3, 3, false, false},
        {0, 0, false, false}, {-1, 5, true, false}, {10, 10, true, true}, {1, 0, true, false},
    };
    for (const DueCase& c : cases) {
        TDataRdv rec;
        rec.DateRef = rec.DateRdv = D(2025, 3, 14) + c.ahead;
        rec.Delai = c.delai;
        rec.Show = c.show;
        EXPECT_EQ(IsRdvDue(clock, rec), c.expected) << c.ahead << " " << int(c.delai) << " " << c.show;
    }
    // Whole days: an alarm date at the end of its day is as many days ahead as its midnight.
    TDataRdv late;
    late.DateRef = late.DateRdv = D(2025, 3, 31) + 86399999.0 / 86400000.0;
    late.Delai = 17;
    late.Show = true;
    EXPECT_TRUE(IsRdvDue(clock, late));
}

TEST_F(MemoScan, FindsTheFirstDueMemoPastExpiredFarAndHiddenOnes)
{
    const QByteArray later = Memo(prHebdomadaire, D(2025, 3, 7), 0, true); // 4 after the hit: not visited
    Open(Memo(prUnique, D(2025, 3, 13), 5, true) +                         // 0 yesterday's one-off: expired
         Memo(prUnique, D(2025, 3, 18), 3, true) +                         // 1 in 4 days, lead 3
         Memo(prUnique, D(2025, 3, 17), 3, false) +                        // 2 in 3 days, hidden
         Memo(prUnique, D(2025, 3, 17), 3, true) +                         // 3 in 3 days, lead 3: due
         later);
    qint32 pos = 0;
    EXPECT_TRUE(ScanMemoFile(env.Decl(), pos).Found);
    EXPECT_EQ(pos, 3);
    EXPECT_EQ(Record(4), later); // it would have moved
}

TEST_F(MemoScan, AMemoRolledForwardIsWrittenAndThenDueLikeAnyOther)
{
    // A weekly memo last shown a week ago, hidden then: its next occurrence is today.
    Open(Memo(prUnique, D(2025, 3, 13), 0, true) + Memo(prHebdomadaire, D(2025, 3, 7), 0, false, "Sport"));
    qint32 pos = 0;
    EXPECT_TRUE(ScanMemoFile(env.Decl(), pos).Found);
    EXPECT_EQ(pos, 1);
    EXPECT_EQ(env.Decl().DataRdv.Libelle, u"Sport");

    // Its dates and flag written; every other byte as read.
    const QByteArray rolled = Memo(prHebdomadaire, D(2025, 3, 14), 0, true, "Sport");
    EXPECT_EQ(Record(1).toHex().toStdString(), rolled.toHex().toStdString());
    EXPECT_EQ(Record(0), Memo(prUnique, D(2025, 3, 13), 0, true));
}

TEST_F(MemoScan, NothingDueRollsEveryMemoForwardAndEndsAtMinusOne)
{
    Open(Memo(prHebdomadaire, D(2025, 3, 6), 0, true) + // next: 20 March, lead 0
         Memo(prMensuel, D(2025, 2, 20), 3, true) +     // next: 20 March, lead 3
         Memo(prUnique, D(2025, 3, 20), 5, false));     // hidden
    qint32 pos = 0;
    EXPECT_FALSE(ScanMemoFile(env.Decl(), pos).Found);
    EXPECT_EQ(pos, -1);
    EXPECT_EQ(Record(0), Memo(prHebdomadaire, D(2025, 3, 20), 0, true));
    EXPECT_EQ(Record(1), Memo(prMensuel, D(2025, 3, 20), 3, true));
    EXPECT_EQ(Record(2), Memo(prUnique, D(2025, 3, 20), 5, false));

    // The same day again: nothing moves, nothing is written.
    const QByteArray once = ReadFileBytes(Path());
    pos = 0;
    EXPECT_FALSE(ScanMemoFile(env.Decl(), pos).Found);
    EXPECT_EQ(ReadFileBytes(Path()), once);
}

TEST_F(MemoScan, AHiddenMonthEndMemoAtTheLastMillisecondStaysHidden)
{
    QByteArray monthEnd = Memo(prMensuel, D(2025, 3, 31) + 86399999.0 / 86400000.0, 30, false);
    monthEnd[24] = 1; // EndMonth
    Open(monthEnd);
    qint32 pos = 0;
    EXPECT_FALSE(ScanMemoFile(env.Decl(), pos).Found);
    EXPECT_EQ(ReadFileBytes(Path()), monthEnd);
}

TEST_F(MemoScan, StartsAtPosAndLeavesTheMemosBeforeIt)
{
    Open(Memo(prHebdomadaire, D(2025, 3, 7), 0, true) + Memo(prUnique, D(2025, 3, 13), 0, true) +
         Memo(prUnique, D(2025, 3, 14), 0, true));
    qint32 pos = 1;
    EXPECT_TRUE(ScanMemoFile(env.Decl(), pos).Found);
    EXPECT_EQ(pos, 2);
    EXPECT_EQ(Record(0), Memo(prHebdomadaire, D(2025, 3, 7), 0, true)); // it would have moved

    pos = -1;
    EXPECT_FALSE(ScanMemoFile(env.Decl(), pos).Found);
    EXPECT_EQ(pos, -1);
}

TEST_F(MemoScan, AWriteBackThatFailsChangesNothingOfWhatIsDue)
{
    // A weekly memo whose last occurrence is a week ago: rolled to today, due.
    const QByteArray memos =
        Memo(prUnique, D(2025, 3, 1), 0, true) + Memo(prHebdomadaire, D(2025, 3, 7), 0, true);
    for (const auto& c : kWriteBackFaults) {
        SCOPED_TRACE(c.Why);
        ASSERT_TRUE(WriteFileBytes(Path(), memos));
        if (c.Fault == TFault::ReadOnlyHandle)
            ASSERT_TRUE(env.Decl().MemoFile.OpenReadOnly(Path()));
        else
            ASSERT_TRUE(OpenMemoFile(env.Decl()));
        const TWriteBackFault fault(c.Fault);
        qint32 pos = 0;
        const TScan scan = ScanMemoFile(env.Decl(), pos);
        EXPECT_TRUE(scan.Found);
        EXPECT_EQ(pos, 1);
        EXPECT_TRUE(scan.NotSaved);
        EXPECT_EQ(DayNumberOf(env.Decl().DataRdv.DateRef), DayNumberOf(D(2025, 3, 14)));
        env.Decl().MemoFile.Close();
    }
}

TEST_F(MemoScan, NoFileFindsNothing)
{
    qint32 pos = 0;
    EXPECT_FALSE(ScanMemoFile(env.Decl(), pos).Found);
    EXPECT_EQ(pos, -1);
}
