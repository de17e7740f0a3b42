#pragma once

#include "shared/Records.h"
#include "shared/TypedFile.h"

#include <QString>
#include <QStringList>

#include <functional>

struct UDeclar;

// What happens to contacts as records: removal (the record stays, marked
// FicheEnlevee, its alarms emptied), the recovery dialog's list and its
// changes, the purge that compacts the contact file and rebuilds the date
// index, and the conversion of the earlier contact file. All work on the
// open PersoFile and BirthDayFile of Decl and its buffers; none shows a
// message: each says which file failed and why (platform::TWriteResult),
// for the caller to report.

// ---- Remove -------------------------------------------------------------------

// Record Index (0-based) read into DataPerso, its date-index entries emptied
// (day code, lead and armed flag 0; NumFiche and Description kept) where they
// are its own (IsOwnEntry: another contact's alarm is never touched), then
// written back as removed (FicheEnlevee). All or nothing: when a write
// fails, what was written is put back.
[[nodiscard]] platform::TWriteResult RemoveContact(UDeclar& decl, qint32 index);

// ---- Recovery -------------------------------------------------------------------

// One item of the recovery dialog's lists: the record's 0-based index, a
// blank, its Nom, a blank, its Prenom.
QString RecoveryItem(qint32 index, const TDataPerso& rec);
// The record index an item starts with; -1 when it starts with no number.
qint32 RecoveryItemIndex(const QString& item);

// The items of every removed or discarded contact among the first MaxRecords
// records, in file order; Done once the file is read.
[[nodiscard]] platform::TWriteResult RemovedContactItems(UDeclar& decl, QStringList& items);

// Brings record Index back to life: NumFiche := Index + 1, and its dates
// armed again in the date index. A stored entry position is reused only
// when the entry there still belongs to this contact (it carries the
// contact's number, or it is an empty placeholder of no contact, -1 with day
// code 0); any other date gets a new entry at the end, as a new contact's
// date does, so that recovering after a re-index never takes another
// contact's alarm. DataPerso holds the record as written. All or nothing:
// when a write fails, what was written is put back.
[[nodiscard]] platform::TWriteResult RecoverContact(UDeclar& decl, qint32 index);

// The bin of the recovery dialog: record Index marked FicheSupprimee.
[[nodiscard]] platform::TWriteResult DiscardContact(UDeclar& decl, qint32 index);
// Every discarded record of the file made removed (recoverable) again.
[[nodiscard]] platform::TWriteResult UndiscardContacts(UDeclar& decl);

// ---- Purge --------------------------------------------------------------------

struct TPurgeResult : platform::TWriteResult
{
    qint32 Dropped = 0; // records left out of the new contact file
};

// Compacts the contact file: live records always stay, removed ones stay
// unless DropRemoved, discarded ones never do. Live records are numbered by
// their new position; each kept record's date-index positions are renumbered
// in contact order and the date index is rebuilt to hold exactly those
// entries (live contacts' dates armed again, removed contacts' entries empty
// and of no contact). Each kept contact's numbered photo is renamed after
// its new position; the numbered photos of dropped records are deleted.
//
// The new contact file and date index are written beside the old ones,
// flushed to the disk, and then renamed over them, the index first; on any
// failure the old files and photos are put back as they were and the
// result names the file that failed. The files are open again afterwards,
// whatever happened.
[[nodiscard]] TPurgeResult PurgeContacts(UDeclar& decl, bool dropRemoved);

// The contact file (when Contacts is given, else it stays as it is) and the
// date index replaced by new files holding these bytes, in the manner of the
// purge: written beside the old files, flushed to the disk, then renamed over
// them; on any failure both stay as they were and the result names the file
// that failed. The files are open again afterwards, whatever happened.
[[nodiscard]] platform::TWriteResult ReplaceContactFiles(UDeclar& decl, const QByteArray* contacts,
                                                         const QByteArray& index);

// ---- Conversion of the earlier contact file -------------------------------------

struct TConversionResult : platform::TWriteResult
{
    qint32 Converted = 0;
    qint64 Entries = 0; // entries of the rebuilt date index
    QString KeptAs;     // the name the earlier file was given (its folder unchanged)
};

// The records of Fileper.fic, in their order, become the contact file (Web
// empty, Annee 0, every other field as it was), and the date index is
// rebuilt from them (as RebuildDateIndex does); AfterRecord, when set, is
// called after each one. The new contact file and date index are written
// beside the open ones, flushed and renamed over them, then opened again,
// while the earlier file is renamed "Fileper.fic.bak" (another free name
// when that one exists), never deleted: all three go together.
[[nodiscard]] TConversionResult ConvertOldContactFile(UDeclar& decl,
                                                      const std::function<void()>& afterRecord = {});
