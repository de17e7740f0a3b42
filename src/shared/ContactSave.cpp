#include "shared/ContactSave.h"

#include "platform/FileNames.h"
#include "shared/ContactEntry.h"
#include "shared/ContactPhoto.h"
#include "shared/DateIndexEntries.h"
#include "shared/RecordJournal.h"
#include "shared/UDeclar.h"

#include <algorithm>
#include <memory>
#include <vector>

TContactEnds ContactEndsOf(const UDeclar& decl)
{
    return {static_cast<qint32>(decl.PersoFile.Count()), static_cast<qint32>(decl.BirthDayFile.Count())};
}

TContactSaveResult SaveContact(UDeclar& decl, qint32 index, TDataPerso& rec, TContactEnds& ends,
                               const QByteArray& photoBmp, platform::TFileJournal* command)
{
    const bool edit = index < ends.Contacts;
    const auto dates = ContactDates(rec);
    if (!edit) {
        if (ends.Contacts >= UDeclar::MaxRecords) return {platform::TWriteResult(), /*Full*/ true};
        index = ends.Contacts;
        for (const auto& date : dates)
            date.Index = -1;
    }
    rec.NumFiche = index + 1;

    // Every index is fixed before anything is written. A position another
    // date of the contact already took (a record of the earlier program may
    // point anywhere) is no place for a second date: it gets an entry of its own.
    std::vector<qint32> taken;
    for (const auto& date : dates) {
        if (date.Index < 0) continue;
        TDataBirthDay entry;
        if (date.Index < ends.Entries && !decl.BirthDayFile.Read(date.Index, entry))
            return {decl.BirthDayFile.Failure()};
        if (date.Index >= ends.Entries || !IsOwnEntry(entry, rec.NumFiche) ||
            std::find(taken.begin(), taken.end(), date.Index) != taken.end())
            date.Index = -1;
        else
            taken.push_back(date.Index);
    }
    const qint32 next = PlaceNewEntries(rec, ends.Entries);

    std::unique_ptr<TRecordJournal> own;
    if (command)
        own = std::make_unique<TRecordJournal>(*command);
    else
        own = std::make_unique<TRecordJournal>(QStringLiteral("l'enregistrement d'une fiche"));
    TRecordJournal& journal = *own;
    TPhotoWrite photoWrite;
    // Failed is taken before anything is put back, which is a step of its own on the files.
    const auto fail = [&](const platform::TWriteResult& failed) {
        TContactSaveResult result{failed};
        const bool photoBack = photoWrite.Undo();
        result.Restored = journal.Undo() && photoBack;
        ends = ContactEndsOf(decl);
        return result;
    };

    // What the save writes is on the disk before any of it changes: a save
    // cut short between its records would leave entries naming a contact
    // number that the next new contact takes.
    std::vector<qint64> entries;
    for (const auto& date : dates)
        if (date.Index >= 0) entries.push_back(date.Index);
    if (!journal.Keep(decl.BirthDayFile, entries, false) || !journal.Keep(decl.PersoFile, {index}))
        return fail(decl.PersoFile.Failure());

    if (!SaveBirthDay(decl, journal, rec)) return fail(decl.BirthDayFile.Failure());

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
        const platform::TWriteResult photo = photoWrite.Write(path, photoBmp, journal.Disk(decl.PersodatDir));
        if (!photo.Done) return fail(photo);
        rec.Photo = name;
    }

    char image[TDataPerso::Size];
    rec.encode(image);
    if (!journal.Write(decl.PersoFile, index, image)) return fail(decl.PersoFile.Failure());
    if (command) {
        journal.Release();
    } else {
        // Both files are synced: the date index is told when its sync failed
        // with the system's words, the contact file otherwise.
        if (!journal.Sync())
            return fail(decl.BirthDayFile.ErrorString().isEmpty() ? decl.PersoFile.Failure()
                                                                  : decl.BirthDayFile.Failure());
        photoWrite.Done();
    }
    rec = TDataPerso::decode(image);
    ends = {std::max(ends.Contacts, index + 1), next};
    return {platform::TWriteResult::Success()};
}
