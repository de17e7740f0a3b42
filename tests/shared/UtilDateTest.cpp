/*
 * Tests the date helpers. Dates are doubles counting days from 30 December 1899, with the fraction
 * as the time of day. Day codes (NumDate) number the days of a year from 1 March (1) through 1
 * January (307) to 29 February (366). The helpers cover spans, ages, memo recurrence, weekday
 * moves, parsing and formatting. Functions that need today take a TClock, which the tests fix to a
 * day or drive from a controlled source, so results do not depend on the real date.
 */
#include "shared/UtilDate.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct Ymd
{
    int y, m, d;
};

// Midnight of the given day as a day count.
double D(Ymd v)
{
    return FromQDate(QDate(v.y, v.m, v.d));
}
double D(int y, int m, int d)
{
    return D(Ymd{y, m, d});
}

// The value a record holds for the last moment of a day (end of month).
double LastMs(int y, int m, int d)
{
    // 86399999 / 86400000 of a day is 23:59:59.999, the last millisecond a value can name on that
    // day.
    return D(y, m, d) + 86399999.0 / 86400000.0;
}

std::string Show(double v)
{
    const QDateTime dt = ToQDateTime(v);
    // Invalid values print their raw number, so a failed comparison still shows what was returned.
    return dt.isValid() ? dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")).toStdString()
                        : "invalid(" + std::to_string(v) + ")";
}

// A clock fixed on the given day, whatever the system date.
TClock ClockAt(Ymd today)
{
    TClock clock;
    clock.SetToday(QDate(today.y, today.m, today.d));
    return clock;
}

} // namespace

// ---- Date-time values ------------------------------------------------------

TEST(DateTimeValues, KnownDayNumbers)
{
    EXPECT_EQ(FromQDate(QDate(1899, 12, 30)), 0.0);
    // 1 January 1900 is 2, since day 0 is 30 December 1899.
    EXPECT_EQ(FromQDate(QDate(1900, 1, 1)), 2.0);
    EXPECT_EQ(FromQDate(QDate(2011, 1, 1)), 40544.0);
    EXPECT_EQ(FromQDate(QDate(1, 1, 1)), -693593.0);
    EXPECT_EQ(FromQDate(QDate(9999, 12, 31)), 2958465.0);
    // The fraction is dropped: 40544.999 is still 1 January 2011.
    EXPECT_EQ(ToQDate(40544.999), QDate(2011, 1, 1));
    // Before the epoch the fraction is still a time after midnight of the day named by the whole part.
    EXPECT_EQ(ToQDate(-1.25), QDate(1899, 12, 29));
    // -1.25 is day -1 (29 December 1899) plus 0.25 of a day, i.e. 06:00, not day -2 at 18:00.
    EXPECT_EQ(ToQDateTime(-1.25).time(), QTime(6, 0));
}

TEST(DateTimeValues, RoundTripIsExactToTheMillisecond)
{
    // The list includes both ends of the range: 1 January of year 1 and the last millisecond of 31
    // December 9999.
    for (const double v : {40544.0, 40544.75, 40544.0 + 12345678.0 / 86400000.0, LastMs(2011, 2, 28), -1.25,
                           -693593.0, 2958465.0 + 86399999.0 / 86400000.0}) {
        const QDateTime dt = ToQDateTime(v);
        ASSERT_TRUE(dt.isValid()) << Show(v);
        EXPECT_EQ(FromQDateTime(dt), v) << Show(v);
    }
    EXPECT_EQ(ToQDateTime(LastMs(2011, 2, 28)), QDateTime(QDate(2011, 2, 28), QTime(23, 59, 59, 999)));
}

TEST(DateTimeValues, OutOfRangeValuesAreNoDate)
{
    // One day before the first valid day and one after the last, then huge and NaN values, all
    // give an invalid QDate.
    EXPECT_FALSE(ToQDate(-693594.0).isValid());
    EXPECT_FALSE(ToQDate(2958466.0).isValid());
    EXPECT_FALSE(ToQDate(1e300).isValid());
    EXPECT_FALSE(ToQDate(std::nan("")).isValid());
    EXPECT_FALSE(ToQDateTime(std::nan("")).isValid());
}

TEST(DateTimeValues, EndOfTheMonthIsTheLastMillisecond)
{
    // The time of day in the argument does not matter: any moment in February 2011 gives its last
    // millisecond.
    EXPECT_EQ(EndOfTheMonth(D(2011, 2, 3) + 0.5), LastMs(2011, 2, 28));
    EXPECT_EQ(EndOfTheMonth(D(2012, 2, 29)), LastMs(2012, 2, 29));
    EXPECT_EQ(EndOfTheMonth(D(2010, 12, 31)), LastMs(2010, 12, 31));
    // DateOf drops the time part, giving that day's midnight.
    EXPECT_EQ(DateOf(LastMs(2010, 12, 31)), D(2010, 12, 31));
}

TEST(DateTimeValues, TodayComesFromTheClock)
{
    EXPECT_EQ(TodayDate(ClockAt({2031, 7, 14})), D(2031, 7, 14));
}

TEST(DateTimeValues, AFrozenClockKeepsItsDayWhileTheClockGoesPastMidnight)
{
    QDateTime now(QDate(2031, 7, 14), QTime(23, 59, 59));
    TClock clock;
    clock.SetNowSource([&now] { return now; });
    // Frozen takes the clock's current day and keeps it after the source moves on.
    const TClock frozen = clock.Frozen();
    // Two seconds past 23:59:59 is 00:00:01 on 15 July, so the running clock has changed day.
    now = now.addSecs(2);
    EXPECT_EQ(TodayDate(clock), D(2031, 7, 15));
    EXPECT_EQ(TodayDate(frozen), D(2031, 7, 14));
}

TEST(DateTimeValues, AClockGivenARunningSourceAfterAFixedDayFollowsTheSource)
{
    QDateTime now(QDate(2031, 7, 14), QTime(23, 59, 59));
    TClock clock;
    clock.SetToday(QDate(2020, 1, 1));
    // Setting a source after a fixed day replaces the fixed day, so the clock follows the source.
    clock.SetNowSource([&now] { return now; });
    EXPECT_EQ(TodayDate(clock), D(2031, 7, 14));
    now = now.addSecs(2);
    EXPECT_EQ(TodayDate(clock), D(2031, 7, 15));
    clock.SetToday(QDate(2020, 1, 1));
    // UseSystem drops the fixed day set just before, so Today is the system's date again.
    clock.UseSystem();
    EXPECT_NE(clock.Today(), QDate(2020, 1, 1)); // the system's day again
}

// ---- Day codes ---------------------------------------------------------------

struct DayMonthCase
{
    qint32 day;
    quint16 month;
    NumDate code;
};
void PrintTo(const DayMonthCase& c, std::ostream* os)
{
    *os << c.day << '/' << c.month << " -> " << c.code;
}

class DayMonthToNumDateTable : public ::testing::TestWithParam<DayMonthCase>
{
};

TEST_P(DayMonthToNumDateTable, Code)
{
    // DayMonthToNumDate counts days from 1 March. Example: 1 April is 31 (March) + 1 = 32, and 1
    // January is 306 + 1 = 307.
    EXPECT_EQ(DayMonthToNumDate(GetParam().day, GetParam().month), GetParam().code);
}

// Inputs are not checked against the month's length. For example, day 0 of April gives 31 and day
// -5 of May gives 62 - 1 - 5 = 56, since 1 May is 62. Results outside 1..366 give 0, as for 30
// February (367), as do months outside 1..12.
INSTANTIATE_TEST_SUITE_P(Table, DayMonthToNumDateTable,
                         ::testing::Values(DayMonthCase{1, 3, 1}, DayMonthCase{31, 3, 31},
                                           DayMonthCase{1, 4, 32}, DayMonthCase{31, 12, 306},
                                           DayMonthCase{1, 1, 307}, DayMonthCase{28, 2, 365},
                                           DayMonthCase{29, 2, 366}, DayMonthCase{30, 2, 0}, // past 366
                                           DayMonthCase{31, 4, 62}, // not checked against April's 30 days
                                           DayMonthCase{0, 4, 31},  // day 0 of April is 31 March
                                           DayMonthCase{0, 3, 0}, DayMonthCase{-5, 5, 56},
                                           DayMonthCase{1, 13, 0}, DayMonthCase{1, 0, 0},
                                           DayMonthCase{-400000, 1, 0}));

struct CodeCase
{
    NumDate code;
    bool ok;
    quint16 day, month;
};
void PrintTo(const CodeCase& c, std::ostream* os)
{
    *os << "code " << c.code;
}

class NumDateToDayMonthTable : public ::testing::TestWithParam<CodeCase>
{
};

TEST_P(NumDateToDayMonthTable, DayAndMonth)
{
    const auto& c = GetParam();
    // Preset to 99 so the test shows that a failed conversion sets both outputs to 0.
    quint16 day = 99;
    quint16 month = 99;
    EXPECT_EQ(NumDateToDayMonth(c.code, day, month), c.ok);
    EXPECT_EQ(day, c.day);
    EXPECT_EQ(month, c.month);
}

// The rows include each month's first and last codes and the out-of-range codes 0, 367 and 65535.
INSTANTIATE_TEST_SUITE_P(Table, NumDateToDayMonthTable,
                         ::testing::Values(CodeCase{1, true, 1, 3}, CodeCase{31, true, 31, 3},
                                           CodeCase{32, true, 1, 4}, CodeCase{62, true, 1, 5},
                                           CodeCase{306, true, 31, 12}, CodeCase{307, true, 1, 1},
                                           CodeCase{337, true, 31, 1}, CodeCase{338, true, 1, 2},
                                           CodeCase{365, true, 28, 2}, CodeCase{366, true, 29, 2},
                                           CodeCase{0, false, 0, 0}, CodeCase{367, false, 0, 0},
                                           CodeCase{65535, false, 0, 0}));

TEST(NumDateToDayMonth, EveryCodeRoundTripsThroughItsDayAndMonth)
{
    // Checked in 2000, a leap year, so code 366's 29 February is a valid date.
    for (int code = 1; code <= 366; ++code) {
        quint16 day = 0;
        quint16 month = 0;
        ASSERT_TRUE(NumDateToDayMonth(static_cast<NumDate>(code), day, month)) << code;
        EXPECT_TRUE(QDate::isValid(2000, month, day)) << code;
        EXPECT_EQ(DayMonthToNumDate(day, month), code);
    }
}

struct NextDateCase
{
    Ymd today;
    NumDate code;
    Ymd expected;
};
void PrintTo(const NextDateCase& c, std::ostream* os)
{
    *os << "code " << c.code << " on " << c.today.y << '-' << c.today.m << '-' << c.today.d;
}

class NumDateToNextDateTable : public ::testing::TestWithParam<NextDateCase>
{
};

// NumDateToNextDate gives the first day on or after the clock's today whose code matches, at
// midnight.
TEST_P(NumDateToNextDateTable, NextDate)
{
    const auto& c = GetParam();
    double date = -1;
    ASSERT_TRUE(NumDateToNextDate(ClockAt(c.today), c.code, date));
    EXPECT_EQ(Show(date), Show(D(c.expected)));
}

// In a common year code 366 maps to 1 March, so on 1 March 2011 it gives today. From 2 March it
// skips to 29 February 2012, the next leap year.
INSTANTIATE_TEST_SUITE_P(
    LeapYears, NumDateToNextDateTable,
    ::testing::Values(
        // A common year: 29 February falls on 1 March.
        NextDateCase{{2011, 2, 28}, 365, {2011, 2, 28}}, NextDateCase{{2011, 2, 28}, 366, {2011, 3, 1}},
        NextDateCase{{2011, 2, 28}, 1, {2011, 3, 1}}, NextDateCase{{2011, 3, 1}, 366, {2011, 3, 1}},
        NextDateCase{{2011, 3, 1}, 365, {2012, 2, 28}}, NextDateCase{{2011, 3, 1}, 1, {2011, 3, 1}},
        NextDateCase{{2011, 3, 2}, 366, {2012, 2, 29}},
        // A leap year.
        NextDateCase{{2012, 2, 28}, 366, {2012, 2, 29}}, NextDateCase{{2012, 2, 29}, 366, {2012, 2, 29}},
        NextDateCase{{2012, 2, 29}, 365, {2013, 2, 28}}, NextDateCase{{2012, 3, 1}, 366, {2013, 3, 1}},
        NextDateCase{{2012, 3, 1}, 1, {2012, 3, 1}}));

// Code 136 is 14 July (1 July is 123). On 15 July 2011 it has passed, so it gives 14 July 2012.
INSTANTIATE_TEST_SUITE_P(
    YearEnd, NumDateToNextDateTable,
    ::testing::Values(NextDateCase{{2011, 12, 28}, 308, {2012, 1, 2}}, // early January seen in late December
                      NextDateCase{{2011, 12, 28}, 306, {2011, 12, 31}},
                      NextDateCase{{2011, 12, 31}, 306, {2011, 12, 31}}, // today's code gives today
                      NextDateCase{{2011, 12, 31}, 305, {2012, 12, 30}},
                      NextDateCase{{2012, 1, 1}, 307, {2012, 1, 1}},
                      NextDateCase{{2011, 7, 14}, 136, {2011, 7, 14}},
                      NextDateCase{{2011, 7, 15}, 136, {2012, 7, 14}}));

TEST(NumDateToNextDate, InvalidCodeLeavesTheDate)
{
    double date = 123.0;
    // Codes 0 and 367 are rejected and the output date keeps its old value.
    EXPECT_FALSE(NumDateToNextDate(ClockAt({2011, 5, 5}), 0, date));
    EXPECT_FALSE(NumDateToNextDate(ClockAt({2011, 5, 5}), 367, date));
    EXPECT_EQ(date, 123.0);
}

TEST(DayMonthNames, FrenchWithFirstOfTheMonth)
{
    // The first day of a month is written "1er". Other days use the plain number.
    EXPECT_EQ(DayMonthToStr(1, 1), u"1er janvier");
    EXPECT_EQ(DayMonthToStr(14, 7), u"14 juillet");
    EXPECT_EQ(DayMonthToStr(1, 8), u"1er août");
    EXPECT_EQ(DayMonthToStr(29, 2), u"29 février");
    EXPECT_EQ(DayMonthToStr(25, 12), u"25 décembre");
    const char* const months[] = {"janvier", "février", "mars",      "avril",   "mai",      "juin",
                                  "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};
    for (quint16 m = 1; m <= 12; ++m)
        EXPECT_EQ(GetMonthName(m), QString::fromUtf8(months[m - 1]));
    // Month numbers outside 1..12 give an empty string.
    EXPECT_EQ(GetMonthName(0), QString());
    EXPECT_EQ(GetMonthName(13), QString());
}

// ---- Spans ---------------------------------------------------------------------

struct SpanCase
{
    Ymd a, b;
    qint32 days, years, months;
};
void PrintTo(const SpanCase& c, std::ostream* os)
{
    *os << c.a.y << '-' << c.a.m << '-' << c.a.d << " .. " << c.b.y << '-' << c.b.m << '-' << c.b.d;
}

class SpanTable : public ::testing::TestWithParam<SpanCase>
{
};

TEST_P(SpanTable, InBothOrders)
{
    const auto& c = GetParam();
    // Times of day never count: the later date is taken just after midnight, the earlier just before.
    const double a = D(c.a) + 0.9;
    const double b = D(c.b) + 0.1;
    // Each span is checked with its dates in both orders, so the results do not depend on which
    // date comes first.
    for (const auto& [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
        EXPECT_EQ(GetDaysBetween(x, y), c.days);
        EXPECT_EQ(GetYearsBetween(x, y), c.years);
        EXPECT_EQ(GetMonthsBetween(x, y), c.months);
    }
}

// Ten years from 10 May 2000 are 3650 days plus the leap days of 2004 and 2008, hence 3652.
INSTANTIATE_TEST_SUITE_P(
    Table, SpanTable,
    ::testing::Values(
        SpanCase{{2011, 5, 10}, {2011, 5, 10}, 0, 0, 0},
        SpanCase{{2000, 5, 10}, {2010, 5, 10}, 3652, 9, 120}, // the anniversary day itself: 9 years
        SpanCase{{2000, 5, 10}, {2010, 5, 11}, 3653, 10, 121},
        SpanCase{{2011, 1, 1}, {2011, 12, 31}, 364, 0, 12}, // same year
        SpanCase{{2009, 12, 31}, {2010, 1, 1}, 1, 0, 1},    // across the new year
        SpanCase{{2011, 1, 31}, {2011, 2, 28}, 28, 0, 1},   // 31 January + 1 month is 28 February
        SpanCase{{2011, 1, 31}, {2011, 3, 1}, 29, 0, 2}, SpanCase{{2011, 1, 15}, {2011, 2, 15}, 31, 0, 1},
        SpanCase{{2011, 1, 15}, {2011, 2, 16}, 32, 0, 2}, SpanCase{{2008, 2, 29}, {2009, 2, 28}, 365, 0, 12},
        SpanCase{{2008, 2, 29}, {2009, 3, 1}, 366, 1, 13}));

TEST(Spans, AddDaysKeepsTheTimeOfDay)
{
    // One day after the last millisecond of 28 February 2011 is the last millisecond of 1 March.
    EXPECT_EQ(AddDays(1, LastMs(2011, 2, 28)), LastMs(2011, 3, 1));
    EXPECT_EQ(AddDays(-3, D(2011, 1, 2) + 0.5), D(2010, 12, 30) + 0.5);
    EXPECT_EQ(AddDays(0, 40544.25), 40544.25);
}

TEST(Spans, AddMonthsClampsToTheMonthEndAndKeepsTheTime)
{
    // 31 January plus one month has no 31 February, so it becomes 28 February, keeping the 0.25
    // time part.
    EXPECT_EQ(AddMonths(D(2011, 1, 31) + 0.25, 1), D(2011, 2, 28) + 0.25);
    EXPECT_EQ(AddMonths(D(2012, 1, 31), 1), D(2012, 2, 29));
    EXPECT_EQ(AddMonths(D(2011, 3, 31), -1), D(2011, 2, 28));
    EXPECT_EQ(AddMonths(D(2008, 2, 29), 12), D(2009, 2, 28));
    // Stepping the last millisecond of December by two months clamps to 28 February and keeps
    // 23:59:59.999.
    EXPECT_EQ(AddMonths(LastMs(2010, 12, 31), 2), LastMs(2011, 2, 28));
}

TEST(Spans, EndOfMonthDays)
{
    EXPECT_TRUE(IsEndOfMonth(D(2011, 2, 28)));
    // 28 February 2012 is not a month end, since 2012 has a 29 February.
    EXPECT_FALSE(IsEndOfMonth(D(2012, 2, 28)));
    EXPECT_TRUE(IsEndOfMonth(D(2012, 2, 29)));
    EXPECT_TRUE(IsEndOfMonth(LastMs(2011, 4, 30)));
    EXPECT_TRUE(IsEndOfMonth(D(2011, 12, 31)));
    EXPECT_FALSE(IsEndOfMonth(D(2011, 1, 30)));
    // NaN is not a date and so is never a month end.
    EXPECT_FALSE(IsEndOfMonth(std::nan("")));
}

// ---- Age -----------------------------------------------------------------------

struct AgeCase
{
    Ymd birth, today;
    bool ok;
    quint16 years, months, days;
};
void PrintTo(const AgeCase& c, std::ostream* os)
{
    *os << "born " << c.birth.y << '-' << c.birth.m << '-' << c.birth.d << " on " << c.today.y << '-'
        << c.today.m << '-' << c.today.d;
}

class GetAgeTable : public ::testing::TestWithParam<AgeCase>
{
};

TEST_P(GetAgeTable, Age)
{
    const auto& c = GetParam();
    quint16 y = 0, m = 0, d = 0;
    // GetAge returns false when the birth date is after the clock's today. The outputs are checked
    // only when it succeeds.
    ASSERT_EQ(GetAge(ClockAt(c.today), D(c.birth), y, m, d), c.ok);
    if (c.ok) {
        EXPECT_EQ(y, c.years);
        EXPECT_EQ(m, c.months);
        EXPECT_EQ(d, c.days);
    }
}

// Example: born 15 June 1980, on 14 June 2010 the age is 29 years, then 11 months up to 15 May
// 2010, then 30 days to 14 June.
INSTANTIATE_TEST_SUITE_P(
    Table, GetAgeTable,
    ::testing::Values(AgeCase{{2000, 1, 31}, {2010, 3, 1}, true, 10, 1, 1}, // reference day 28 February
                      AgeCase{{2010, 3, 1}, {2010, 3, 1}, true, 0, 0, 0},
                      AgeCase{{2010, 3, 2}, {2010, 3, 1}, false, 0, 0, 0}, // born tomorrow
                      AgeCase{{1980, 6, 15}, {2010, 6, 14}, true, 29, 11, 30},
                      AgeCase{
                          {2000, 3, 31}, {2010, 1, 1}, true, 9, 9, 1}, // reference in December of last year
                      AgeCase{{2000, 2, 29}, {2001, 2, 28}, true, 0, 11, 30},
                      AgeCase{{2000, 2, 29}, {2004, 2, 29}, true, 4, 0, 0},
                      AgeCase{{1999, 12, 31}, {2000, 1, 1}, true, 0, 0, 1}));

TEST(GetAge, NoDateIsNoAge)
{
    quint16 y = 0, m = 0, d = 0;
    EXPECT_FALSE(GetAge(ClockAt({2010, 1, 1}), std::nan(""), y, m, d));
    // 1e12 lies past the last valid day, so like NaN it gives no age.
    EXPECT_FALSE(GetAge(ClockAt({2010, 1, 1}), 1e12, y, m, d));
}

// ---- Recurrence of memos -----------------------------------------------------------

struct NextRefCase
{
    const char* what;
    quint8 period;
    // Passed to GetNextDateRef; for monthly steps it decides whether a month-end anchor keeps the
    // last millisecond of each following month.
    bool endMonth;
    // dateRef is the occurrence's anchor. dateRdv is the day the alarm rings, which may be moved
    // from the anchor, and that offset is kept when stepping.
    double dateRef;
    double dateRdv;
    Ymd today;
    double expected;
    bool isSameDay = false;
    qint32 day = 0; // the kept weekday, 1 Monday .. 7 Sunday
};
void PrintTo(const NextRefCase& c, std::ostream* os)
{
    *os << c.what;
}

class GetNextDateRefTable : public ::testing::TestWithParam<NextRefCase>
{
};

TEST_P(GetNextDateRefTable, Anchor)
{
    const auto& c = GetParam();
    // Compared through Show so that a mismatch prints both dates and times.
    EXPECT_EQ(Show(GetNextDateRef(ClockAt(c.today), c.period, c.endMonth, c.dateRef, c.dateRdv, c.isSameDay,
                                  c.day)),
              Show(c.expected));
}

// The occurrence taken is the first whose alarm date, in the form the memo
// stores it, is not past: not the first whose stepped anchor is.
INSTANTIATE_TEST_SUITE_P(StoredForm, GetNextDateRefTable,
                         ::testing::Values(
                             // Anchored Mondays, alarm kept on Wednesdays: on Tuesday 11 January
                             // the occurrence anchored Monday 10 January is due tomorrow.
                             NextRefCase{"kept weekday after its anchor",
                                         prHebdomadaire,
                                         false,
                                         D(2011, 1, 3),
                                         D(2011, 1, 5),
                                         {2011, 1, 11},
                                         D(2011, 1, 10),
                                         true,
                                         3},
                             // Its alarm is today: still due.
                             NextRefCase{"kept weekday after its anchor, alarm today",
                                         prHebdomadaire,
                                         false,
                                         D(2011, 1, 3),
                                         D(2011, 1, 5),
                                         {2011, 1, 12},
                                         D(2011, 1, 10),
                                         true,
                                         3},
                             NextRefCase{"kept weekday after its anchor, alarm yesterday",
                                         prHebdomadaire,
                                         false,
                                         D(2011, 1, 3),
                                         D(2011, 1, 5),
                                         {2011, 1, 13},
                                         D(2011, 1, 17),
                                         true,
                                         3},
                             // Anchored Thursdays, alarm kept on Tuesdays: on Wednesday 19 January
                             // the occurrence anchored Thursday 20 January rang on Tuesday 18.
                             NextRefCase{"kept weekday before its anchor",
                                         prHebdomadaire,
                                         false,
                                         D(2011, 1, 13),
                                         D(2011, 1, 11),
                                         {2011, 1, 19},
                                         D(2011, 1, 27),
                                         true,
                                         2},
                             NextRefCase{"kept weekday before its anchor, on the anchor day",
                                         prHebdomadaire,
                                         false,
                                         D(2011, 1, 13),
                                         D(2011, 1, 11),
                                         {2011, 1, 13},
                                         D(2011, 1, 20),
                                         true,
                                         2},
                             // Monthly on the 1st, kept on Fridays: 1 May 2011 is a Sunday whose
                             // nearest Friday, 29 April, is past on Saturday 30 April.
                             NextRefCase{"monthly, kept weekday before its anchor",
                                         prMensuel,
                                         false,
                                         D(2011, 4, 1),
                                         D(2011, 4, 1),
                                         {2011, 4, 30},
                                         D(2011, 6, 1),
                                         true,
                                         5},
                             // 30 April + 1 month is 30 May, but the occurrence is stored as
                             // 31 May, which is today.
                             NextRefCase{"end of month seen on a month's last day",
                                         prMensuel,
                                         true,
                                         LastMs(2011, 4, 30),
                                         LastMs(2011, 4, 30),
                                         {2011, 5, 31},
                                         LastMs(2011, 5, 31)},
                             NextRefCase{"end of month seen on a month's last day, several months late",
                                         prTrimestriel,
                                         true,
                                         LastMs(2010, 4, 30),
                                         LastMs(2010, 4, 30),
                                         {2011, 1, 31},
                                         LastMs(2011, 1, 31)},
                             NextRefCase{"kept weekday, far behind",
                                         prBimensuel,
                                         false,
                                         D(2009, 1, 5),
                                         D(2009, 1, 8),
                                         {2011, 1, 18},
                                         D(2011, 1, 17),
                                         true,
                                         4}));

// Day-based periods step by 7 or 14 days. Example: weekly from 3 January 2011 on 18 January gives
// 24 January, since the 17 January occurrence is past.
INSTANTIATE_TEST_SUITE_P(
    DayBased, GetNextDateRefTable,
    ::testing::Values(
        NextRefCase{"weekly, alarm passed",
                    prHebdomadaire,
                    false,
                    D(2011, 1, 3),
                    D(2011, 1, 3),
                    {2011, 1, 13},
                    D(2011, 1, 17)},
        NextRefCase{"weekly, today is an occurrence",
                    prHebdomadaire,
                    false,
                    D(2011, 1, 3),
                    D(2011, 1, 3),
                    {2011, 1, 17},
                    D(2011, 1, 17)},
        NextRefCase{"weekly, day after an occurrence",
                    prHebdomadaire,
                    false,
                    D(2011, 1, 3),
                    D(2011, 1, 3),
                    {2011, 1, 18},
                    D(2011, 1, 24)},
        NextRefCase{"weekly across the year end",
                    prHebdomadaire,
                    false,
                    D(2010, 12, 27),
                    D(2010, 12, 27),
                    {2011, 1, 4},
                    D(2011, 1, 10)},
        NextRefCase{"weekly ignores EndMonth",
                    prHebdomadaire,
                    true,
                    D(2011, 1, 31),
                    D(2011, 1, 31),
                    {2011, 2, 2},
                    D(2011, 2, 7)},
        NextRefCase{
            "fortnightly", prBimensuel, false, D(2011, 1, 3), D(2011, 1, 3), {2011, 1, 13}, D(2011, 1, 17)},
        NextRefCase{"fortnightly, day after",
                    prBimensuel,
                    false,
                    D(2011, 1, 3),
                    D(2011, 1, 3),
                    {2011, 1, 18},
                    D(2011, 1, 31)},
        NextRefCase{"alarm moved before the anchor",
                    prHebdomadaire,
                    false,
                    D(2011, 1, 13),
                    D(2011, 1, 10),
                    {2011, 1, 11},
                    D(2011, 1, 20)},
        NextRefCase{"alarm not past: anchor as stored",
                    prMensuel,
                    true,
                    LastMs(2011, 2, 28),
                    LastMs(2011, 2, 28),
                    {2011, 2, 28},
                    LastMs(2011, 2, 28)},
        NextRefCase{"alarm ahead of today",
                    prHebdomadaire,
                    false,
                    D(2011, 1, 3),
                    D(2011, 1, 5),
                    {2011, 1, 4},
                    D(2011, 1, 3)}));

// With EndMonth set, a 31 January anchor steps to the last millisecond of the month. Without it,
// it steps to the clamped day at midnight. prUnique steps by one month like prMensuel.
INSTANTIATE_TEST_SUITE_P(
    MonthBased, GetNextDateRefTable,
    ::testing::Values(
        NextRefCase{"monthly 31 January with EndMonth",
                    prMensuel,
                    true,
                    D(2011, 1, 31),
                    D(2011, 1, 31),
                    {2011, 2, 15},
                    LastMs(2011, 2, 28)},
        NextRefCase{"monthly 31 January without EndMonth",
                    prMensuel,
                    false,
                    D(2011, 1, 31),
                    D(2011, 1, 31),
                    {2011, 2, 15},
                    D(2011, 2, 28)},
        NextRefCase{"monthly 31 January with EndMonth, leap year",
                    prMensuel,
                    true,
                    D(2012, 1, 31),
                    D(2012, 1, 31),
                    {2012, 2, 15},
                    LastMs(2012, 2, 29)},
        NextRefCase{"monthly from a February month end",
                    prMensuel,
                    true,
                    LastMs(2011, 2, 28),
                    LastMs(2011, 2, 28),
                    {2011, 3, 15},
                    LastMs(2011, 3, 31)},
        NextRefCase{"monthly, EndMonth on a day that is no month end",
                    prMensuel,
                    true,
                    D(2011, 1, 30),
                    D(2011, 1, 30),
                    {2011, 2, 15},
                    D(2011, 2, 28)},
        NextRefCase{"monthly across the year end",
                    prMensuel,
                    false,
                    D(2010, 12, 31),
                    D(2010, 12, 31),
                    {2011, 1, 15},
                    D(2011, 1, 31)},
        NextRefCase{"monthly, several months behind",
                    prMensuel,
                    false,
                    D(2010, 10, 15),
                    D(2010, 10, 15),
                    {2011, 2, 16},
                    D(2011, 3, 15)},
        NextRefCase{"bimonthly",
                    prBimestriel,
                    true,
                    D(2011, 1, 31),
                    D(2011, 1, 31),
                    {2011, 2, 15},
                    LastMs(2011, 3, 31)},
        NextRefCase{
            "quarterly", prTrimestriel, false, D(2011, 1, 15), D(2011, 1, 15), {2011, 4, 16}, D(2011, 7, 15)},
        NextRefCase{"half-yearly on the day",
                    prSemestriel,
                    false,
                    D(2011, 1, 15),
                    D(2011, 1, 15),
                    {2011, 7, 15},
                    D(2011, 7, 15)},
        NextRefCase{"yearly 29 February",
                    prAnnuel,
                    false,
                    D(2008, 2, 29),
                    D(2008, 2, 29),
                    {2009, 3, 1},
                    D(2010, 2, 28)},
        NextRefCase{"yearly 29 February with EndMonth",
                    prAnnuel,
                    true,
                    D(2008, 2, 29),
                    D(2008, 2, 29),
                    {2009, 3, 1},
                    LastMs(2010, 2, 28)},
        NextRefCase{"yearly 29 February on 28 February",
                    prAnnuel,
                    false,
                    D(2008, 2, 29),
                    D(2008, 2, 29),
                    {2009, 2, 28},
                    D(2009, 2, 28)},
        NextRefCase{"one-off steps by a month",
                    prUnique,
                    false,
                    D(2011, 1, 10),
                    D(2011, 1, 10),
                    {2011, 1, 20},
                    D(2011, 2, 10)}));

struct SameDayCase
{
    bool isSameDay;
    qint32 day;
    Ymd expected;
};
void PrintTo(const SameDayCase& c, std::ostream* os)
{
    *os << "weekday " << c.day << (c.isSameDay ? "" : " off");
}

class MoveToSameDayTable : public ::testing::TestWithParam<SameDayCase>
{
};

// MoveToSameDay moves the date to the nearest day of the wanted weekday: forward when it is 1 to 3
// days ahead, back when it is 4 to 6 ahead.
TEST_P(MoveToSameDayTable, FromMonday3January2011)
{
    const auto& c = GetParam();
    // The time of day of the anchor carries over.
    EXPECT_EQ(Show(MoveToSameDay(c.isSameDay, c.day, D(2011, 1, 3) + 0.75)), Show(D(c.expected) + 0.75));
}

// 3 January 2011 is a Monday. Weekday 5 (Friday) is 4 days ahead, so the result goes back 3 days
// to 31 December 2010. Weekdays 0 and 8, or isSameDay false, leave the date unchanged.
INSTANTIATE_TEST_SUITE_P(Table, MoveToSameDayTable,
                         ::testing::Values(SameDayCase{true, 1, {2011, 1, 3}},   // its own weekday
                                           SameDayCase{true, 2, {2011, 1, 4}},   // 1 ahead
                                           SameDayCase{true, 4, {2011, 1, 6}},   // 3 ahead
                                           SameDayCase{true, 5, {2010, 12, 31}}, // 4 ahead: 3 before
                                           SameDayCase{true, 7, {2011, 1, 2}},   // 6 ahead: 1 before
                                           SameDayCase{false, 5, {2011, 1, 3}},
                                           SameDayCase{true, 0, {2011, 1, 3}},
                                           SameDayCase{true, 8, {2011, 1, 3}}));

// ---- Parsing and formatting ---------------------------------------------------------

struct ParseCase
{
    const char* text;
    Ymd today;
    NumDate code;
    qint16 year;
};
void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << '"' << c.text << "\" in " << c.today.y;
}

class StrToNumDateTable : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(StrToNumDateTable, CodeAndYear)
{
    const auto& c = GetParam();
    // Preset to 12345 so each row shows the year StrToNumDate wrote: -1 when the text gives none,
    // 0 when parsing fails.
    qint16 year = 12345;
    EXPECT_EQ(StrToNumDate(ClockAt(c.today), QString::fromUtf8(c.text), year), c.code);
    EXPECT_EQ(year, c.year);
}

constexpr Ymd In2011{2011, 6, 1};

// Without a year, "29 2" is checked in a leap year and accepted. With year 2011 it is rejected.
// Separators and spaces may vary, and text after the year is ignored.
INSTANTIATE_TEST_SUITE_P(
    Table, StrToNumDateTable,
    ::testing::Values(ParseCase{"12/03/2011", In2011, 12, 2011}, ParseCase{"12.3.11", In2011, 12, 1911},
                      ParseCase{"12 3", In2011, 12, -1}, ParseCase{"1-1", In2011, 307, -1},
                      ParseCase{"29 2", In2011, 366, -1}, // checked in a leap year
                      ParseCase{"29/02/2011", In2011, 0, 0}, ParseCase{"29/02/2012", In2011, 366, 2012},
                      ParseCase{"31/04/1990", In2011, 0, 0}, ParseCase{"1 1 123456", In2011, 0, 0},
                      ParseCase{"123/1", In2011, 0, 0}, ParseCase{"1/123", In2011, 0, 0},
                      ParseCase{"", In2011, 0, 0}, ParseCase{"12", In2011, 0, 0},
                      ParseCase{"abc", In2011, 0, 0}, ParseCase{"0/3", In2011, 0, 0},
                      ParseCase{"  7 , 8 ; 2001 ", In2011, 160, 2001},
                      ParseCase{"1/1/2011 et 99", In2011, 307, 2011}, // the rest is ignored
                      ParseCase{"31/12/9999", In2011, 306, 9999}));

// A year below 100 is placed in the clock's century when it is below the current two-digit year,
// otherwise in the century before. In 2011, "10" gives 2010 and "11" gives 1911. "0099" counts as
// 99, while "100" stays 100.
INSTANTIATE_TEST_SUITE_P(
    Century, StrToNumDateTable,
    ::testing::Values(ParseCase{"1/1/10", In2011, 307, 2010}, ParseCase{"1/1/11", In2011, 307, 1911},
                      ParseCase{"1/1/50", In2011, 307, 1950}, ParseCase{"5/3/75", In2011, 5, 1975},
                      ParseCase{"5/3/0", In2011, 5, 2000}, ParseCase{"5/3/99", {2099, 1, 1}, 5, 1999},
                      ParseCase{"5/3/98", {2099, 1, 1}, 5, 2098}, ParseCase{"5/3/5", {2100, 1, 1}, 5, 2005},
                      ParseCase{"5/3/100", In2011, 5, 100}, ParseCase{"5/3/0099", In2011, 5, 1999}));

TEST(EditsToDate, FormsADateOrNothing)
{
    // EditsToDate forms a date from day, month and year texts, and leading zeros are accepted.
    EXPECT_EQ(EditsToDate(QStringLiteral("29"), QStringLiteral("2"), QStringLiteral("2012")), D(2012, 2, 29));
    EXPECT_EQ(EditsToDate(QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("1975")), D(1975, 3, 1));
    // 29 February 2011 does not exist, and month 13, year 0, an empty day or a day with letters
    // all give no date.
    EXPECT_FALSE(EditsToDate(QStringLiteral("29"), QStringLiteral("2"), QStringLiteral("2011")));
    EXPECT_FALSE(EditsToDate(QStringLiteral("1"), QStringLiteral("13"), QStringLiteral("2000")));
    EXPECT_FALSE(EditsToDate(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0")));
    EXPECT_FALSE(EditsToDate(QStringLiteral(""), QStringLiteral("1"), QStringLiteral("2000")));
    EXPECT_FALSE(EditsToDate(QStringLiteral("1a"), QStringLiteral("1"), QStringLiteral("2000")));
}

namespace {

// Settings unlike any locale's, so that every name and separator visibly comes from them.
TFormatSettings TestSettings()
{
    TFormatSettings s;
    // '/' in a pattern is written as this separator, as the "03.01.2011" row shows.
    s.DateSeparator = QLatin1Char('.');
    for (int m = 1; m <= 12; ++m) {
        s.ShortMonthNames << QStringLiteral("m%1").arg(m);
        s.LongMonthNames << QStringLiteral("mois%1").arg(m);
    }
    for (int d = 1; d <= 7; ++d) {
        s.ShortDayNames << QStringLiteral("j%1").arg(d);
        s.LongDayNames << QStringLiteral("jour%1").arg(d);
    }
    return s;
}

} // namespace

struct FormatCase
{
    const char* pattern;
    double date;
    const char* expected;
};
void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << '"' << c.pattern << '"';
}

class FormatDateOfTable : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(FormatDateOfTable, Text)
{
    const auto& c = GetParam();
    // FormatDateOf takes names and the separator from the settings passed in, so the results do
    // not depend on the system locale.
    EXPECT_EQ(FormatDateOf(TestSettings(), QString::fromUtf8(c.pattern), c.date),
              QString::fromUtf8(c.expected));
}

// Day names start on Monday (jour1) and Sunday is the seventh. Upper-case letters match like
// lower-case ones, the time part is dropped, and NaN gives an empty string.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatDateOfTable,
    ::testing::Values(FormatCase{"dd/mm/yyyy", D(2011, 1, 3), "03.01.2011"},
                      FormatCase{"d/m/yy", D(2011, 1, 3), "3.1.11"},
                      FormatCase{"yymmdd", D(2009, 11, 25), "091125"},
                      FormatCase{"dddd,  d mmmm", D(2011, 1, 3), "jour1,  3 mois1"}, // Monday
                      FormatCase{"ddd d mmm", D(2011, 1, 9), "j7 9 m1"},             // Sunday
                      FormatCase{"DD/MM/YYYY", D(2011, 12, 31), "31.12.2011"},
                      FormatCase{"le d, à 12h", D(2011, 5, 8), "le 8, à 12h"},     // other characters copied
                      FormatCase{"dd/mm/yyyy", LastMs(2011, 2, 28), "28.02.2011"}, // time removed
                      FormatCase{"yyyy yy", D(5, 6, 7), "0005 05"},
                      FormatCase{"dd/mm/yyyy", std::nan(""), ""}));

TEST(FormatDateOf, WithTheFrenchLocale)
{
    const TFormatSettings fr = TFormatSettings::FromLocale(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(FormatDateOf(fr, fr.ShortDateFormat, D(2011, 1, 3)), u"03/01/2011");
    // FormatDayMonth writes the long day name, a comma, two spaces, the day and the long month
    // name.
    EXPECT_EQ(FormatDayMonth(fr, D(2011, 8, 1)), u"lundi,  1 août");
}
