#include "shared/UIndex.h"

#include "shared/MessageBoxes.h"
#include "shared/UDeclar.h"
#include "shared/UtilFil1.h"

namespace {

bool EnsureOpen(TTypedFile& file, const QString& path)
{
    if (file.IsOpen()) return true;
    if (file.FileName().isEmpty()) file.Assign(path);
    return file.OpenOrCreate();
}

} // namespace

TReindexResult RebuildDateIndex(UDeclar& decl)
{
    TReindexResult result;
    TFileOf<TDataPerso>& contacts = decl.PersoFile;
    TFileOf<TDataBirthDay>& index = decl.BirthDayFile;
    if (!EnsureOpen(contacts, decl.PersoFileName)) {
        result.ErrorFile = contacts.FileName().isEmpty() ? decl.PersoFileName : contacts.FileName();
        return result;
    }
    if (!EnsureOpen(index, decl.BirthDayFileName) || !index.Rewrite()) {
        result.ErrorFile = index.FileName().isEmpty() ? decl.BirthDayFileName : index.FileName();
        return result;
    }

    const qint64 count = contacts.Count();
    result.EmptyBase = count == 0;
    for (qint64 p = 0; p < count; ++p) {
        TDataPerso& rec = decl.DataPerso;
        if (!contacts.Read(p, rec)) {
            result.ErrorFile = contacts.FileName();
            return result;
        }
        if (rec.NumFiche < 0) continue;
        const struct
        {
            NumDate date;
            quint8 lead;
            QString label;
            qint32& slot;
        } kinds[] = {
            {rec.DateAniv, rec.AlarmeAniv, QStringLiteral("#Anniversaire"), rec.NumRecAniv},
            {rec.DateFete, rec.AlarmeFete, QStringLiteral("#Fête"), rec.NumRecFete},
            {rec.DateAutre, rec.AlarmeAutre, rec.Description, rec.NumRecAutre},
        };
        for (const auto& kind : kinds) {
            kind.slot = -1;
            if (kind.date == 0) continue;
            TDataBirthDay& entry = decl.DataBirthDay;
            entry = TDataBirthDay{};
            entry.NumFiche = static_cast<qint32>(p + 1);
            entry.NumDate = kind.date;
            entry.Alarme = kind.lead;
            entry.Description = kind.label.left(40);
            entry.Show = true;
            kind.slot = static_cast<qint32>(index.Count());
            if (!index.Append(entry)) {
                result.ErrorFile = index.FileName();
                return result;
            }
            ++result.Entries;
        }
        if (!contacts.Write(p, rec)) {
            result.ErrorFile = contacts.FileName();
            return result;
        }
    }
    result.Ok = true;
    return result;
}

bool ReindexeFichiers(UDeclar& decl)
{
    TReindexResult result;
    {
        THourglass hourglass;
        result = RebuildDateIndex(decl);
    }
    if (!result.Ok) {
        ShowError(QStringLiteral("La réindexation a échoué : impossible de lire ou d'écrire le fichier\r") +
                  result.ErrorFile + QStringLiteral("\rL'index des dates doit être reconstruit à nouveau."));
        return false;
    }
    if (result.EmptyBase) {
        ShowWarning(QStringLiteral("La base de donnée est vide !"));
        return false;
    }
    ShowInformation(QStringLiteral("Les fichiers ont été réindexés avec succès"));
    return true;
}
