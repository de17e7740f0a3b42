#pragma once

#include "shared/Records.h"

#include <QString>

#include <array>

class TRecordJournal;
struct UDeclar;

// Every set date of Rec without an entry gets the next place at the end of
// the date index, from Next on, one after the other; returns the place after
// them.
qint32 PlaceNewEntries(TDataPerso& rec, qint32 next);

// The description a date-index entry carries: "#Anniversaire" for the
// birthday, "#Fête" for the name day, the contact's own label (Description)
// for the other date. The readers of both programs tell the kinds apart by it.
QString GetDescript(int kind, const QString& description);

// The entry of one date of contact NumFiche as a save writes it: armed for
// a set date, day code 0 and unarmed for a cleared one.
TDataBirthDay MakeDataBirthday(qint32 numFiche, quint8 lead, int kind, NumDate numDate,
                               const QString& description);

// One date of contact NumFiche (its lead, kind and day code) written as
// entry Index of the open date index, through the command's Journal, the
// entry also left in DataBirthDay. Nothing for an Index below 0. False when
// the write failed.
[[nodiscard]] bool SaveDataBirthday(UDeclar& decl, TRecordJournal& journal, qint32 index, qint32 numFiche,
                                    quint8 lead, int kind, NumDate numDate, const QString& description);
// The three dates of Rec written at its entries (SaveDataBirthday for the
// birthday, the name day and the other date, in this order).
[[nodiscard]] bool SaveBirthDay(UDeclar& decl, TRecordJournal& journal, const TDataPerso& rec);

// Whether a date-index entry may be written for contact NumFiche: it
// carries that number, or it belongs to no contact and is empty. Any other
// entry may be another contact's alarm (a rebuild of the index renumbers
// entries, and records of the earlier program may point anywhere).
bool IsOwnEntry(const TDataBirthDay& entry, qint32 numFiche);
