#include "shared/UIndex.h"

#include "shared/ContactLifecycle.h"
#include "shared/DateIndexEntries.h"
#include "shared/MessageBoxes.h"
#include "shared/RecordLayouts.h"
#include "shared/UDeclar.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

bool EnsureOpen(TTypedFile& file, const QString& path)
{
    if (file.IsOpen()) return true;
    if (file.FileName().isEmpty()) file.Assign(path);
    return file.OpenOrCreate();
}

} // namespace

bool IndexContact(TPersoDates& rec, qint64 position, QByteArray& entries, qint64& entryCount)
{
    if (rec.NumFiche < 0) return false; // removed contacts keep their stale indexes
    static const QString labels[] = {GetDescript(dkAnniversaire, QString()), GetDescript(dkFete, QString())};
    bool moves = false;
    const auto dates = ContactDates(rec);
    for (int kind = 0; kind < kContactDates; ++kind) {
        const auto& date = dates[std::size_t(kind)];
        const qint32 was = date.Index;
        date.Index = -1;
        if (date.Date != 0) {
            TDataBirthDay e;
            e.NumFiche = static_cast<qint32>(position + 1);
            e.NumDate = date.Date;
            e.Alarme = date.Lead;
            e.Description = (kind == dkAutre ? rec.Description : labels[kind])
                                .left(TBirthDayLayout::Description.Capacity);
            e.Show = true;
            date.Index = static_cast<qint32>(entryCount);
            if (entries.size() < (entryCount + 1) * TDataBirthDay::Size)
                entries.resize((entryCount + 1) * TDataBirthDay::Size);
            e.encode(entries.data() + entryCount * TDataBirthDay::Size);
            ++entryCount;
        }
        moves = moves || date.Index != was;
    }
    return moves;
}

TReindexResult RebuildDateIndex(UDeclar& decl)
{
    TReindexResult result;
    TFileOf<TDataPerso>& contacts = decl.PersoFile;
    TFileOf<TDataBirthDay>& index = decl.BirthDayFile;
    // A failure before the new files are written leaves every file as it was.
    const auto fail = [&result](const platform::TWriteResult& failed) {
        static_cast<platform::TWriteResult&>(result) = failed;
        return result;
    };
    if (!EnsureOpen(contacts, decl.PersoFileName)) return fail(contacts.Failure(decl.PersoFileName));
    if (!EnsureOpen(index, decl.BirthDayFileName)) return fail(index.Failure(decl.BirthDayFileName));

    // First pass, block by block: the entries are built in memory and the
    // contacts whose indexes move are noted, so that a contact file that
    // cannot be read leaves the old index and every contact as they were.
    const qint64 count = contacts.Count();
    result.EmptyBase = count == 0;
    TBlockReader blocks(contacts, 0, count);
    // At most three entries per contact, written straight into their place.
    QByteArray entries(count * 3 * TDataBirthDay::Size, Qt::Uninitialized);
    qint64 entryCount = 0;
    struct TMoved
    {
        qint64 Index;
        TPersoDates Indexes; // the contact with its new indexes
    };
    std::vector<TMoved> moved;
    while (blocks.Next() && !blocks.Failed()) {
        for (qint64 p = blocks.First(); p < blocks.First() + blocks.Count(); ++p) {
            TPersoDates rec = TPersoDates::decode(blocks.Record(p - blocks.First()));
            if (IndexContact(rec, p, entries, entryCount)) moved.push_back({p, rec});
        }
    }
    if (blocks.Failed()) return fail(contacts.Failure());
    entries.truncate(entryCount * TDataBirthDay::Size);
    result.Entries = entryCount;

    // The contacts whose indexes moved are given their new ones in an image
    // of the whole file; the others keep every byte. A contact file opened
    // for reading only is not replaced behind the reader's back.
    QByteArray image;
    if (!moved.empty()) {
        image = contacts.ReadRawRange(0, count);
        if (image.size() != count * TDataPerso::Size) return fail(contacts.Failure());
        if (!contacts.IsWritable()) return fail(platform::TWriteResult::Failure(contacts.FileName()));
        for (const TMoved& m : moved)
            m.Indexes.encodeIndexes(image.data() + m.Index * TDataPerso::Size);
    }
    // Both files written aside and renamed over the old ones: a failure at
    // any step leaves the old index and every contact as they were.
    static_cast<platform::TWriteResult&>(result) =
        ReplaceContactFiles(decl, moved.empty() ? nullptr : &image, entries);
    return result;
}

bool ReportReindex(const TReindexResult& result)
{
    if (!result.Done) {
        ShowError(QStringLiteral("La réindexation a échoué : impossible de lire ou d'écrire le fichier\r") +
                  FailedFileLines(result) +
                  QStringLiteral("\rL'index des dates doit être reconstruit à nouveau.") +
                  (result.Restored ? QString() : QLatin1Char('\r') + NotPutBackMessage()));
        return false;
    }
    if (result.EmptyBase)
        ShowWarning(QStringLiteral("La base de donnée est vide !"));
    else
        ShowInformation(QStringLiteral("Les fichiers ont été réindexés avec succès"));
    if (!result.Reopened) ShowError(ReopenFailedMessage(result.File, result.Cause));
    return !result.EmptyBase;
}
