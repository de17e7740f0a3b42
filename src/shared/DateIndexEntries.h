#pragma once

#include "shared/Records.h"

#include <QString>

#include <array>

struct UDeclar;

// A contact's three dates, in the order of its date-index entries.
enum TDateKind : int
{
    dkAnniversaire = 0,
    dkFete = 1,
    dkAutre = 2,
};

// One date of a contact, with its alarm lead and its entry in the date
// index (-1 while it has none), which a save fills in.
struct TDateSlot
{
    NumDate Date;
    qint32& Index;
    quint8 Lead;
};
// Rec's three dates, by kind.
std::array<TDateSlot, kContactDates> DateSlots(TDataPerso& rec);
// Every set date without an entry gets the next place at the end of the date
// index, from Next on, one after the other; returns the place after them.
qint32 PlaceNewEntries(const std::array<TDateSlot, kContactDates>& slots, qint32 next);

// The description a date-index entry carries: "#Anniversaire" for the
// birthday, "#Fête" for the name day, the contact's own label (Description)
// for the other date. The readers of both programs tell the kinds apart by it.
QString GetDescript(int kind, const QString& description);

// The entry of one date of contact NumFiche as a save writes it: armed for
// a set date, day code 0 and unarmed for a cleared one.
TDataBirthDay MakeDataBirthday(qint32 numFiche, quint8 lead, int kind, NumDate numDate,
                               const QString& description);

// Writes the entry of one date of contact NumFiche at Index of Birthday.fic
// through the buffer DataBirthDay: armed for a set date (so a save brings
// back an alarm dismissed in the viewer), day code 0 and unarmed for a
// cleared one, which keeps its slot. Nothing is written for an index below 0
// (true). False when the entry could not be written.
[[nodiscard]] bool SaveDataBirthday(UDeclar& decl, qint32 index, qint32 numFiche, quint8 lead, int kind,
                                    NumDate numDate, const QString& description);

// The three entries of the contact in DataPerso, at its own indexes. False
// at the first that could not be written.
[[nodiscard]] bool SaveBirthDay(UDeclar& decl);

// An entry that belongs to no contact: day code 0, unarmed, NumFiche -1, so
// that no later contact inherits its alarm. False when it could not be written.
[[nodiscard]] bool BlankDataBirthday(UDeclar& decl, qint32 index, int kind);
