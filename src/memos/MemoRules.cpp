/*
 * Turns the entry's control states into a memo record, and gives the list its period parsing,
 * end-of-month offer and cell colours. The enabling rules build on each other: ChoicePeriodicite
 * feeds MonthBased, which EndMonthEnabled and SameDayEnabled test. SameDayEnabled also asks
 * ChoiceEndMonth, so an end of month in force turns the kept weekday off.
 */
#include "memos/MemoRules.h"

#include "shared/UtilDate.h"
#include "shared/UtilFil1.h"

#include <algorithm>

QString DelayText(int delay)
{
    if (delay == 0) return QStringLiteral("Prévenir le jour même");
    if (delay == 1) return QStringLiteral("Prévenir la veille");
    return QStringLiteral("Prévenir ") + QString::number(delay) + QStringLiteral("  jours à l'avance");
}

quint8 ChoicePeriodicite(const TRdvChoice& choice)
{
    if (!choice.Periodique) return prUnique;
    // Any index outside this range, -1 included, becomes yearly.
    if (choice.PeriodeIndex >= prHebdomadaire && choice.PeriodeIndex <= prSemestriel)
        return static_cast<quint8>(choice.PeriodeIndex);
    return prAnnuel;
}

namespace {

bool MonthBased(quint8 code)
{
    // Weekly codes are not month-based, so neither month box applies to them.
    return code >= prMensuel && code <= prAnnuel;
}

} // namespace

bool EndMonthEnabled(const TRdvChoice& choice)
{
    return choice.Periodique && IsEndOfMonth(choice.Date) && MonthBased(ChoicePeriodicite(choice));
}

bool ChoiceEndMonth(const TRdvChoice& choice)
{
    return EndMonthEnabled(choice) && choice.EndMonthChecked;
}

bool SameDayEnabled(const TRdvChoice& choice)
{
    return choice.Periodique && MonthBased(ChoicePeriodicite(choice)) && !ChoiceEndMonth(choice);
}

TDataRdv ChoiceToDataRdv(const TRdvChoice& choice)
{
    TDataRdv rec;
    rec.Valide = 1;
    rec.DateRef = DateOf(choice.Date);
    rec.DateRdv = rec.DateRef;
    rec.EndMonth = ChoiceEndMonth(choice);
    const QDate date = ToQDate(rec.DateRef);
    // QDate numbers the weekday 1 (Monday) to 7 (Sunday); an invalid date stores 0.
    rec.Day = date.isValid() ? date.dayOfWeek() : 0;
    // A box ticked while disabled is dropped, so the record never keeps a weekday its period
    // cannot use.
    rec.IsSameDay = choice.SameDayChecked && SameDayEnabled(choice);
    rec.Libelle = TrimLibelle(choice.Libelle);
    rec.Periodicite = ChoicePeriodicite(choice);
    // The clamp stops the quint8 cast from wrapping: 300 stores 255, -1 stores 0.
    rec.Delai = static_cast<quint8>(std::clamp(choice.Delai, 0, 255));
    rec.Show = true;
    return rec;
}

QString CutToStoredLength(const QString& text, int capacity)
{
    // A surrogate pair is one stored "?".
    qsizetype i = 0;
    // Capacity 2 with "a", a surrogate pair, then "b": the first pass moves i to 1, the second
    // skips both halves to 3, and left(3) keeps the pair whole.
    for (int stored = 0; stored < capacity && i < text.size(); ++stored) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
        ++i;
    }
    return text.left(i);
}

QString TrimLibelle(const QString& text, int capacity)
{
    // Blanks are trimmed first so they use none of the capacity.
    return CutToStoredLength(text.trimmed(), capacity);
}

quint8 StrToPeriodicite(const QString& text)
{
    static const struct
    {
        const char* piece;
        quint8 code;
    } kPieces[] = {{"hebdo", prHebdomadaire},    {"mensuel", prMensuel},         {"bimensuel", prBimensuel},
                   {"bimestriel", prBimestriel}, {"trimestriel", prTrimestriel}, {"semestriel", prSemestriel},
                   {"annuel", prAnnuel}};
    const QString lower = text.toLower();
    quint8 code = prUnique;
    for (const auto& p : kPieces) {
        // There is no break, so a later piece overrides an earlier one: "Bimensuel" matches
        // "mensuel", then "bimensuel", and ends bimensuel.
        if (lower.contains(QLatin1String(p.piece))) code = p.code;
    }
    return code;
}

bool EndMonthChoiceOffered(double date, bool keepsWeekday, quint8 periodicite)
{
    return IsEndOfMonth(date) && !keepsWeekday && periodicite > prBimensuel;
}

TRdvCellColors RdvCellColors(int row, bool hidden, bool deleting, TColor windowColor, TColor gridSelColor)
{
    TRdvCellColors colors{windowColor, 0x000000};
    if (IsEvenNumber(row, true)) colors.Back = gridSelColor;
    if (hidden) colors.Text = 0xB0B0B0;
    // This is set last, so the row being deleted overrides both the banding and the hidden grey.
    if (deleting) colors = {0xC08080, 0xFFFFFF};
    return colors;
}
