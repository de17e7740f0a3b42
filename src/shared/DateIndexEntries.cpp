/*
 * Keeps a contact's three dates in step with their date-index entries: PlaceNewEntries hands out
 * places at the end of the index, then SaveBirthDay builds each entry from kind, lead and day code
 * and writes it through the caller's journal; a date whose Index is still -1 is skipped.
 */
#include "shared/DateIndexEntries.h"

#include "shared/RecordJournal.h"
#include "shared/RecordLayouts.h"
#include "shared/UDeclar.h"

qint32 PlaceNewEntries(TDataPerso& rec, qint32 next)
{
    for (const auto& date : ContactDates(rec)) {
        // Example: from 10, a set birthday and other date without entries take 10 and 11, and 12
        // is returned.
        if (date.Date != 0 && date.Index == -1) date.Index = next++;
    }
    return next;
}

QString GetDescript(int kind, const QString& description)
{
    switch (kind) {
    case dkAnniversaire:
        return QStringLiteral("#Anniversaire");
    case dkFete:
        return QStringLiteral("#Fête");
    default:
        return description;
    }
}

TDataBirthDay MakeDataBirthday(qint32 numFiche, quint8 lead, int kind, NumDate numDate,
                               const QString& description)
{
    TDataBirthDay entry;
    // A cleared date keeps its entry, written unarmed with day code 0.
    entry.Show = numDate != 0;
    entry.Description = GetDescript(kind, description).left(TBirthDayLayout::Description.Capacity);
    entry.Alarme = lead;
    entry.NumDate = numDate;
    entry.NumFiche = numFiche;
    return entry;
}

bool SaveDataBirthday(UDeclar& decl, TRecordJournal& journal, qint32 index, qint32 numFiche, quint8 lead,
                      int kind, NumDate numDate, const QString& description)
{
    if (index < 0) return true;
    decl.DataBirthDay = MakeDataBirthday(numFiche, lead, kind, numDate, description);
    return journal.Write(decl.BirthDayFile, index, decl.DataBirthDay);
}

bool SaveBirthDay(UDeclar& decl, TRecordJournal& journal, const TDataPerso& rec)
{
    const auto dates = ContactDates(rec);
    for (int kind = 0; kind < kContactDates; ++kind) {
        const auto& date = dates[std::size_t(kind)];
        // The first failed write ends the save; the writes before it stay in the journal.
        if (!SaveDataBirthday(decl, journal, date.Index, rec.NumFiche, date.Lead, kind, date.Date,
                              rec.Description))
            return false;
    }
    return true;
}

bool IsOwnEntry(const TDataBirthDay& entry, qint32 numFiche)
{
    return entry.NumFiche == numFiche || (entry.NumFiche == FicheEnlevee && entry.NumDate == 0);
}
