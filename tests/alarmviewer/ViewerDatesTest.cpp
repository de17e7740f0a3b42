/*
 * Checks the viewer's date helpers against a clock pinned to a chosen day. Day codes count from 1
 * March as code 1, so 28 February, or 29 February in a leap year, ends the count at 365 or 366.
 * Each table row gets a fresh TClock set to its own today, so no case depends on the real date.
 * Failures print the row's today and input so the broken row can be found.
 */
#include "alarmviewer/logon/ViewerDates.h"

#include "shared/UtilDate.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// Builds a clock pinned to the given day, so every helper that reads today sees that date.
TClock ClockAt(int y, int m, int d)
{
    TClock clock;
    clock.SetToday(QDate(y, m, d));
    return clock;
}

// The double date value the helpers take and return, made through FromQDate.
double D(int y, int m, int d)
{
    return FromQDate(QDate(y, m, d));
}

// The day code of a day and month, as GetDayText compares it against today's code.
NumDate Code(int day, int month)
{
    return DayMonthToNumDate(day, static_cast<quint16>(month));
}

} // namespace

TEST(ViewerDates, TodayAndTheLengthOfTheYear)
{
    // 1 March 2025 is code 1 and the day before it is 365; in 2024, 29 February is 366.
    EXPECT_EQ(TodayNumDate(ClockAt(2025, 3, 1)), 1);
    EXPECT_EQ(TodayNumDate(ClockAt(2025, 2, 28)), 365);
    EXPECT_EQ(TodayNumDate(ClockAt(2024, 2, 29)), 366);
    // DaysInYear follows the calendar year of today, not the March-based count: 31 December 2024
    // gives 366 though the February after it has 28 days; 2100 is a common century year, 2000 a
    // leap one.
    EXPECT_EQ(DaysInYear(ClockAt(2024, 12, 31)), 366);
    EXPECT_EQ(DaysInYear(ClockAt(2025, 1, 1)), 365);
    EXPECT_EQ(DaysInYear(ClockAt(2100, 6, 1)), 365);
    EXPECT_EQ(DaysInYear(ClockAt(2000, 6, 1)), 366);
    EXPECT_TRUE(IsLeapDate(D(2024, 7, 14)));
    EXPECT_FALSE(IsLeapDate(D(2023, 7, 14)));
    EXPECT_FALSE(IsLeapDate(1e9)); // no date
}

// One row: the clock's today, the day code asked about, and the text expected.
struct DayTextCase
{
    QDate today;
    NumDate day;
    const char* expected;
};

TEST(ViewerDates, GetDayText)
{
    // AUJOURD'HUI when the code is today's, DEMAIN when it is the next one, and empty for the day
    // before, a later day or code 0.
    const DayTextCase cases[] = {
        {QDate(2025, 3, 14), Code(14, 3), "AUJOURD'HUI"},
        {QDate(2025, 3, 13), Code(14, 3), "DEMAIN"},
        {QDate(2025, 3, 12), Code(14, 3), ""},
        {QDate(2025, 3, 15), Code(14, 3), ""},
        // The day before 1 March is the last day of the year.
        {QDate(2025, 2, 28), 1, "DEMAIN"},
        {QDate(2024, 2, 29), 1, "DEMAIN"},
        {QDate(2024, 2, 28), 1, ""},
        // 29 February: its own day in a leap year, 1 March in a common year.
        {QDate(2024, 2, 29), 366, "AUJOURD'HUI"},
        {QDate(2024, 2, 28), 366, "DEMAIN"},
        {QDate(2024, 3, 1), 366, ""},
        {QDate(2025, 3, 1), 366, "AUJOURD'HUI"},
        {QDate(2025, 2, 28), 366, "DEMAIN"},
        {QDate(2025, 3, 1), 0, ""},
    };
    // Today's code comes from the same clock as the row, so GetDayText gets a matching pair.
    for (const DayTextCase& c : cases) {
        TClock clock;
        clock.SetToday(c.today);
        const NumDate today = TodayNumDate(clock);
        EXPECT_EQ(GetDayText(clock, today, c.day), QString::fromLatin1(c.expected))
            << c.today.toString(Qt::ISODate).toStdString() << " day " << c.day;
    }
    // Codes given as they stand: the last day of a common year, then of a leap year.
    EXPECT_EQ(GetDayText(ClockAt(2025, 6, 1), 365, 1), u"DEMAIN");
    // In a leap year 366 is the last code, so 1 follows it.
    EXPECT_EQ(GetDayText(ClockAt(2024, 6, 1), 366, 1), u"DEMAIN");
    // With a leap-year clock, 365 is not the last code, so code 1 is not its tomorrow.
    EXPECT_EQ(GetDayText(ClockAt(2024, 6, 1), 365, 1), u"");
}

// One row: today, the event's month and day, and the date expected.
struct EventDateCase
{
    QDate today;
    quint16 month, day;
    QDate expected; // null: 0
};

TEST(ViewerDates, GetEventDate)
{
    // A month and day give a date in today's year; January seen from December moves to next year,
    // 29 February in a common year becomes 1 March, and an impossible day or month gives 0.
    const EventDateCase cases[] = {
        {QDate(2025, 3, 14), 3, 20, QDate(2025, 3, 20)},
        {QDate(2025, 3, 14), 1, 5, QDate(2025, 1, 5)},  // January seen outside December: this year
        {QDate(2024, 12, 28), 1, 5, QDate(2025, 1, 5)}, // January seen in December: next year
        {QDate(2024, 12, 28), 12, 31, QDate(2024, 12, 31)},
        {QDate(2025, 2, 20), 2, 29, QDate(2025, 3, 1)},  // common year
        {QDate(2024, 2, 20), 2, 29, QDate(2024, 2, 29)}, // leap year
        {QDate(2025, 3, 14), 4, 31, QDate()},
        {QDate(2025, 3, 14), 13, 1, QDate()},
        {QDate(2025, 3, 14), 0, 0, QDate()},
    };
    for (const EventDateCase& c : cases) {
        TClock clock;
        clock.SetToday(c.today);
        // A null expected date stands for the 0 that GetEventDate returns for an impossible day.
        const double expected = c.expected.isNull() ? 0 : FromQDate(c.expected);
        EXPECT_EQ(GetEventDate(clock, c.month, c.day), expected)
            << c.today.toString(Qt::ISODate).toStdString() << " " << c.month << "/" << c.day;
    }
}

TEST(ViewerDates, FormatEventDateInFrench)
{
    // Settings built from the French locale, so day and month names come out in French.
    const TFormatSettings fr = TFormatSettings::FromLocale(QLocale(QLocale::French, QLocale::France));
    // Only the first of the month takes "1er"; other days, 21 included, keep their plain number.
    EXPECT_EQ(FormatEventDate(fr, D(2027, 3, 1)), u"Le lundi, 1er mars");
    EXPECT_EQ(FormatEventDate(fr, D(2027, 3, 11)), u"Le jeudi, 11 mars"); // 11 ends in 1, no "er"
    EXPECT_EQ(FormatEventDate(fr, D(2025, 3, 21)), u"Le vendredi, 21 mars");
    EXPECT_EQ(FormatEventDate(fr, D(2024, 8, 1)), u"Le jeudi, 1er août");
    EXPECT_EQ(FormatDayName(fr, D(2024, 3, 12)), u"mardi");
}

// One row: today, the birth date, and the age expected.
struct AgeCase
{
    QDate today;
    QDate birth;
    quint16 expected;
};

TEST(ViewerDates, GetNextAge)
{
    // The age reached at the next birthday, today included: born 13 March 1980 with today 14 March
    // 2025, that birthday falls in 2026, giving 46. Someone born after today gets 0.
    const AgeCase cases[] = {
        {QDate(2025, 3, 14), QDate(1980, 3, 20), 45}, // still to come this year
        {QDate(2025, 3, 14), QDate(1980, 3, 14), 45}, // today counts as to come
        {QDate(2025, 3, 14), QDate(1980, 3, 13), 46}, // passed: next year's
        {QDate(2024, 12, 28), QDate(1990, 1, 5), 35}, // January seen in December
        // Born 29 February: a 1 March birthday in a common year.
        {QDate(2025, 3, 1), QDate(2000, 2, 29), 25},
        {QDate(2025, 2, 28), QDate(2000, 2, 29), 25},
        {QDate(2025, 3, 2), QDate(2000, 2, 29), 26},
        {QDate(2024, 2, 29), QDate(2000, 2, 29), 24},
        {QDate(2024, 3, 1), QDate(2000, 2, 29), 25},
        {QDate(2025, 3, 14), QDate(2030, 1, 1), 0}, // born after
    };
    for (const AgeCase& c : cases) {
        TClock clock;
        clock.SetToday(c.today);
        EXPECT_EQ(GetNextAge(clock, FromQDate(c.birth)), c.expected)
            << c.today.toString(Qt::ISODate).toStdString() << " born "
            << c.birth.toString(Qt::ISODate).toStdString();
    }
    // A value beyond any real date gives 0 rather than an age.
    EXPECT_EQ(GetNextAge(ClockAt(2025, 3, 14), 1e9), 0);
}

TEST(ViewerDates, StrToDateYMD)
{
    // Eight digits read as year, month and day.
    EXPECT_EQ(StrToDateYMD(QStringLiteral("20250314")), D(2025, 3, 14));
    EXPECT_EQ(StrToDateYMD(QStringLiteral("20240229")), D(2024, 2, 29));
    // A day that does not exist, letters or an empty string all give 0.0.
    EXPECT_EQ(StrToDateYMD(QStringLiteral("20250229")), 0.0);
    EXPECT_EQ(StrToDateYMD(QStringLiteral("20251301")), 0.0);
    EXPECT_EQ(StrToDateYMD(QStringLiteral("2025031")), D(2025, 3, 1)); // read leniently
    EXPECT_EQ(StrToDateYMD(QStringLiteral("abcdefgh")), 0.0);
    EXPECT_EQ(StrToDateYMD(QString()), 0.0);
}
