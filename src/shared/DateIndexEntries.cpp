#include "shared/DateIndexEntries.h"

#include "shared/RecordLayouts.h"
#include "shared/UDeclar.h"

std::array<TDateSlot, kContactDates> DateSlots(TDataPerso& rec)
{
    return {{{rec.DateAniv, rec.NumRecAniv, rec.AlarmeAniv},
             {rec.DateFete, rec.NumRecFete, rec.AlarmeFete},
             {rec.DateAutre, rec.NumRecAutre, rec.AlarmeAutre}}};
}

qint32 PlaceNewEntries(const std::array<TDateSlot, kContactDates>& slots, qint32 next)
{
    for (const TDateSlot& slot : slots) {
        if (slot.Date != 0 && slot.Index == -1) slot.Index = next++;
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

bool SaveDataBirthday(UDeclar& decl, qint32 index, qint32 numFiche, quint8 lead, int kind, NumDate numDate,
                      const QString& description)
{
    if (index < 0) return true;
    decl.DataBirthDay = MakeDataBirthday(numFiche, lead, kind, numDate, description);
    return decl.BirthDayFile.Write(index, decl.DataBirthDay);
}

bool SaveBirthDay(UDeclar& decl)
{
    const TDataPerso& p = decl.DataPerso;
    return SaveDataBirthday(decl, p.NumRecAniv, p.NumFiche, p.AlarmeAniv, dkAnniversaire, p.DateAniv,
                            p.Description) &&
           SaveDataBirthday(decl, p.NumRecFete, p.NumFiche, p.AlarmeFete, dkFete, p.DateFete,
                            p.Description) &&
           SaveDataBirthday(decl, p.NumRecAutre, p.NumFiche, p.AlarmeAutre, dkAutre, p.DateAutre,
                            p.Description);
}

bool BlankDataBirthday(UDeclar& decl, qint32 index, int kind)
{
    return SaveDataBirthday(decl, index, FicheEnlevee, 0, kind, 0,
                            kind == dkAutre ? QString() : GetDescript(kind, QString()));
}
