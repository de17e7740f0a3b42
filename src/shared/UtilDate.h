#pragma once

#include "shared/Records.h"
#include "shared/UDeclar.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <algorithm>
#include <cmath>
#include <optional>

// Day codes and date arithmetic.
//
// Full dates are the date-time doubles of the records: days since
// 30 December 1899, the fraction being the time of day. Every conversion to
// and from Qt's calendar types goes through the few helpers below, so that
// the stored values survive a round trip unchanged.

// ---- Date-time values ----------------------------------------------------

// The whole-day part (the day number) and the time of day, as the records
// keep them: a negative value's fraction is still a time after midnight.
inline qint64 DayNumberOf(double dateTime)
{
    if (!std::isfinite(dateTime)) return 0;
    return static_cast<qint64>(std::trunc(std::clamp(dateTime, -1e15, 1e15)));
}
double TimeOfDay(double dateTime); // 0 <= result < 1
// The date alone, at 0:00.
double DateOf(double dateTime);

// An invalid QDate for a value outside 1 January 0001 .. 31 December 9999.
QDate ToQDate(double dateTime);
// Wall-clock date and time in the local zone, to the millisecond.
QDateTime ToQDateTime(double dateTime);
double FromQDate(const QDate& date);
double FromQDateTime(const QDateTime& dateTime);

// The last day of the month of Date at 23:59:59.999.
double EndOfTheMonth(double dateTime);
// Today at 0:00, from the program's clock.
double TodayDate(const TClock& clock);

// Year 1..9999, month 1..12, day within the month (Gregorian leap years).
bool IsValidDate(int year, int month, int day);

// ---- Day codes -------------------------------------------------------------

// Day + the month's offset; 0 when Month is not 1..12 or the sum is not
// 1..366. The day is not checked against the month's length.
NumDate DayMonthToNumDate(qint32 day, quint16 month);
// The inverse; false with 0/0 for 0 or a code above 366.
bool NumDateToDayMonth(NumDate code, quint16& day, quint16& month);
// The next real date on or after today with that day and month. A 29
// February in a common year is 1 March of that year. False, Date untouched,
// for an invalid code.
bool NumDateToNextDate(const TClock& clock, NumDate code, double& date);
// "1er janvier", "14 juillet".
QString DayMonthToStr(quint16 day, quint16 month);
// French month name of 1..12, empty otherwise.
QString GetMonthName(quint16 month);

// ---- Spans -----------------------------------------------------------------

// Whole days between the two dates, in either order (never negative).
qint32 GetDaysBetween(double a, double b);
// Whole years: a year counts once its anniversary day has passed.
qint32 GetYearsBetween(double a, double b);
// The fewest months, from 12 x the whole years on, that bring the earlier
// date on or after the later one.
qint32 GetMonthsBetween(double a, double b);
// Date + N days, time of day kept.
double AddDays(qint32 n, double date);
// Date + N months, the day clamped to the target month's end, time kept.
double AddMonths(double date, qint32 n);
bool IsEndOfMonth(double date);

// ---- Age -------------------------------------------------------------------

// The age today in years, months and days; false for a birth date after
// today or one that is no date.
bool GetAge(const TClock& clock, double birthDate, quint16& years, quint16& months, quint16& days);

// ---- Recurrence of memos ---------------------------------------------------

// The anchor date of a memo's current occurrence: DateRef itself while the
// alarm date DateRdv is not past; else the anchor of the first later
// occurrence that is not past in the form it is stored, its anchor at the
// month's end for an end-of-month memo and its alarm date on the kept
// weekday (IsSameDay, Day as in MoveToSameDay) on or after today. A memo
// stored with that anchor and alarm date is current, so rolling it again the
// same day changes nothing.
double GetNextDateRef(const TClock& clock, quint8 periodicite, bool endMonth, double dateRef, double dateRdv,
                      bool isSameDay, qint32 day);
// The alarm date from an anchor: the date of weekday Day (1 Monday .. 7
// Sunday) nearest to Date when IsSameDay is set, else Date.
double MoveToSameDay(bool isSameDay, qint32 day, double date);

// ---- Parsing and formatting -------------------------------------------------

// Day, month and optional year of a typed or imported date ("12/03/2011",
// "12.3.11", "12 3"). Year is -1 without a year; 0 is returned (and Year 0)
// for a text that is no date. Two-digit years get a century from today.
NumDate StrToNumDate(const TClock& clock, const QString& text, qint16& year);
// The date of three numeric edits' texts; nothing when a text is no number
// or the three do not form a date.
std::optional<double> EditsToDate(const QString& dayText, const QString& monthText, const QString& yearText);
// Date (time removed) in a pattern of "d", "dd", "ddd", "dddd", "m", "mm",
// "mmm", "mmmm", "yy", "yyyy" with the given settings' names; "/" is the
// settings' date separator; any other character is copied.
QString FormatDateOf(const TFormatSettings& settings, const QString& pattern, double date);
// "dddd,  d mmmm" (comma, two blanks).
QString FormatDayMonth(const TFormatSettings& settings, double date);
