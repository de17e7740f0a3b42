#pragma once

#include "shared/RecordLayouts.h"
#include "shared/Records.h"
#include "shared/UDeclar.h"

#include <QString>

// What the memo windows decide without a widget: the entry's texts and
// enabling rules, the period names of the list, and the colours of its cells.

// ---- Memo entry -------------------------------------------------------------

// The most characters a memo's text holds, counted as stored (a character
// outside Windows-1252 is one "?").
inline constexpr int kLibelleLength = TRdvLayout::Libelle.Capacity;

// The words under the lead track bar for a lead of Delay days.
QString DelayText(int delay);

// The entry's choices, as its controls hold them.
struct TRdvChoice
{
    double Date = 0;              // the calendar's date
    bool Periodique = false;      // "Périodique" rather than "Unique"
    int PeriodeIndex = 0;         // the period list's index (-1: none)
    bool EndMonthChecked = false; // "Fin de mois" ticked (enabled or not)
    bool SameDayChecked = false;  // "Maintenir le jour" ticked (enabled or not)
    int Delai = 0;
    QString Libelle;
};

// The period code: prUnique for a one-off, else the list's index when it is
// a code up to half-yearly, and yearly for any other index.
quint8 ChoicePeriodicite(const TRdvChoice& choice);
// "Fin de mois" can be ticked: a periodic memo of a month-based period on
// the last day of a month.
bool EndMonthEnabled(const TRdvChoice& choice);
// The end of month is in force: its box enabled and ticked.
bool ChoiceEndMonth(const TRdvChoice& choice);
// "Maintenir le jour" can be ticked: a periodic memo of a month-based period
// without the end of month in force (the two exclude each other).
bool SameDayEnabled(const TRdvChoice& choice);

// The new memo: valid and shown, its alarm date its anchor date, its weekday
// that of the date, the end of month and the kept weekday only where their
// boxes count, its text without surrounding blanks and cut to the limit.
TDataRdv ChoiceToDataRdv(const TRdvChoice& choice);

// Text without leading and trailing blanks, cut to Capacity characters as
// stored.
QString TrimLibelle(const QString& text, int capacity = kLibelleLength);
// Text cut to Capacity characters as stored.
QString CutToStoredLength(const QString& text, int capacity);

// ---- Memo list ----------------------------------------------------------------

// The code of a period name: lower-cased, searched for "hebdo", "mensuel",
// "bimensuel", "bimestriel", "trimestriel", "semestriel" and "annuel" in
// that order, the last one found deciding; one-off when none is found.
quint8 StrToPeriodicite(const QString& text);

// Whether the end-of-month editor offers "OUI" besides "NON": a row whose
// date is the last day of its month, that keeps no weekday, and whose period
// code is above fortnightly (one-off memos included).
bool EndMonthChoiceOffered(double date, bool keepsWeekday, quint8 periodicite);

// The colours of a data cell of the list (row 1 is the first memo).
struct TRdvCellColors
{
    TColor Back = 0xFFFFFF;
    TColor Text = 0x000000;
};
// Black on the window colour; even rows on GridSelColor; a hidden memo's
// text grey; the row whose deletion is being asked white on blue-grey.
TRdvCellColors RdvCellColors(int row, bool hidden, bool deleting, TColor windowColor, TColor gridSelColor);
