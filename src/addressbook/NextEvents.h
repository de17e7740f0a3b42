#pragma once

#include "shared/Records.h"
#include "shared/UDeclar.h"

#include <QString>

#include <vector>

// The contacts' coming events (birthdays, name days, other dates) that the
// upcoming-events window lists, and its period and kind choices.

enum TEventKind : int
{
    ekBirthDay = 1,
    ekSaintsDay = 2,
    ekOther = 3,
};

// The colours of the kinds' rows and legend ($00BBGGRR).
TColor EventKindColor(int kind);

struct TEventEntry
{
    QString SortKey;  // the next date, "yyyymmdd"
    QString DateText; // the same date, "dd/mm/yyyy" with the user's separator
    QString Name;     // Nom, a blank, Prenom
    QString Label;    // "Anniversaire", "Fête", or the other date's label as stored
    double Date = 0;  // the date, days since 30 December 1899
    int Kind = 0;     // TEventKind
};

// True when the contact has none of its three dates.
bool NoDates(const TDataPerso& rec);

// Every next date of the live contacts (private ones only with
// PrivateAccess), by date, then name and label without regard to case.
// False when the contact file could not be read to its end (the entries of
// the contacts read are kept).
[[nodiscard]] bool BuildEventEntries(UDeclar& d, std::vector<TEventEntry>& entries);

// Period choice 0..4: one week (7 days), one month (31), three months (92),
// six months (183), one year (no limit). True when Date is at most the
// period's days after today.
bool DateInSpan(const TClock& clock, int span, double date);
// Event choice 0..3: birthdays, name days, other dates, all.
bool EventInEvent(int event, int kind);
