#include "shared/ContactSave.h"

#include "platform/FileNames.h"
#include "shared/ContactEntry.h"
#include "shared/ContactPhoto.h"
#include "shared/DateIndexEntries.h"
#include "shared/RecordJournal.h"
#include "shared/UDeclar.h"

TContactEnds ContactEndsOf(const UDeclar& decl)
{
    return {static_cast<qint32>(decl.PersoFile.Count()), static_cast<qint32>(decl.BirthDayFile.Count())};
}

TContactSaveResult SaveContact(UDeclar& decl, qint32 index, TDataPerso& rec, TContactEnds& ends,
                               const QByteArray& photoBmp, TContactSync sync)
{
    const bool edit = index < ends.Contacts;
    const auto dates = ContactDates(rec);
    if (!edit) {
        if (ends.Contacts >= UDeclar::MaxRecords) return {TContactSaveResult::Full, {}};
        index = ends.Contacts;
        for (const auto& date : dates)
            date.Index = -1;
    }
    rec.NumFiche = index + 1;

    // Every index is fixed before anything is written.
    for (const auto& date : dates) {
        if (date.Index < 0) continue;
        TDataBirthDay entry;
        if (date.Index < ends.Entries && !decl.BirthDayFile.Read(date.Index, entry))
            return {TContactSaveResult::Failed, decl.BirthDayFile.FileName()};
        if (date.Index >= ends.Entries || !IsOwnEntry(entry, rec.NumFiche)) date.Index = -1;
    }
    const qint32 next = PlaceNewEntries(rec, ends.Entries);

    TRecordJournal journal;
    TPhotoWrite photoWrite;
    const auto fail = [&](const QString& fileName) {
        photoWrite.Undo();
        TContactSaveResult result{TContactSaveResult::Failed, fileName};
        result.Restored = journal.Undo();
        ends = ContactEndsOf(decl);
        return result;
    };

    for (int kind = 0; kind < kContactDates; ++kind) {
        const auto& date = dates[std::size_t(kind)];
        if (date.Index < 0) continue;
        if (!journal.Write(decl.BirthDayFile, date.Index,
                           MakeDataBirthday(rec.NumFiche, date.Lead, kind, date.Date, rec.Description)))
            return fail(decl.BirthDayFile.FileName());
    }

    if (photoBmp.isEmpty()) {
        rec.Photo.clear();
    } else {
        // A stored name of another form than a numbered photo's (a damaged
        // record, a foreign backup set) may name any data file: it is never
        // written. A new contact's photo never replaces another's.
        const QString name = edit && IsNumberedPhotoName(rec.Photo)
                                 ? rec.Photo
                                 : FreePhotoName(decl.PersodatDir, rec.NumFiche);
        const QString path = platform::FindFileNoCase(decl.PersodatDir, name);
        if (!photoWrite.Write(path, photoBmp)) return fail(path);
        rec.Photo = name;
    }

    char image[TDataPerso::Size];
    rec.encode(image);
    if (!journal.Write(decl.PersoFile, index, image)) return fail(decl.PersoFile.FileName());
    if (sync == TContactSync::Now && !journal.Sync()) return fail(decl.PersoFile.FileName());
    rec = TDataPerso::decode(image);
    ends = {std::max(ends.Contacts, index + 1), next};
    return {};
}
