/*
 * Date helpers on day codes that run from 1 March (1) to 29 February (366), with today always
 * taken from the given clock. EffectiveNumDate moves code 366 to 1 in a common year, and
 * DaysInYear gives the point where codes wrap, which GetDayText and the alarm-window test rely on.
 */
#include "alarmviewer/logon/ViewerDates.h"

#include "shared/UtilDate.h"
#include "shared/UtilFil1.h"

#include <QDate>

namespace {

constexpr NumDate kFirstOfMarch = 1;
constexpr NumDate kLeapDay = 366;

} // namespace

NumDate TodayNumDate(const TClock& clock)
{
    const QDate today = clock.Today();
    return DayMonthToNumDate(today.day(), static_cast<quint16>(today.month()));
}

bool IsLeapDate(double date)
{
    const QDate d = ToQDate(date);
    return d.isValid() && QDate::isLeapYear(d.year());
}

bool IsLeapToday(const TClock& clock)
{
    return QDate::isLeapYear(clock.Today().year());
}

quint16 DaysInYear(const TClock& clock)
{
    return IsLeapToday(clock) ? 366 : 365;
}

NumDate EffectiveNumDate(const TClock& clock, NumDate day)
{
    return day == kLeapDay && !IsLeapToday(clock) ? kFirstOfMarch : day;
}

QString GetDayText(const TClock& clock, NumDate today, NumDate day)
{
    day = EffectiveNumDate(clock, day);
    if (day == today) return QStringLiteral("AUJOURD'HUI");
    // The day before code 1 is the last code of the year: in a common year, today 365 gives DEMAIN
    // for day 1.
    const NumDate before = day == kFirstOfMarch ? DaysInYear(clock) : static_cast<NumDate>(day - 1);
    if (day != 0 && today == before) return QStringLiteral("DEMAIN");
    return QString();
}

double GetEventDate(const TClock& clock, quint16 month, quint16 day)
{
    const QDate today = clock.Today();
    int year = today.year();
    // A January date seen in December belongs to next year: on 20 December, month 1 day 5 gives 5
    // January of the following year.
    if (month == 1 && today.month() == 12) ++year;
    if (month == 2 && day == 29 && !QDate::isLeapYear(year)) {
        month = 3;
        day = 1;
    }
    if (!IsValidDate(year, month, day)) return 0;
    return FromQDate(QDate(year, month, day));
}

QString FormatDayName(const TFormatSettings& settings, double date)
{
    return FormatDateOf(settings, QStringLiteral("dddd"), date);
}

QString FormatEventDate(const TFormatSettings& settings, double date)
{
    QString text = QStringLiteral("Le ") + FormatDayName(settings, date) + QStringLiteral(", ") +
                   FormatDateOf(settings, QStringLiteral("d"), date);
    // Only day 1 ends in a space followed by 1, so "21" stays as it is while "1" becomes "1er".
    if (text.endsWith(QStringLiteral(" 1"))) text += QStringLiteral("er");
    return text + QLatin1Char(' ') + FormatDateOf(settings, QStringLiteral("mmmm"), date);
}

quint16 GetNextAge(const TClock& clock, double birthDate)
{
    const QDate birth = ToQDate(birthDate);
    if (!birth.isValid()) return 0;
    const QDate today = clock.Today();
    int month = birth.month();
    int day = birth.day();
    if (month == 2 && day == 29 && !QDate::isLeapYear(today.year())) {
        month = 3;
        day = 1;
    }
    int age = today.year() - birth.year();
    // Born 10 June 1990: on 20 June 2024 the birthday has passed, giving 35; on 10 June 2024 it
    // still counts as to come, giving 34.
    if (month < today.month() || (month == today.month() && day < today.day())) ++age;
    return age < 0 || age > 0xFFFF ? 0 : static_cast<quint16>(age);
}

double StrToDateYMD(const QString& text)
{
    // Characters 1-4, 5-6 and 7-8: "20240315" gives 2024, 3 and 15.
    const int year = TextToInt(text.mid(0, 4));
    const int month = TextToInt(text.mid(4, 2));
    const int day = TextToInt(text.mid(6, 2));
    if (!IsValidDate(year, month, day)) return 0;
    return FromQDate(QDate(year, month, day));
}
