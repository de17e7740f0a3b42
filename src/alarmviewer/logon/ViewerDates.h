#pragma once

#include "shared/Records.h"
#include "shared/UDeclar.h"

#include <QString>

// The alarm viewer's date helpers: today's day code, leap years, the day
// texts and event dates its lists show, and the age at the next birthday.
// "Today" always comes from the program's clock.
//
// A 29 February is kept in every year: in a common year it falls on
// 1 March, so that it is due, named and counted like a 1 March.

// DayMonthToNumDate of today's day and month.
NumDate TodayNumDate(const TClock& clock);
// The calendar year of Date is a leap year; false for a value that is no date.
bool IsLeapDate(double date);
bool IsLeapToday(const TClock& clock);
// 366 in a leap year, else 365.
quint16 DaysInYear(const TClock& clock);

// The day code an entry falls on this year: 29 February (366) is 1 March (1)
// when today's calendar year is a common year; every other code as it is.
NumDate EffectiveNumDate(const TClock& clock, NumDate day);

// "AUJOURD'HUI" when Day is Today, "DEMAIN" when Today is the day before
// (the day before code 1 being DaysInYear), otherwise empty.
QString GetDayText(const TClock& clock, NumDate today, NumDate day);

// The date of Day and Month in the current calendar year; a January date
// seen in December lies in the next year, and 29 February is 1 March in a
// common year. 0 when the day and month form no date.
double GetEventDate(const TClock& clock, quint16 month, quint16 day);

// "Le lundi, 1er mars", "Le mardi, 12 mars": the names from Settings.
QString FormatEventDate(const TFormatSettings& settings, double date);
// The weekday name of Date ("dddd").
QString FormatDayName(const TFormatSettings& settings, double date);

// The age reached at the birthday of the current cycle: this year's age,
// plus one when this year's birthday has already passed (a birthday today
// still counts as to come). 0 for a value that is no date or a birth after
// that birthday.
quint16 GetNextAge(const TClock& clock, double birthDate);

// The date written "yyyymmdd" (year from characters 1-4, month 5-6, day
// 7-8, each read leniently); 0 when they form no date.
double StrToDateYMD(const QString& text);
