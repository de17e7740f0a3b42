#include "shared/UtilDate.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double MSecsPerDay = 86400000.0;

// Day numbers of 1 January 0001 and of the day after 31 December 9999.
constexpr qint64 FirstDayNumber = -693593;
constexpr qint64 PastLastDayNumber = 2958466;

const QDate& Epoch()
{
    static const QDate epoch(1899, 12, 30);
    return epoch;
}

// A day number and a time of day back into one value. Before the epoch the
// time is subtracted, so that the whole-day part still names the day.
double Compose(qint64 dayNumber, double timeOfDay)
{
    const double day = static_cast<double>(dayNumber);
    return dayNumber >= 0 ? day + timeOfDay : day - timeOfDay;
}

// Offsets of the months in the year counted from 1 March, January first.
constexpr int MonthOffset[12] = {306, 337, 0, 31, 61, 92, 122, 153, 184, 214, 245, 275};

int Ceil(qint64 value, int step)
{
    return static_cast<int>((value + step - 1) / step);
}

// Value's last Width decimal digits, zeros in front, appended without a
// temporary string: long lists format a date per row.
void AppendDigits(QString& out, int value, int width)
{
    char16_t digits[4];
    for (int i = width - 1; i >= 0; --i) {
        digits[i] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    }
    out.append(QStringView(digits, width));
}

} // namespace

// ---- Date-time values ------------------------------------------------------

double TimeOfDay(double dateTime)
{
    if (!std::isfinite(dateTime)) return 0;
    return std::fabs(dateTime - std::trunc(dateTime));
}

double DateOf(double dateTime)
{
    return static_cast<double>(DayNumberOf(dateTime));
}

QDate ToQDate(double dateTime)
{
    if (!std::isfinite(dateTime)) return {};
    const qint64 day = DayNumberOf(dateTime);
    if (day < FirstDayNumber || day >= PastLastDayNumber) return {};
    return Epoch().addDays(day);
}

QDateTime ToQDateTime(double dateTime)
{
    const QDate date = ToQDate(dateTime);
    if (!date.isValid()) return {};
    const qint64 ms = std::min<qint64>(std::llround(TimeOfDay(dateTime) * MSecsPerDay), 86399999);
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

double FromQDate(const QDate& date)
{
    if (!date.isValid()) return 0;
    return static_cast<double>(Epoch().daysTo(date));
}

double FromQDateTime(const QDateTime& dateTime)
{
    if (!dateTime.isValid()) return 0;
    return Compose(Epoch().daysTo(dateTime.date()), dateTime.time().msecsSinceStartOfDay() / MSecsPerDay);
}

double EndOfTheMonth(double dateTime)
{
    const QDate date = ToQDate(dateTime);
    if (!date.isValid()) return dateTime;
    const QDate last(date.year(), date.month(), date.daysInMonth());
    return Compose(Epoch().daysTo(last), (MSecsPerDay - 1) / MSecsPerDay);
}

double TodayDate(const TClock& clock)
{
    return FromQDate(clock.Today());
}

bool IsValidDate(int year, int month, int day)
{
    return year >= 1 && year <= 9999 && QDate::isValid(year, month, day);
}

// ---- Day codes ---------------------------------------------------------------

NumDate DayMonthToNumDate(qint32 day, quint16 month)
{
    if (month < 1 || month > 12) return 0;
    const qint64 code = static_cast<qint64>(day) + MonthOffset[month - 1];
    return code >= 1 && code <= 366 ? static_cast<NumDate>(code) : 0;
}

bool NumDateToDayMonth(NumDate code, quint16& day, quint16& month)
{
    day = 0;
    month = 0;
    if (code == 0 || code > 366) return false;
    // The month whose offset is the largest one below the code.
    int best = -1;
    for (int m = 0; m < 12; ++m) {
        if (MonthOffset[m] < code && (best < 0 || MonthOffset[m] > MonthOffset[best])) best = m;
    }
    month = static_cast<quint16>(best + 1);
    day = static_cast<quint16>(code - MonthOffset[best]);
    return true;
}

bool NumDateToNextDate(const TClock& clock, NumDate code, double& date)
{
    quint16 day = 0;
    quint16 month = 0;
    if (!NumDateToDayMonth(code, day, month)) return false;
    // A 29 February stands for 1 March in a common year, so a birthday on
    // that day is met every year, on 1 March itself too.
    const auto inYear = [day, month](int year) {
        if (month == 2 && day == 29 && !QDate::isLeapYear(year)) return QDate(year, 3, 1);
        return QDate(year, month, day);
    };
    const QDate today = clock.Today();
    QDate next = inYear(today.year());
    if (next.isValid() && next < today) next = inYear(today.year() + 1);
    if (!next.isValid() || next.year() > 9999) return false;
    date = FromQDate(next);
    return true;
}

QString DayMonthToStr(quint16 day, quint16 month)
{
    const QString dayText = day == 1 ? QStringLiteral("1er") : QString::number(day);
    return dayText + QLatin1Char(' ') + GetMonthName(month);
}

QString GetMonthName(quint16 month)
{
    static const char* const names[12] = {"janvier",   "février", "mars",     "avril",
                                          "mai",       "juin",    "juillet",  "août",
                                          "septembre", "octobre", "novembre", "décembre"};
    if (month < 1 || month > 12) return {};
    return QString::fromUtf8(names[month - 1]);
}

// ---- Spans -------------------------------------------------------------------

qint32 GetDaysBetween(double a, double b)
{
    const qint64 days = std::llabs(DayNumberOf(a) - DayNumberOf(b));
    return static_cast<qint32>(std::min<qint64>(days, std::numeric_limits<qint32>::max()));
}

qint32 GetYearsBetween(double a, double b)
{
    QDate e = ToQDate(a);
    QDate l = ToQDate(b);
    if (!e.isValid() || !l.isValid()) return 0;
    if (l < e) std::swap(e, l);
    if (e.year() == l.year()) return 0;
    qint32 years = l.year() - e.year();
    const bool anniversaryPassed = l.month() > e.month() || (l.month() == e.month() && l.day() > e.day());
    if (!anniversaryPassed) --years;
    return years;
}

qint32 GetMonthsBetween(double a, double b)
{
    QDate e = ToQDate(a);
    QDate l = ToQDate(b);
    if (!e.isValid() || !l.isValid()) return 0;
    if (l < e) std::swap(e, l);
    qint32 months = 12 * GetYearsBetween(a, b);
    while (e.addMonths(months) < l)
        ++months;
    return months;
}

double AddDays(qint32 n, double date)
{
    return Compose(DayNumberOf(date) + n, TimeOfDay(date));
}

double AddMonths(double date, qint32 n)
{
    const QDate d = ToQDate(date);
    if (!d.isValid()) return date;
    // Qt clamps the day to the target month's last day (31 January + 1 = 28/29 February).
    return Compose(Epoch().daysTo(d.addMonths(n)), TimeOfDay(date));
}

bool IsEndOfMonth(double date)
{
    const QDate d = ToQDate(date);
    return d.isValid() && d.day() == d.daysInMonth();
}

// ---- Age ---------------------------------------------------------------------

bool GetAge(const TClock& clock, double birthDate, quint16& years, quint16& months, quint16& days)
{
    const QDate birth = ToQDate(birthDate);
    const QDate today = clock.Today();
    if (!birth.isValid() || !today.isValid() || today < birth) return false;
    int y = today.year() - birth.year();
    int m = today.month() - birth.month();
    int d = 0;
    if (today.day() >= birth.day()) {
        d = today.day() - birth.day();
    } else {
        --m;
        // Day bd of the month before today's, lowered until it exists.
        const QDate previousMonth = today.addMonths(-1);
        const int refDay = std::min(birth.day(), previousMonth.daysInMonth());
        d = static_cast<int>(QDate(previousMonth.year(), previousMonth.month(), refDay).daysTo(today));
    }
    if (m < 0) {
        --y;
        m += 12;
    }
    if (y < 0) return false;
    years = static_cast<quint16>(y);
    months = static_cast<quint16>(m);
    days = static_cast<quint16>(d);
    return true;
}

// ---- Recurrence of memos -------------------------------------------------------

double GetNextDateRef(const TClock& clock, quint8 periodicite, bool endMonth, double dateRef, double dateRdv,
                      bool isSameDay, qint32 day)
{
    const QDate t = clock.Today();
    // While the occurrence is ahead the anchor is returned as stored, time
    // of day included, so that callers never see a change that is none. Most
    // memos are ahead: that is decided on the day numbers alone (an alarm
    // date beyond the last date there is returns the anchor too).
    if (DayNumberOf(dateRdv) >= FromQDate(t)) return dateRef;
    const QDate r = ToQDate(dateRef);
    const QDate a = ToQDate(dateRdv);
    if (!r.isValid() || !a.isValid()) return dateRef;

    const bool dayBased = periodicite == prHebdomadaire || periodicite == prBimensuel;
    int step = 1;
    switch (periodicite) {
    case prHebdomadaire:
        step = 7;
        break;
    case prBimensuel:
        step = 14;
        break;
    case prBimestriel:
        step = 2;
        break;
    case prTrimestriel:
        step = 3;
        break;
    case prSemestriel:
        step = 6;
        break;
    case prAnnuel:
        step = 12;
        break;
    default:
        break;
    }
    const bool monthEnd = !dayBased && endMonth && r.day() == r.daysInMonth();
    // Occurrence J's anchor as it is stored: a month-end memo at the end of
    // its month, which lies at most 3 days after the stepped date.
    const auto anchorOf = [&](qint64 j) {
        if (dayBased) return FromQDate(r.addDays(step * j));
        const double stepped = FromQDate(r.addMonths(static_cast<int>(step * j)));
        return monthEnd ? EndOfTheMonth(stepped) : stepped;
    };

    // An occurrence is due while its alarm date (the anchor moved to the kept
    // weekday, at most 3 days either way) is not past. One whose stepped date
    // lies a week or more before today is past whatever its form, so the
    // search starts from the first stepped date after that.
    const QDate floor = t.addDays(-7);
    qint64 j = 1;
    if (floor > r) {
        const qint64 span = dayBased ? r.daysTo(floor) : GetMonthsBetween(FromQDate(floor), dateRef);
        j = std::max<qint64>(1, Ceil(span, step));
    }
    for (;; ++j) {
        const double anchor = anchorOf(j);
        const QDate alarm = ToQDate(MoveToSameDay(isSameDay, day, anchor));
        if (!alarm.isValid()) return dateRef; // beyond the last date there is
        if (alarm >= t) return anchor;
    }
}

double MoveToSameDay(bool isSameDay, qint32 day, double date)
{
    if (!isSameDay || day < 1 || day > 7) return date;
    const QDate d = ToQDate(date);
    if (!d.isValid()) return date;
    const int ahead = (day - d.dayOfWeek() + 7) % 7;
    return AddDays(ahead <= 3 ? ahead : ahead - 7, date);
}

// ---- Parsing and formatting -----------------------------------------------------

NumDate StrToNumDate(const TClock& clock, const QString& text, qint16& year)
{
    year = 0;
    // The first three runs of digits; any other character ends a run.
    struct TRun
    {
        qsizetype Start = 0;
        qsizetype Length = 0;
    };
    TRun runs[3];
    int count = 0;
    const auto isDigit = [](QChar ch) { return ch >= QLatin1Char('0') && ch <= QLatin1Char('9'); };
    for (qsizetype i = 0; i < text.size() && count < 3;) {
        if (!isDigit(text[i])) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        runs[count++] = {start, i - start};
    }
    if (count < 2 || runs[0].Length > 2 || runs[1].Length > 2) return 0;
    if (count == 3 && runs[2].Length > 4) return 0;
    const auto number = [&text](const TRun& run) {
        int value = 0;
        for (qsizetype i = run.Start; i < run.Start + run.Length; ++i)
            value = value * 10 + (text[i].unicode() - u'0');
        return value;
    };
    const int day = number(runs[0]);
    const int month = number(runs[1]);

    int fullYear = -1;
    if (count == 3) {
        fullYear = number(runs[2]);
        if (fullYear < 100) {
            const int currentYear = clock.Today().year();
            const int century = currentYear / 100;
            fullYear += fullYear < currentYear % 100 ? century * 100 : (century - 1) * 100;
        }
        if (!IsValidDate(fullYear, month, day)) return 0;
    } else if (!IsValidDate(2000, month, day)) {
        // Without a year the day is checked in a leap year, so 29/2 passes.
        return 0;
    }
    year = static_cast<qint16>(fullYear);
    return DayMonthToNumDate(day, static_cast<quint16>(month));
}

std::optional<double> EditsToDate(const QString& dayText, const QString& monthText, const QString& yearText)
{
    bool okDay = false;
    bool okMonth = false;
    bool okYear = false;
    const int day = dayText.trimmed().toInt(&okDay, 10);
    const int month = monthText.trimmed().toInt(&okMonth, 10);
    const int year = yearText.trimmed().toInt(&okYear, 10);
    if (!okDay || !okMonth || !okYear || !IsValidDate(year, month, day)) return std::nullopt;
    return FromQDate(QDate(year, month, day));
}

QString FormatDateOf(const TFormatSettings& settings, const QString& pattern, double date)
{
    const QDate d = ToQDate(date);
    if (!d.isValid()) return {};
    QString out;
    out.reserve(pattern.size() + 8);
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar ch = pattern[i];
        const QChar lower = ch.toLower();
        if (lower != QLatin1Char('d') && lower != QLatin1Char('m') && lower != QLatin1Char('y')) {
            if (ch == QLatin1Char('/')) {
                if (!settings.DateSeparator.isNull()) out += settings.DateSeparator;
            } else {
                out += ch;
            }
            ++i;
            continue;
        }
        qsizetype count = 0;
        while (i + count < pattern.size() && pattern[i + count].toLower() == lower)
            ++count;
        i += count;
        if (lower == QLatin1Char('d')) {
            if (count == 1)
                out += QString::number(d.day());
            else if (count == 2)
                AppendDigits(out, d.day(), 2);
            else if (count == 3)
                out += settings.ShortDayNames.value(d.dayOfWeek() - 1);
            else
                out += settings.LongDayNames.value(d.dayOfWeek() - 1);
        } else if (lower == QLatin1Char('m')) {
            if (count == 1)
                out += QString::number(d.month());
            else if (count == 2)
                AppendDigits(out, d.month(), 2);
            else if (count == 3)
                out += settings.ShortMonthNames.value(d.month() - 1);
            else
                out += settings.LongMonthNames.value(d.month() - 1);
        } else {
            AppendDigits(out, d.year(), count <= 2 ? 2 : 4); // years are 1 to 9999
        }
    }
    return out;
}

QString FormatDayMonth(const TFormatSettings& settings, double date)
{
    return FormatDateOf(settings, QStringLiteral("dddd,  d mmmm"), date);
}
