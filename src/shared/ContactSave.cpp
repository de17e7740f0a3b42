#include "shared/ContactSave.h"

#include "platform/FileNames.h"
#include "shared/ContactEntry.h"
#include "shared/ContactLifecycle.h"
#include "shared/DateIndexEntries.h"
#include "shared/Picture.h"
#include "shared/SaveFile.h"
#include "shared/UDeclar.h"

#include <QFile>

#include <optional>

namespace {

// A photo file a save writes, and what it held before (nothing when the
// save creates it), to be put back when the save fails.
struct TPhotoWrite
{
    QString Path;
    std::optional<QByteArray> Before;

    void Undo() const
    {
        if (Path.isEmpty()) return;
        if (Before)
            (void)SaveWholeFile(Path, *Before);
        else
            QFile::remove(Path);
    }
};

} // namespace

TContactEnds ContactEndsOf(const UDeclar& decl)
{
    return {static_cast<qint32>(decl.PersoFile.Count()), static_cast<qint32>(decl.BirthDayFile.Count())};
}

TContactSaveResult SaveContact(UDeclar& decl, qint32 index, TDataPerso& rec, TContactEnds& ends,
                               const QImage& photo)
{
    const bool edit = index < ends.Contacts;
    if (!edit) {
        if (ends.Contacts >= UDeclar::MaxRecords) return {TContactSaveResult::Full, {}};
        index = ends.Contacts;
        rec.NumRecAniv = -1;
        rec.NumRecFete = -1;
        rec.NumRecAutre = -1;
    }
    // The stored contact, whose entries a failed edit puts back.
    TDataPerso stored;
    const bool restorable = edit && decl.PersoFile.Read(index, stored);

    // Every index is fixed before anything is written.
    const auto slots = DateSlots(rec);
    const qint32 next = PlaceNewEntries(slots, ends.Entries);
    rec.NumFiche = index + 1;

    bool attempted[kContactDates] = {};
    bool written[kContactDates] = {};
    TPhotoWrite photoWrite;
    const auto fail = [&](const QString& fileName) {
        photoWrite.Undo();
        const qint32 storedIndexes[] = {stored.NumRecAniv, stored.NumRecFete, stored.NumRecAutre};
        const NumDate storedDates[] = {stored.DateAniv, stored.DateFete, stored.DateAutre};
        const quint8 storedLeads[] = {stored.AlarmeAniv, stored.AlarmeFete, stored.AlarmeAutre};
        for (int kind = 0; kind < kContactDates; ++kind) {
            const qint32 at = slots[kind].Index;
            if (at >= ends.Entries) {
                if (written[kind]) (void)BlankDataBirthday(decl, at, kind);
            } else if (attempted[kind] && restorable && at >= 0 && at == storedIndexes[kind]) {
                // A rewrite that failed may have left the entry torn.
                (void)SaveDataBirthday(decl, at, stored.NumFiche, storedLeads[kind], kind, storedDates[kind],
                                       stored.Description);
            }
        }
        ends = ContactEndsOf(decl);
        return TContactSaveResult{TContactSaveResult::Failed, fileName};
    };

    for (int kind = 0; kind < kContactDates; ++kind) {
        attempted[kind] = true;
        if (!SaveDataBirthday(decl, slots[kind].Index, rec.NumFiche, slots[kind].Lead, kind, slots[kind].Date,
                              rec.Description))
            return fail(decl.BirthDayFile.FileName());
        written[kind] = slots[kind].Index >= 0;
    }

    if (photo.isNull()) {
        rec.Photo.clear();
    } else {
        // A stored name of another form than a numbered photo's (a damaged
        // record, a foreign backup set) may name any data file: it is never
        // written. A new contact's photo never replaces another's.
        const QString name = edit && IsNumberedPhotoName(rec.Photo)
                                 ? rec.Photo
                                 : FreePhotoName(decl.PersodatDir, rec.NumFiche);
        const QString path = platform::FindFileNoCase(decl.PersodatDir, name);
        const QByteArray bmp = EncodeImage(photo.convertToFormat(QImage::Format_RGB32), "BMP");
        if (bmp.isEmpty()) return fail(path);
        QFile before(path);
        std::optional<QByteArray> kept;
        if (before.exists()) {
            if (!before.open(QIODevice::ReadOnly)) return fail(path);
            kept = before.readAll();
            if (before.error() != QFileDevice::NoError) return fail(path);
        }
        if (!SaveWholeFile(path, bmp)) return fail(path);
        photoWrite = {path, kept};
        rec.Photo = name;
    }

    char image[TDataPerso::Size];
    rec.encode(image);
    if (!decl.PersoFile.WriteRaw(index, image)) return fail(decl.PersoFile.FileName());
    rec = TDataPerso::decode(image);
    ends = {std::max(ends.Contacts, index + 1), next};
    return {};
}
