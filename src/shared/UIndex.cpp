#include "shared/UIndex.h"

#include "shared/DateIndexEntries.h"
#include "shared/MessageBoxes.h"
#include "shared/UDeclar.h"
#include "shared/UtilFil1.h"

#include <array>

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
    if (!EnsureOpen(index, decl.BirthDayFileName)) {
        result.ErrorFile = index.FileName().isEmpty() ? decl.BirthDayFileName : index.FileName();
        return result;
    }

    // The whole contact file in one read; the entries are built in memory and
    // the index written in one go, so a contact file that cannot be read
    // leaves the old index as it was.
    const qint64 count = contacts.Count();
    QByteArray persons = contacts.ReadRawRange(0, count);
    if (persons.size() != count * TDataPerso::Size) {
        result.ErrorFile = contacts.FileName();
        return result;
    }
    result.EmptyBase = count == 0;

    // At most three entries per contact, written straight into their place.
    QByteArray entries(count * 3 * TDataBirthDay::Size, Qt::Uninitialized);
    qint64 entryCount = 0;
    // The contacts whose indexes moved lie between these two (-1: none).
    qint64 firstChanged = -1;
    qint64 lastChanged = -1;
    const QString labels[] = {GetDescript(dkAnniversaire, QString()), GetDescript(dkFete, QString())};
    for (qint64 p = 0; p < count; ++p) {
        char* image = persons.data() + p * TDataPerso::Size;
        TPersoDates rec = TPersoDates::decode(image);
        if (rec.NumFiche < 0) continue; // removed contacts keep their stale indexes
        const std::array<qint32, 3> before{rec.NumRecAniv, rec.NumRecFete, rec.NumRecAutre};
        const struct
        {
            NumDate date;
            quint8 lead;
            const QString& label;
            qint32& slot;
        } kinds[] = {
            {rec.DateAniv, rec.AlarmeAniv, labels[0], rec.NumRecAniv},
            {rec.DateFete, rec.AlarmeFete, labels[1], rec.NumRecFete},
            {rec.DateAutre, rec.AlarmeAutre, rec.Description, rec.NumRecAutre},
        };
        for (const auto& kind : kinds) {
            kind.slot = -1;
            if (kind.date == 0) continue;
            TDataBirthDay e;
            e.NumFiche = static_cast<qint32>(p + 1);
            e.NumDate = kind.date;
            e.Alarme = kind.lead;
            e.Description = kind.label.left(40);
            e.Show = true;
            kind.slot = static_cast<qint32>(entryCount);
            e.encode(entries.data() + entryCount * TDataBirthDay::Size);
            ++entryCount;
        }
        if (before != std::array<qint32, 3>{rec.NumRecAniv, rec.NumRecFete, rec.NumRecAutre}) {
            rec.encodeIndexes(image);
            if (firstChanged < 0) firstChanged = p;
            lastChanged = p;
        }
    }
    entries.truncate(entryCount * TDataBirthDay::Size);
    result.Entries = entryCount;

    // Emptied in place: the alarm viewer may hold the index open.
    if (!index.Rewrite() || (!entries.isEmpty() && !index.WriteRawRange(0, entries))) {
        result.ErrorFile = index.FileName();
        return result;
    }
    // One write from the first contact whose indexes moved to the last: the
    // contacts between are written back as the very bytes just read (removed
    // ones included), so they stay as they were; the alarm viewer only reads
    // the contact file, and nothing else writes it meanwhile.
    if (firstChanged >= 0) {
        const QByteArray run = QByteArray::fromRawData(persons.constData() + firstChanged * TDataPerso::Size,
                                                       (lastChanged - firstChanged + 1) * TDataPerso::Size);
        if (!contacts.WriteRawRange(firstChanged, run)) {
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
