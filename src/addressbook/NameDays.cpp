/*
 * Converts between day/month pairs and French list entries, and reads and writes the name-day
 * file. A record whose first name starts with "?" is a free slot. GetNumRec finds the first free
 * slot, WriteFete fills it, and DelRecord frees a record by writing "?" over its first character.
 * SaintsWording phrases a day relative to today for the day dialog.
 */
#include "addressbook/NameDays.h"

#include "shared/Cp1252.h"
#include "shared/FilePerso.h"
#include "shared/RecordLayouts.h"
#include "shared/RecordScan.h"
#include "shared/UDeclar.h"
#include "shared/UtilDate.h"

#include <QLocale>

namespace {

bool IsFree(const TDataFete& fete)
{
    return fete.Prenom.startsWith(QLatin1Char('?'));
}

} // namespace

QString DateEntry(quint16 day, quint16 month)
{
    // GetDay and GetMonth parse this text back: for example, 14 and 2 give "14 " followed by the
    // name that GetMonthName returns for month 2.
    return QString::number(day) + QLatin1Char(' ') + GetMonthName(month);
}

int GetDay(const QString& entry)
{
    const QString text = entry.trimmed();
    // For "14 février" the text before the blank is "14", giving 14; an entry with no blank gives
    // 0.
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    if (blank < 0) return 0;
    bool ok = false;
    const int day = text.left(blank).toInt(&ok);
    return ok ? day : 0;
}

int GetMonth(const QString& entry)
{
    static const struct
    {
        const char* Key;
        int Month;
    } keys[] = {{"JAN", 1}, {"FÉV", 2},  {"FEV", 2},  {"MAR", 3},  {"AVR", 4},
                {"MAI", 5}, {"JUIN", 6}, {"JUIL", 7}, {"AOÛ", 8},  {"AOU", 8},
                {"SEP", 9}, {"OCT", 10}, {"NOV", 11}, {"DÉC", 12}, {"DEC", 12}};
    // Upper-casing with the locale turns accented letters into "É" or "Û", which the accented keys
    // match; the unaccented keys match entries written without accents. Because the loop never
    // breaks, a later key overrides an earlier match.
    const QString upper = QLocale().toUpper(entry);
    int month = 0;
    for (const auto& key : keys) {
        if (upper.contains(QString::fromUtf8(key.Key))) month = key.Month;
    }
    return month;
}

QString GetNombreDate(int count)
{
    if (count <= 0) return {};
    return QLatin1Char(' ') + QString::number(count) +
           (count == 1 ? QStringLiteral(" date a été trouvée ") : QStringLiteral(" dates ont été trouvées "));
}

QList<TFeteDate> ChercherDates(UDeclar& decl, const QString& prenom)
{
    QList<TFeteDate> dates;
    const qint64 count = decl.FetesFile.Count();
    // GetFeteDayMonth returns the position to resume from, and the match is recorded as the record
    // just before it. The loop stops if that position does not move forward, so it cannot repeat
    // forever.
    for (qint64 position = 0; position < count;) {
        quint16 day = 0;
        quint16 month = 0;
        const qint64 next = GetFeteDayMonth(decl, position, prenom, day, month);
        if (day != 0 && month != 0) dates.append({day, month, next - 1});
        if (next <= position) break;
        position = next;
    }
    return dates;
}

qint64 FeteExiste(UDeclar& decl, const QString& prenom, NumDate code)
{
    // The scan stops at the first exact match because the callback returns false once found is
    // set.
    qint64 found = -1;
    // An unreadable file ends the search with what was found.
    static_cast<void>(ScanRecords(decl.FetesFile, 0, [&](qint64 index, const TDataFete& fete) {
        if (fete.Prenom == prenom && fete.NumDate == code) found = index;
        return found < 0;
    }));
    return found;
}

qint64 GetNumRec(UDeclar& decl)
{
    qint64 found = -1;
    const bool read = ScanRecords(decl.FetesFile, 0, [&](qint64 index, const TDataFete& fete) {
        if (IsFree(fete)) found = index;
        return found < 0;
    });
    // When no slot is free or the scan fails, the result is Count(), the position just past the
    // last record: 40 records with none free give 40.
    return read && found >= 0 ? found : decl.FetesFile.Count();
}

bool IsStorablePrenom(const QString& prenom)
{
    // The first character must be a letter that cp1252::FromUnicode maps to a non-zero byte.
    return !prenom.isEmpty() && prenom[0].isLetter() && cp1252::FromUnicode(prenom[0]) != 0;
}

qint64 WriteFete(UDeclar& decl, const QString& prenom, NumDate code)
{
    TDataFete fete;
    // Cut to the record layout's capacity before the slot is chosen and written.
    fete.Prenom = prenom.left(TFeteLayout::Prenom.Capacity);
    fete.NumDate = code;
    const qint64 n = GetNumRec(decl);
    // Fetes.dat is small: saved whole, so that a failed write never leaves a
    // half-written name live on a day.
    return decl.FetesFile.Replace(n, fete).Done ? n : -1;
}

bool DelRecord(UDeclar& decl, qint64 n)
{
    TDataFete fete;
    if (n < 0 || !decl.FetesFile.Read(n, fete) || IsFree(fete)) return false;
    // Only the first character is replaced, so "Marie" becomes "?arie" and the record becomes a
    // free slot.
    fete.Prenom = QLatin1Char('?') + fete.Prenom.mid(1);
    return decl.FetesFile.Replace(n, fete).Done;
}

TSaintsWording SaintsWording(const TFormatSettings& settings, double today, double date)
{
    // The difference in day numbers chooses the wording: 0, 1 and -1 give today, tomorrow and
    // yesterday. Any other difference, such as 3, gives "On fête les" with the date prefixed by
    // "Le " and Link set.
    const qint64 days = DayNumberOf(date) - DayNumberOf(today);
    TSaintsWording w;
    w.Date = FormatDayMonth(settings, date);
    if (days == 0) {
        w.Jour = QStringLiteral("Aujourd'hui");
        w.Fete = QStringLiteral("nous fêtons les");
    } else if (days == 1) {
        w.Jour = QStringLiteral("Demain");
        w.Fete = QStringLiteral("nous fêterons les");
    } else if (days == -1) {
        w.Jour = QStringLiteral("Hier");
        w.Fete = QStringLiteral("nous fêtions les");
    } else {
        w.Fete = QStringLiteral("On fête les");
        w.Date = QStringLiteral("Le ") + FormatDateOf(settings, QStringLiteral("d mmmm"), date);
        w.Link = true;
    }
    return w;
}
