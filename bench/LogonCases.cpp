/*
 * Prepares a generated data root for the two timed logons and exports its reminders as a remind
 * script. PrepareLogonCase reads the whole date index and memo file into vectors and changes
 * records so that nothing would show at logon. It saves each file back in one atomic write, then
 * runs the viewer's own birthday and memo scans to check that nothing is due. WriteRemindFile
 * reads the same two files and turns each record into one REM line through DateEntryLine and
 * MemoLine. Both fix a TClock to the given day, so every due check uses that day rather than the
 * system date.
 */
#include "LogonCases.h"

#include "DataGenerator.h"

#include "alarmviewer/logon/UFilMe.h"
#include "alarmviewer/logon/ViewerDates.h"
#include "shared/IniFile.h"
#include "shared/TypedFile.h"
#include "shared/UtilDate.h"
#include "shared/UtilFil4.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

namespace k5bench {

namespace {

QString Persodat(const QString& dataRoot)
{
    return QDir(dataRoot).filePath(QStringLiteral("Persodat")) + QLatin1Char('/');
}

template <class T> bool ReadWhole(const QString& path, std::vector<T>& records, QString& error)
{
    TFileOf<T> file;
    if (!file.OpenReadOnly(path)) {
        error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    records = file.ReadAll();
    return true;
}

template <class T> bool WriteWhole(const QString& path, const std::vector<T>& records, QString& error)
{
    QSaveFile file(path);
    const QByteArray bytes = FileImage(records);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a short
    // write or a failed commit leaves the old file as it was.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) return true;
    error = QStringLiteral("cannot write %1").arg(path);
    return false;
}

// The viewer's two scans on a data root, from the first record; true when
// either found something due.
bool ScanForDue(const QString& dataRoot, const TClock& clock)
{
    UDeclar d;
    d.SetFolders(QDir(dataRoot).absolutePath(), dataRoot);
    d.Clock = clock;
    qint32 birth = 0;
    qint32 memo = 0;
    // Each scan runs only if its file opened, so a failed open counts as nothing found rather than
    // as an error; both files are closed in every case.
    const bool date = OpenBirthDayFile(d) && ScanBirthDayFile(d, birth).Found;
    const bool rdv = OpenMemoFile(d) && ScanMemoFile(d, memo).Found;
    CloseBirthDayFile(d);
    CloseMemoFile(d);
    return date || rdv;
}

bool CopyPersodat(const QString& from, const QString& to)
{
    QDir().mkpath(to + QStringLiteral("Persodat"));
    for (const char* name : {"Birthday.fic", "Memo.fic"}) {
        const QString target = Persodat(to) + QLatin1String(name);
        // QFile::copy will not overwrite an existing file, so any earlier target is removed first;
        // a missing source makes the copy fail.
        QFile::remove(target);
        if (!QFile::copy(Persodat(from) + QLatin1String(name), target)) return false;
    }
    return true;
}

} // namespace

bool PrepareLogonCase(const QString& dataRoot, const QDate& today, TLogonCase logonCase, QString& error)
{
    TClock clock;
    clock.SetToday(today);
    const NumDate todayCode = TodayNumDate(clock);

    TIniFile ini(QDir(dataRoot).filePath(QStringLiteral("Kestrova.ini")));
    if (!ini.WriteBool(QStringLiteral("Options"), QStringLiteral("ShowDay"), false)) {
        error = ini.ErrorString();
        return false;
    }

    const QString birthdays = Persodat(dataRoot) + QStringLiteral("Birthday.fic");
    std::vector<TDataBirthDay> entries;
    if (!ReadWhole(birthdays, entries, error)) return false;
    for (TDataBirthDay& e : entries) {
        // Only shown entries inside today's alarm window are dismissed; hidden entries and entries
        // outside the window keep their flag.
        if (e.Show && IsInAlarmWindow(clock, todayCode, e.NumDate, e.Alarme)) e.Show = false;
    }
    if (!WriteWhole(birthdays, entries, error)) return false;

    const QString memoFile = Persodat(dataRoot) + QStringLiteral("Memo.fic");
    std::vector<TDataRdv> memos;
    if (!ReadWhole(memoFile, memos, error)) return false;
    const qint64 todayNumber = DayNumberOf(TodayDate(clock));
    for (TDataRdv& rec : memos) {
        // The roll works on a copy, so the stored memo keeps its old date unless it is replaced
        // below; memos that expire or would not be due once rolled are left untouched.
        TDataRdv rolled = rec;
        const TRollForward result = RollRdvForward(clock, rolled);
        if (result == TRollForward::Expired || !IsRdvDue(clock, rolled)) continue;
        if (result == TRollForward::Unchanged) {
            rec.Show = false;
            continue;
        }
        // Moved, it shows again: keep the move, but out of its lead.
        const qint64 ahead = DayNumberOf(rolled.DateRdv) - todayNumber;
        if (ahead > 0) {
            rec.Delai = static_cast<quint8>(ahead - 1);
        } else {
            rec = rolled;
            rec.Show = false;
        }
    }
    if (!WriteWhole(memoFile, memos, error)) return false;

    if (logonCase == TLogonCase::NothingDue) {
        // The day's first logon has armed and rolled everything.
        if (ScanForDue(dataRoot, clock)) {
            error = QStringLiteral("something is still due in %1").arg(dataRoot);
            return false;
        }
    } else {
        // AfterAbsence is checked on a throwaway copy of Persodat, so whatever the scans change is
        // lost with the copy and the prepared files keep that work for the measured logon.
        QTemporaryDir copy;
        // copy.path() has no trailing slash, and CopyPersodat and ScanForDue build paths by
        // appending to it.
        if (!copy.isValid() || !CopyPersodat(dataRoot, copy.path() + QLatin1Char('/'))) {
            error = QStringLiteral("cannot copy %1").arg(dataRoot);
            return false;
        }
        if (ScanForDue(copy.path() + QLatin1Char('/'), clock)) {
            error = QStringLiteral("something is still due in %1").arg(dataRoot);
            return false;
        }
    }
    return true;
}

// ---- remind ---------------------------------------------------------------------

namespace {

// Names in the form remind accepts; kWeekdays starts on Monday, so a memo Day of 1 maps to Mon and
// 7 to Sun.
const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kWeekdays[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

QString RemindDate(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// remind substitutes "%" sequences and pastes "[...]" expressions in a message.
QString RemindText(QString text)
{
    // Doubling % makes remind print it literally, and each [ becomes an expression yielding "[",
    // so "50% [draft]" reaches the message unchanged; simplified() folds newlines into spaces so
    // each REM stays on one line.
    text.replace(QLatin1Char('%'), QStringLiteral("%%"));
    text.replace(QLatin1Char('['), QStringLiteral("[\"[\"]"));
    return text.simplified();
}

QString DateEntryLine(const TClock& clock, NumDate todayCode, const TDataBirthDay& e)
{
    quint16 day = 0;
    quint16 month = 0;
    if (!NumDateToDayMonth(e.NumDate, day, month)) return QString();
    QString line = QStringLiteral("REM ");
    if (day == 29 && month == 2) // 1 March in a common year
        line += QStringLiteral("[iif(isleap(year(today())), \"29 Feb\", \"1 Mar\")]");
    else
        line += QString::number(day) + QLatin1Char(' ') + QLatin1String(kMonths[month - 1]);
    // A dismissed entry inside its window has its coming occurrence hidden, so the line starts
    // from the day after that occurrence; a hidden entry outside the window gets no FROM and fires
    // normally.
    if (!e.Show && IsInAlarmWindow(clock, todayCode, e.NumDate, e.Alarme)) {
        double next = 0;
        NumDateToNextDate(clock, e.NumDate, next);
        line += QStringLiteral(" FROM ") + RemindDate(ToQDate(next).addDays(1));
    }
    // Alarme becomes remind's +n days of advance warning and NumFiche ends the message, as in "REM
    // 14 Mar +7 MSG text 12".
    return line + QStringLiteral(" +") + QString::number(e.Alarme) + QStringLiteral(" MSG ") +
           RemindText(e.Description) + QLatin1Char(' ') + QString::number(e.NumFiche);
}

QString MemoLine(const TDataRdv& rec)
{
    const QDate anchor = ToQDate(rec.DateRef);
    const QDate alarm = ToQDate(rec.DateRdv);
    if (!anchor.isValid() || !alarm.isValid()) return QString();
    QString trigger;
    QString satisfy;
    QString from = RemindDate(anchor);
    int lead = rec.Delai;
    const quint8 period = rec.Periodicite & 0x7F;
    const int day = anchor.day();
    // The nearest given weekday to the anchor's day: the first on or after three days before it.
    const QString sameDay =
        rec.IsSameDay && rec.Day >= 1 && rec.Day <= 7
            ? QLatin1String(kWeekdays[rec.Day - 1]) + QLatin1Char(' ') + QString::number(std::max(day - 3, 1))
            : QString();
    // For sameDay, anchor day 10 with Day 3 gives "Wed 7", the Wednesday among the 7th to 13th; "1
    // -1" is the first of a month moved back one day, the previous month's last day, which is why
    // the months below add one when EndMonth is set.
    const QString monthDay = rec.EndMonth ? QStringLiteral("1 -1") : QString::number(day);
    switch (period) {
    case prHebdomadaire:
    case prBimensuel:
        // Weekly and two-weekly memos repeat every 7 or 14 days from the anchor date itself, so
        // they need no FROM.
        trigger =
            RemindDate(anchor) + (period == prHebdomadaire ? QStringLiteral(" *7") : QStringLiteral(" *14"));
        from.clear();
        break;
    case prMensuel:
        trigger = sameDay.isEmpty() ? monthDay : sameDay;
        break;
    case prBimestriel:
    case prTrimestriel:
    case prSemestriel: {
        // A trimestrial anchor in November gives (monnum + 12 - 11) % 3, true in February, May,
        // August and November; the +12 keeps the left side non-negative, and December plus the
        // EndMonth shift wraps to 1.
        const int step = period == prBimestriel ? 2 : period == prTrimestriel ? 3 : 6;
        trigger = sameDay.isEmpty() ? monthDay : sameDay;
        // Every Step months from the anchor's month (remind wants this clause last).
        satisfy = QStringLiteral(" SATISFY [(monnum(trigdate()) + 12 - %1) % %2 == 0]")
                      .arg((anchor.month() + (rec.EndMonth ? 1 : 0) - 1) % 12 + 1)
                      .arg(step);
        break;
    }
    case prAnnuel:
        trigger = (sameDay.isEmpty() ? monthDay : sameDay) + QLatin1Char(' ') +
                  QLatin1String(kMonths[(anchor.month() + (rec.EndMonth ? 1 : 0) - 1) % 12]);
        break;
    default: // a one-off
        trigger = QString::number(alarm.day()) + QLatin1Char(' ') +
                  QLatin1String(kMonths[alarm.month() - 1]) + QLatin1Char(' ') +
                  QString::number(alarm.year());
        from.clear();
        break;
    }
    // A hidden memo skips its current occurrence. The viewer knows one
    // occurrence at a time: a weekly memo's lead must not reach the next one.
    if (!rec.Show) {
        // FROM the day after DateRdv skips the current occurrence, also for weekly and one-off
        // memos whose FROM was cleared above, so a hidden one-off never fires.
        from = RemindDate(alarm.addDays(1));
        // A weekly warning of 7 days or more would already cover the next occurrence, so the lead
        // is capped at 6; two-weekly memos are not capped.
        if (period == prHebdomadaire) lead = std::min(lead, 6);
    }
    QString line = QStringLiteral("REM ") + trigger;
    if (!from.isEmpty()) line += QStringLiteral(" FROM ") + from;
    return line + QStringLiteral(" +") + QString::number(lead) + satisfy + QStringLiteral(" MSG ") +
           RemindText(rec.Libelle);
}

} // namespace

bool WriteRemindFile(const QString& dataRoot, const QDate& today, const QString& remindFile, QString& error)
{
    TClock clock;
    clock.SetToday(today);
    const NumDate todayCode = TodayNumDate(clock);
    std::vector<TDataBirthDay> entries;
    std::vector<TDataRdv> memos;
    if (!ReadWhole(Persodat(dataRoot) + QStringLiteral("Birthday.fic"), entries, error) ||
        !ReadWhole(Persodat(dataRoot) + QStringLiteral("Memo.fic"), memos, error))
        return false;

    QString text;
    text.reserve(static_cast<qsizetype>((entries.size() + memos.size()) * 60));
    for (const TDataBirthDay& e : entries) {
        const QString line = DateEntryLine(clock, todayCode, e);
        if (!line.isEmpty()) text += line + QLatin1Char('\n');
    }
    for (const TDataRdv& rec : memos) {
        const QString line = MemoLine(rec);
        if (!line.isEmpty()) text += line + QLatin1Char('\n');
    }
    QSaveFile file(remindFile);
    const QByteArray bytes = text.toUtf8();
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) return true;
    error = QStringLiteral("cannot write %1").arg(remindFile);
    return false;
}

} // namespace k5bench
