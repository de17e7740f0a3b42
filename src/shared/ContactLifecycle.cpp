#include "shared/ContactLifecycle.h"

#include "platform/FileNames.h"
#include "platform/FileWrite.h"
#include "shared/ContactEntry.h"
#include "shared/ContactPhoto.h"
#include "shared/DateIndexEntries.h"
#include "shared/FilePerso.h"
#include "shared/PrivateFiles.h"
#include "shared/RecordJournal.h"
#include "shared/RecordLayouts.h"
#include "shared/UDeclar.h"
#include "shared/UIndex.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

namespace {

using platform::TWriteResult;

TWriteResult ContactsFailed(UDeclar& decl)
{
    return decl.PersoFile.Failure(decl.PersoFileName);
}

TWriteResult IndexFailed(UDeclar& decl)
{
    return decl.BirthDayFile.Failure(decl.BirthDayFileName);
}

} // namespace

// ---- Remove -------------------------------------------------------------------

namespace {

// A command on contact records that failed (Failed, taken before anything is
// put back): what it wrote put back.
TWriteResult Undone(TRecordJournal& journal, TWriteResult failed)
{
    failed.Restored = journal.Undo();
    return failed;
}

// The end of a command that wrote records: on the disk, or put back; a sync
// that failed is told as File's.
TWriteResult Synced(TRecordJournal& journal, const TTypedFile& file)
{
    if (journal.Sync()) return TWriteResult::Success();
    return Undone(journal, file.Failure());
}

} // namespace

TWriteResult RemoveContact(UDeclar& decl, qint32 index)
{
    TDataPerso& p = decl.DataPerso;
    if (!decl.PersoFile.Read(index, p)) return ContactsFailed(decl);
    const qint32 numFiche = p.NumFiche;
    const qint64 entries = decl.BirthDayFile.Count();
    // The contact's own entries, emptied; all of it on the disk first.
    std::vector<std::pair<qint64, TDataBirthDay>> emptied;
    for (const auto& date : ContactDates(std::as_const(p))) {
        const qint32 slot = date.Index;
        if (slot < 0 || slot >= entries) continue; // nothing to empty
        TDataBirthDay entry;
        if (!decl.BirthDayFile.Read(slot, entry)) return IndexFailed(decl);
        if (!IsOwnEntry(entry, numFiche)) continue;
        entry.NumDate = 0;
        entry.Alarme = 0;
        entry.Show = false;
        emptied.emplace_back(slot, entry);
    }
    TRecordJournal journal(QStringLiteral("la suppression d'une fiche"));
    std::vector<qint64> slots;
    for (const auto& [slot, entry] : emptied)
        slots.push_back(slot);
    if (!journal.Keep(decl.BirthDayFile, slots, false) || !journal.Keep(decl.PersoFile, {index}))
        return Undone(journal, decl.PersoFile.Failure());
    for (const auto& [slot, entry] : emptied) {
        decl.DataBirthDay = entry;
        if (!journal.Write(decl.BirthDayFile, slot, entry))
            return Undone(journal, decl.BirthDayFile.Failure());
    }
    p.NumFiche = FicheEnlevee;
    if (!journal.Write(decl.PersoFile, index, p)) {
        p.NumFiche = numFiche;
        return Undone(journal, decl.PersoFile.Failure());
    }
    return Synced(journal, decl.PersoFile);
}

// ---- Recovery -------------------------------------------------------------------

QString RecoveryItem(qint32 index, const TDataPerso& rec)
{
    return QString::number(index) + QLatin1Char(' ') + rec.Nom + QLatin1Char(' ') + rec.Prenom;
}

qint32 RecoveryItemIndex(const QString& item)
{
    qsizetype n = 0;
    while (n < item.size() && item.at(n) >= QLatin1Char('0') && item.at(n) <= QLatin1Char('9'))
        ++n;
    bool ok = false;
    const qint32 index = item.left(n).toInt(&ok);
    return ok ? index : -1;
}

TWriteResult RemovedContactItems(UDeclar& decl, QStringList& items)
{
    items.clear();
    const qint64 count = std::min<qint64>(decl.PersoFile.Count(), UDeclar::MaxRecords);
    const std::vector<TDataPerso> records = decl.PersoFile.ReadAll(0, count);
    if (qint64(records.size()) != count) return ContactsFailed(decl);
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].NumFiche < 0) items << RecoveryItem(qint32(i), records[i]);
    }
    return TWriteResult::Success();
}

TWriteResult RecoverContact(UDeclar& decl, qint32 index)
{
    TDataPerso& p = decl.DataPerso;
    if (!decl.PersoFile.Read(index, p)) return ContactsFailed(decl);
    const qint32 numFiche = index + 1;
    const qint64 entries = decl.BirthDayFile.Count();
    qint32 added = 0;
    const auto dates = ContactDates(p);
    // A position another date of the contact already took (a record of the
    // earlier program may point anywhere) is no place for a second date.
    std::vector<qint32> taken;
    for (const auto& date : dates) {
        bool own = false;
        if (date.Index >= 0 && date.Index < entries &&
            std::find(taken.begin(), taken.end(), date.Index) == taken.end()) {
            TDataBirthDay e;
            if (!decl.BirthDayFile.Read(date.Index, e)) return IndexFailed(decl);
            own = IsOwnEntry(e, numFiche);
        }
        if (!own) date.Index = date.Date != 0 ? qint32(entries) + added++ : -1;
        if (date.Index >= 0) taken.push_back(date.Index);
    }
    p.NumFiche = numFiche;
    TRecordJournal journal(QStringLiteral("la récupération d'une fiche"));
    std::vector<qint64> slots;
    for (const auto& date : dates)
        if (date.Index >= 0) slots.push_back(date.Index);
    if (!journal.Keep(decl.PersoFile, {index}, false) || !journal.Keep(decl.BirthDayFile, slots))
        return Undone(journal, decl.PersoFile.Failure());
    if (!journal.Write(decl.PersoFile, index, p)) return Undone(journal, decl.PersoFile.Failure());
    if (!SaveBirthDay(decl, journal, p)) return Undone(journal, decl.BirthDayFile.Failure());
    return Synced(journal, decl.BirthDayFile);
}

TWriteResult DiscardContact(UDeclar& decl, qint32 index)
{
    TDataPerso& p = decl.DataPerso;
    if (!decl.PersoFile.Read(index, p)) return ContactsFailed(decl);
    p.NumFiche = FicheSupprimee;
    TRecordJournal journal(QStringLiteral("la mise à la corbeille d'une fiche"));
    if (!journal.Write(decl.PersoFile, index, p)) return Undone(journal, decl.PersoFile.Failure());
    return Synced(journal, decl.PersoFile);
}

TWriteResult UndiscardContacts(UDeclar& decl)
{
    const qint64 count = decl.PersoFile.Count();
    QByteArray image = decl.PersoFile.ReadRawRange(0, count);
    if (image.size() != count * TDataPerso::Size) return ContactsFailed(decl);
    // Only the state of a discarded record changes: each is written back
    // with its other bytes as they were, all of them kept on the disk first.
    std::vector<qint64> discarded;
    for (qint64 i = 0; i < count; ++i)
        if (TByteReader(image.constData() + i * TDataPerso::Size).Read(TPersoLayout::NumFiche) ==
            FicheSupprimee)
            discarded.push_back(i);
    TRecordJournal journal(QStringLiteral("l'annulation de la corbeille"));
    if (!journal.Keep(decl.PersoFile, discarded)) return Undone(journal, decl.PersoFile.Failure());
    for (const qint64 i : discarded) {
        char* rec = image.data() + i * TDataPerso::Size;
        TByteWriter(rec).Write(TPersoLayout::NumFiche, FicheEnlevee);
        if (!journal.Write(decl.PersoFile, i, rec)) return Undone(journal, decl.PersoFile.Failure());
    }
    return Synced(journal, decl.PersoFile);
}

// ---- Replacing files together ------------------------------------------------------

namespace {

bool EnsureOpen(TTypedFile& file, const QString& path)
{
    if (file.IsOpen()) return true;
    file.Assign(path);
    return file.OpenOrCreate();
}

// The contact file and the date index bound to their names again and
// opened; else the one that could not be.
TWriteResult Reopen(UDeclar& decl)
{
    decl.PersoFile.Close();
    decl.BirthDayFile.Close();
    if (!EnsureOpen(decl.PersoFile, decl.PersoFileName)) return ContactsFailed(decl);
    if (!EnsureOpen(decl.BirthDayFile, decl.BirthDayFileName)) return IndexFailed(decl);
    return TWriteResult::Success();
}

// How an update ended, told in Result: the new files in place or not, the
// old ones all put back or not, and the files opened again afterwards (a
// file that could not be is the one told once the new files are in place).
template <class TResult> TResult Ended(UDeclar& decl, TResult result, const TWriteResult& update)
{
    static_cast<TWriteResult&>(result) = update;
    const TWriteResult reopened = Reopen(decl);
    result.Reopened = reopened.Done;
    if (result.Done && !reopened.Done) {
        result.File = reopened.File;
        result.Cause = reopened.Cause;
    }
    return result;
}

// The open contact file (when Contacts is given) and date index staged in
// Update as new files of these bytes, the index first (Fileper.tmp is the
// contact file's), and put in place. The files are closed for the renames.
TWriteResult ReplaceFiles(UDeclar& decl, const QByteArray* contacts, const QByteArray& index,
                          platform::TFileUpdate& update)
{
    const QString contactsPath = decl.PersoFile.FileName();
    const QString indexPath = decl.BirthDayFile.FileName();
    if (!update.Stage(indexPath, index, QStringLiteral("Birthday.tmp"))) return update.Failure();
    if (contacts && !update.Stage(contactsPath, *contacts, QFileInfo(decl.TmpPersoFileName).fileName()))
        return update.Failure();
    decl.PersoFile.Close();
    decl.BirthDayFile.Close();
    return update.Commit();
}

} // namespace

// ---- Purge --------------------------------------------------------------------

namespace {

using L = TPersoLayout;

// A photo file that the purge moves or drops: a kept one is linked under a
// work name first, then renamed to its new name with the data files, so that
// no photo ever takes the name of another still in place.
struct TPhotoMove
{
    QString Source;
    QString FinalName; // empty for the photo of a dropped record
    qint32 NewNumber = 0;
};

// The entry a removed contact keeps for one of its dates: empty, of no
// contact until it is recovered, labelled by its kind.
TDataBirthDay HideDataBirthDay(int kind, const QString& description)
{
    TDataBirthDay e;
    e.NumFiche = FicheEnlevee;
    e.Description = kind == dkAnniversaire ? QStringLiteral("Anniversaire")
                    : kind == dkFete       ? QStringLiteral("Fête")
                                           : description.left(40);
    return e;
}

// The new entries of one kept record, appended to Index in the order of
// its positions (birthday, name day, other date). Description is the
// contact's own, whether or not it has another date.
void AppendEntries(QByteArray& index, const TPersoDates& rec, const QString& description)
{
    const auto dates = ContactDates(rec);
    for (int kind = 0; kind < kContactDates; ++kind) {
        const auto& date = dates[std::size_t(kind)];
        if (date.Index < 0) continue;
        const TDataBirthDay e = rec.NumFiche == FicheEnlevee
                                    ? HideDataBirthDay(kind, description)
                                    : MakeDataBirthday(rec.NumFiche, date.Lead, kind, date.Date, description);
        const qsizetype at = index.size();
        index.resize(at + TDataBirthDay::Size);
        e.encode(index.data() + at);
    }
}

} // namespace

TPurgeResult PurgeContacts(UDeclar& decl, bool dropRemoved)
{
    TPurgeResult result;
    decl.RecupChanged = false;
    const auto fail = [&](const TWriteResult& failed) { return Ended(decl, result, failed); };
    if (!EnsureOpen(decl.PersoFile, decl.PersoFileName)) return fail(ContactsFailed(decl));
    if (!EnsureOpen(decl.BirthDayFile, decl.BirthDayFileName)) return fail(IndexFailed(decl));
    const QString contactsPath = decl.PersoFile.FileName();
    const QString folder = QFileInfo(contactsPath).absolutePath() + QLatin1Char('/');

    const qint64 count = decl.PersoFile.Count();
    const QByteArray old = decl.PersoFile.ReadRawRange(0, count);
    if (old.size() != count * TDataPerso::Size) return fail(ContactsFailed(decl));

    // Which records stay, their new numbers, and the photos that move.
    const qint32 threshold = dropRemoved ? FicheEnlevee : FicheSupprimee;
    std::vector<qint32> newNumber(static_cast<std::size_t>(count), 0); // 0: dropped
    std::vector<qint32> photoOf(static_cast<std::size_t>(count), -1);  // index into moves
    std::vector<TPhotoMove> moves;
    QHash<QString, qint32> movesBySource;
    qint32 kept = 0;
    for (qint64 i = 0; i < count; ++i) {
        const TByteReader in(old.constData() + i * TDataPerso::Size);
        if (in.Read(L::NumFiche) <= threshold) continue;
        newNumber[std::size_t(i)] = ++kept;
        const QString photo = in.Read(L::Photo);
        if (!IsNumberedPhotoName(photo)) continue;
        const QString source = platform::FindFileNoCase(folder, photo);
        if (!QFileInfo(source).isFile()) continue;
        auto found = movesBySource.constFind(source);
        if (found == movesBySource.cend()) {
            found = movesBySource.insert(source, qint32(moves.size()));
            moves.push_back({source, QString(), kept});
        }
        photoOf[std::size_t(i)] = *found;
    }
    for (qint64 i = 0; i < count; ++i) {
        if (newNumber[std::size_t(i)] != 0) continue;
        const QString photo = TByteReader(old.constData() + i * TDataPerso::Size).Read(L::Photo);
        if (!IsNumberedPhotoName(photo)) continue;
        const QString source = platform::FindFileNoCase(folder, photo);
        if (!QFileInfo(source).isFile() || movesBySource.contains(source)) continue;
        movesBySource.insert(source, qint32(moves.size()));
        moves.push_back({source, QString(), 0});
    }
    result.Dropped = qint32(count) - kept;

    // The photos: each kept one to the name of its new number, unless a file
    // that stays (one no contact names) holds that name; then to the first
    // free name after it. A photo's old name that no photo takes goes.
    platform::TFileUpdate update(decl.PersodatDir, dropRemoved
                                                       ? QStringLiteral("la purge des fiches supprimées")
                                                       : QStringLiteral("le vidage de la corbeille"));
    QSet<QString> targets; // the names the photos have once moved, without regard to case
    for (TPhotoMove& move : moves) {
        const QString wanted = QStringLiteral("Image%1.bmp").arg(move.NewNumber);
        if (move.NewNumber == 0 || QFileInfo(move.Source).fileName() != wanted) continue;
        move.FinalName = wanted; // already named after its number
        targets.insert(wanted.toLower());
    }
    QSet<QString> leaving; // the names of the photos that move or go
    for (const TPhotoMove& move : moves)
        if (move.FinalName.isEmpty()) leaving.insert(QFileInfo(move.Source).fileName().toLower());
    const auto freeFor = [&](const QString& name) {
        const QString lower = name.toLower();
        if (targets.contains(lower)) return false;
        return leaving.contains(lower) || !QFileInfo::exists(platform::FindFileNoCase(folder, name));
    };
    QStringList staged;
    std::vector<std::pair<QString, QString>> links; // source, work name
    for (TPhotoMove& move : moves) {
        if (move.NewNumber == 0 || !move.FinalName.isEmpty()) continue;
        QString wanted = QStringLiteral("Image%1.bmp").arg(move.NewNumber);
        for (qint64 n = move.NewNumber; !freeFor(wanted); ++n)
            wanted = QStringLiteral("Image%1.bmp").arg(n + 1);
        move.FinalName = wanted;
        targets.insert(wanted.toLower());
        const QString work = update.Journal().WorkName();
        staged << work;
        links.emplace_back(move.Source, work);
        update.Rename(work, folder + wanted, true);
    }
    // An old name goes unless a photo takes exactly that name.
    for (const TPhotoMove& move : moves) {
        const QString name = QFileInfo(move.Source).fileName();
        if (!targets.contains(name.toLower()) ||
            !std::any_of(moves.begin(), moves.end(),
                         [&](const TPhotoMove& m) { return m.FinalName == name; }))
            update.Remove(move.Source);
    }
    if (!staged.isEmpty()) {
        if (!update.NoteWork(staged)) return Ended(decl, result, update.Abandon(folder));
        for (const auto& [source, work] : links)
            if (!platform::KeepFile(source, work))
                return Ended(decl, result, update.Abandon(source, platform::SystemCause(errno)));
    }

    // The new files in memory: each kept record as it was but for its
    // number, its entry positions and its photo's name.
    QByteArray contacts;
    contacts.reserve(qsizetype(kept) * TDataPerso::Size);
    QByteArray index;
    index.reserve(qsizetype(kept) * 3 * TDataBirthDay::Size);
    for (qint64 i = 0; i < count; ++i) {
        if (newNumber[std::size_t(i)] == 0) continue;
        const qsizetype at = contacts.size();
        contacts.append(old.constData() + i * TDataPerso::Size, TDataPerso::Size);
        char* rec = contacts.data() + at;
        TPersoDates dates = TPersoDates::decode(rec);
        if (dates.NumFiche != FicheEnlevee) dates.NumFiche = newNumber[std::size_t(i)];
        TByteWriter out(rec);
        out.Write(L::NumFiche, dates.NumFiche);
        qint32 next = qint32(index.size() / TDataBirthDay::Size);
        for (const auto& date : ContactDates(dates)) {
            if (date.Index != -1) date.Index = next++;
        }
        dates.encodeIndexes(rec);
        if (photoOf[std::size_t(i)] >= 0) {
            std::memset(rec + L::Photo.Offset, 0, std::size_t(L::Photo.Capacity) + 1);
            out.Write(L::Photo, moves[std::size_t(photoOf[std::size_t(i)])].FinalName);
        }
        AppendEntries(index, dates, TByteReader(rec).Read(L::Description));
    }

    return Ended(decl, result, ReplaceFiles(decl, &contacts, index, update));
}

TWriteResult ReplaceContactFiles(UDeclar& decl, const QByteArray* contacts, const QByteArray& index)
{
    TWriteResult result;
    if (!EnsureOpen(decl.PersoFile, decl.PersoFileName)) return Ended(decl, result, ContactsFailed(decl));
    if (!EnsureOpen(decl.BirthDayFile, decl.BirthDayFileName)) return Ended(decl, result, IndexFailed(decl));
    platform::TFileUpdate update(decl.PersodatDir, QStringLiteral("la réindexation des fichiers"));
    return Ended(decl, result, ReplaceFiles(decl, contacts, index, update));
}

// ---- Conversion of the earlier contact file -------------------------------------

namespace {

TDataPerso FromOldRecord(const TOldDataPerso& o)
{
    TDataPerso p;
    p.NumFiche = o.NumFiche;
    p.Prive = o.Prive;
    p.Nom = o.Nom;
    p.Prenom = o.Prenom;
    p.Adresse1 = o.Adresse1;
    p.Adresse2 = o.Adresse2;
    p.CodePostal = o.CodePostal;
    p.Ville = o.Ville;
    p.Pays = o.Pays;
    p.Tel1 = o.Tel1;
    p.Tel2 = o.Tel2;
    p.TelPro = o.TelPro;
    p.Poste = o.Poste;
    p.Fax = o.Fax;
    p.Mobile = o.Mobile;
    p.eMail = o.eMail;
    p.Description = o.Description;
    p.Photo = o.Photo;
    const auto from = ContactDates(o);
    const auto to = ContactDates(p);
    for (int kind = 0; kind < kContactDates; ++kind) {
        to[std::size_t(kind)].Date = from[std::size_t(kind)].Date;
        to[std::size_t(kind)].Lead = from[std::size_t(kind)].Lead;
        to[std::size_t(kind)].Index = from[std::size_t(kind)].Index;
    }
    return p; // Web empty, Annee 0
}

} // namespace

TConversionResult ConvertOldContactFile(UDeclar& decl, const std::function<void()>& afterRecord)
{
    TConversionResult result;
    const auto fail = [&](const TWriteResult& failed) {
        decl.OldPersoFile.Close();
        return Ended(decl, result, failed);
    };
    if (!EnsureOpen(decl.PersoFile, decl.PersoFileName)) return fail(ContactsFailed(decl));
    const QString contactsPath = decl.PersoFile.FileName();

    decl.OldPersoFile.Assign(decl.OldPersoFileName);
    const QString oldPath = decl.OldPersoFile.FileName();
    if (!decl.OldPersoFile.OpenExisting()) return fail(decl.OldPersoFile.Failure());
    const qint64 count = decl.OldPersoFile.Count();
    const QByteArray old = decl.OldPersoFile.ReadRawRange(0, count);
    if (old.size() != count * TOldDataPerso::Size) return fail(decl.OldPersoFile.Failure());
    decl.OldPersoFile.Close();

    QByteArray contacts(count * TDataPerso::Size, '\0');
    for (qint64 i = 0; i < count; ++i) {
        decl.OldDataPerso = TOldDataPerso::decode(old.constData() + i * TOldDataPerso::Size);
        decl.DataPerso = FromOldRecord(decl.OldDataPerso);
        decl.DataPerso.encode(contacts.data() + i * TDataPerso::Size);
        if (afterRecord) afterRecord();
    }

    // The date index rebuilt from the converted contacts, in the same pass.
    QByteArray entries(count * 3 * TDataBirthDay::Size, Qt::Uninitialized);
    qint64 entryCount = 0;
    for (qint64 i = 0; i < count; ++i) {
        char* rec = contacts.data() + i * TDataPerso::Size;
        TPersoDates dates = TPersoDates::decode(rec);
        if (IndexContact(dates, i, entries, entryCount)) dates.encodeIndexes(rec);
    }
    entries.truncate(entryCount * TDataBirthDay::Size);

    QString kept = oldPath + QStringLiteral(".bak");
    for (int n = 2; QFileInfo::exists(kept) || QFileInfo(kept).isSymLink(); ++n)
        kept = oldPath + QStringLiteral(".bak%1").arg(n);

    // The new contact file, its date index and the earlier file's new name
    // go together: a conversion cut short is finished or undone whole.
    if (!EnsureOpen(decl.BirthDayFile, decl.BirthDayFileName)) return fail(IndexFailed(decl));
    platform::TFileUpdate update(decl.PersodatDir,
                                 QStringLiteral("la conversion de l'ancien fichier des fiches"));
    if (!update.Stage(decl.BirthDayFile.FileName(), entries, QStringLiteral("Birthday.tmp")) ||
        !update.Stage(contactsPath, contacts, QFileInfo(decl.TmpPersoFileName).fileName()))
        return Ended(decl, result, update.Failure());
    update.Rename(oldPath, kept, false);
    decl.PersoFile.Close();
    decl.BirthDayFile.Close();
    result = Ended(decl, result, update.Commit());
    if (result.Done) {
        result.Converted = qint32(count);
        result.Entries = entryCount;
        result.KeptAs = QFileInfo(kept).fileName();
    }
    return result;
}
