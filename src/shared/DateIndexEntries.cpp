#include "shared/DateIndexEntries.h"

#include "shared/RecordLayouts.h"

qint32 PlaceNewEntries(TDataPerso& rec, qint32 next)
{
    for (const auto& date : ContactDates(rec)) {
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
    entry.Show = numDate != 0;
    entry.Description = GetDescript(kind, description).left(TBirthDayLayout::Description.Capacity);
    entry.Alarme = lead;
    entry.NumDate = numDate;
    entry.NumFiche = numFiche;
    return entry;
}

bool IsOwnEntry(const TDataBirthDay& entry, qint32 numFiche)
{
    return entry.NumFiche == numFiche || (entry.NumFiche == FicheEnlevee && entry.NumDate == 0);
}
