/*
 * Builds the alarm viewer's list items as strings of newline-ended fields: birth-date entries with
 * their contact, and due memos. It keeps each list sorted by item text without regard to case and
 * reads fields back out of items. It also writes the user's "Ne plus afficher" choices back to the
 * date index and memo files. The window toggles each item's last field, its hidden flag. Saving
 * finds each hidden item's record again, at its listed index or elsewhere by content, clears Show
 * and writes the record through one journal. The failures are collected for SaveFailureMessages.
 */
#include "alarmviewer/AlarmItems.h"

#include "alarmviewer/logon/UFilMe.h"
#include "alarmviewer/logon/ViewerDates.h"
#include "platform/FileJournal.h"
#include "shared/DateIndexEntries.h"
#include "shared/FilePerso.h"
#include "shared/RecordJournal.h"
#include "shared/RecordScan.h"
#include "shared/UtilDate.h"
#include "shared/UtilFil1.h"
#include "shared/UtilFil4.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <type_traits>

namespace {

const QChar kLf = QLatin1Char('\n');

// Each field is followed by a newline, so an item always ends with '\n' and its last field sits
// just before it; the hidden-flag functions rely on this.
QString Fields(const QStringList& fields)
{
    QString item;
    for (const QString& field : fields)
        item += field + kLf;
    return item;
}

// A field as a number; -1 when it is none.
qint32 NumberField(const QString& field)
{
    bool ok = false;
    // Toint fails on empty or non-numeric text, and the -1 then returned is never a valid index,
    // so the callers skip it.
    const qint32 n = field.toInt(&ok);
    return ok ? n : -1;
}

// Sorted list boxes compare without regard to case; equal items keep their
// arrival order.
template <class T> void InsertByItem(std::vector<T>& list, T alarm)
{
    // Upper_bound puts a new item after every equal one. For example, "b" inserted into ["A", "B"]
    // lands after "B", so arrival order is kept.
    const auto at = std::upper_bound(list.begin(), list.end(), alarm, [](const T& a, const T& b) {
        return QString::compare(a.Item, b.Item, Qt::CaseInsensitive) < 0;
    });
    list.insert(at, std::move(alarm));
}

QString YearMonthDay(double date, const QString& pattern)
{
    const QDate d = ToQDate(date);
    // An invalid date gives as many zeros as the pattern has characters: "yyyyMMdd" gives
    // "00000000", which sorts before any real date.
    return d.isValid() ? d.toString(pattern) : QString(pattern.size(), QLatin1Char('0'));
}

} // namespace

// ---- Birth items -------------------------------------------------------------

QString MakeBirthItem(const TClock& clock, const TFormatSettings& settings, const TDataBirthDay& entry,
                      qint32 recIndex, const TDataPerso& contact)
{
    // The fields are, from 1: next date as yyyyMMdd, day text, description, Nom, Prenom, NumFiche,
    // record index, Annee, DateAniv, e-mail flag and hidden flag "0". Because the date leads, text
    // order is date order.
    quint16 day = 0;
    quint16 month = 0;
    NumDateToDayMonth(entry.NumDate, day, month);
    const double event = GetEventDate(clock, month, day);
    // When GetDayText gives nothing for this date, the formatted event date is shown instead.
    QString dayText = GetDayText(clock, TodayNumDate(clock), entry.NumDate);
    if (dayText.isEmpty()) dayText = FormatEventDate(settings, event);
    return Fields({YearMonthDay(event, QStringLiteral("yyyyMMdd")), dayText, entry.Description, contact.Nom,
                   contact.Prenom, QString::number(entry.NumFiche), QString::number(recIndex),
                   QString::number(contact.Annee), QString::number(contact.DateAniv),
                   contact.eMail.trimmed().isEmpty() ? QStringLiteral("0") : QStringLiteral("1"),
                   QStringLiteral("0")});
}

namespace birthitem {

// The ExtractField numbers count from 1 in MakeBirthItem's field order.
QString GetJour(const QString& item)
{
    return ExtractField(item, 2);
}
QString GetNom(const QString& item)
{
    return ExtractField(item, 4);
}
QString GetPrenom(const QString& item)
{
    return ExtractField(item, 5);
}
qint32 GetNumFiche(const QString& item)
{
    return NumberField(ExtractField(item, 6));
}
qint32 GetNumRec(const QString& item)
{
    return NumberField(ExtractField(item, 7));
}
qint32 GetAnnee(const QString& item)
{
    return NumberField(ExtractField(item, 8));
}
qint32 GetDateAniv(const QString& item)
{
    return NumberField(ExtractField(item, 9));
}

} // namespace birthitem

using namespace birthitem;

// True while the hidden flag, field 11, is still "0".
bool ShowMemo(const QString& item)
{
    return ExtractField(item, 11) == QLatin1String("0");
}

// Compared with GetDescript's labels for the two named kinds; any other text, a custom label
// included, counts as dkAutre.
quint8 GetDescription(const QString& description)
{
    if (description == GetDescript(dkAnniversaire, QString())) return dkAnniversaire;
    if (description == GetDescript(dkFete, QString())) return dkFete;
    return dkAutre;
}

QString DescriptionLabel(const QString& description)
{
    // A leading '#' is dropped, for example "#Noces" gives "Noces".
    return description.startsWith(QLatin1Char('#')) ? description.mid(1) : description;
}

QString GetCaptionAge(const TClock& clock, const QString& item, bool brackets)
{
    quint16 day = 0;
    quint16 month = 0;
    const qint32 code = GetDateAniv(item);
    const qint32 year = GetAnnee(item);
    // No age text when the date code is 0 or negative, cannot be decoded, or forms no valid date
    // with the year, such as a 30th of February.
    if (code <= 0 || !NumDateToDayMonth(static_cast<NumDate>(code), day, month)) return QString();
    if (!IsValidDate(year, month, day)) return QString();
    const quint16 age = GetNextAge(clock, FromQDate(QDate(year, month, day)));
    // "an" for 0 or 1, "ans" otherwise: 25 gives "25 ans", or "(25 ans)" with brackets.
    QString text = QString::number(age) + (age <= 1 ? QStringLiteral(" an") : QStringLiteral(" ans"));
    return brackets ? QLatin1Char('(') + text + QLatin1Char(')') : text;
}

// ---- Memo items ----------------------------------------------------------------

QString MakeRdvItem(const TFormatSettings& settings, const TDataRdv& rec, qint32 recIndex)
{
    // The fields are the yyMMdd date, long date text, label, day number, record index and hidden
    // flag "0". ExtractFieldAt reads them from 0, so 4 is the record index and 5 the flag.
    return Fields({YearMonthDay(rec.DateRdv, QStringLiteral("yyMMdd")),
                   FormatDateOf(settings, QStringLiteral("dddd d mmmm yyyy"), rec.DateRdv), rec.Libelle,
                   QString::number(DayNumberOf(rec.DateRdv)), QString::number(recIndex),
                   QStringLiteral("0")});
}

qint32 GetNumRecRdv(const QString& item)
{
    return NumberField(ExtractFieldAt(item, 4));
}

bool Show_Rdv(const QString& item)
{
    return ExtractFieldAt(item, 5) == QLatin1String("0");
}

// ---- Hidden flag ------------------------------------------------------------------

QString WithHiddenFlag(const QString& item, bool hidden)
{
    QString result = item;
    // Replaces the character before the trailing newline, that is the one-character last field. An
    // item without the newline, or shorter than 2, is returned unchanged.
    if (result.size() >= 2 && result.endsWith(kLf))
        result[result.size() - 2] = hidden ? QLatin1Char('1') : QLatin1Char('0');
    return result;
}

bool IsHiddenItem(const QString& item)
{
    // Any character other than '0' in the flag counts as hidden.
    return item.size() >= 2 && item.endsWith(kLf) && item[item.size() - 2] != QLatin1Char('0');
}

// ---- The lists ---------------------------------------------------------------------

void InsertSorted(std::vector<TBirthAlarm>& list, TBirthAlarm alarm)
{
    InsertByItem(list, std::move(alarm));
}

void InsertSorted(std::vector<TRdvAlarm>& list, TRdvAlarm alarm)
{
    InsertByItem(list, std::move(alarm));
}

bool ReadDataPerso(UDeclar& d, bool persoFileOpen, qint32 index, TDataPerso& rec)
{
    // Returns false without reading when the caller's flag or the file says closed, or the index
    // is negative.
    if (!persoFileOpen || !d.PersoFile.IsOpen() || index < 0) return false;
    return ReadPersoRecord(d, index, rec);
}

std::vector<TBirthAlarm> ListBirthAlarms(UDeclar& d, bool persoFileOpen, qint32 first, bool* notSaved)
{
    std::vector<TBirthAlarm> list;
    if (first < 0) return list;
    // One frozen clock serves every item of the list, so all of them are dated from the same
    // today.
    const TClock clock = d.Clock.Frozen();
    qint32 pos = first;
    const TScan scan = ScanBirthDayFile(d, pos, [&](qint32 index, const TDataBirthDay& entry) {
        TDataPerso contact;
        // An entry whose contact cannot be read would be an item without names
        // nor a record to show: it is left out. A damaged NumFiche can be any
        // number, the lowest included, so it is checked before it is counted down.
        if (entry.NumFiche < 1 || !ReadDataPerso(d, persoFileOpen, entry.NumFiche - 1, contact)) return;
        InsertSorted(list, {MakeBirthItem(clock, d.UserFormatSettings, entry, index, contact), entry,
                            contact.Nom, contact.Prenom});
    });
    // Notsaved is only ever set, never cleared, so the caller initialises it; a null pointer is
    // allowed.
    if (scan.NotSaved && notSaved) *notSaved = true;
    return list;
}

std::vector<TRdvAlarm> ListRdvAlarms(UDeclar& d, qint32 first)
{
    std::vector<TRdvAlarm> list;
    if (first < 0 || !d.MemoFile.IsOpen()) return list;
    const TClock clock = d.Clock.Frozen();
    // Reads from First to the end of the file; the position in the vector plus First gives each
    // record's index.
    std::vector<TDataRdv> records = d.MemoFile.ReadAll(first);
    for (std::size_t i = 0; i < records.size(); ++i) {
        TDataRdv& rec = records[i];
        // Brought up to date in memory only: the start has written what it moved.
        if (RollRdvForward(clock, rec) == TRollForward::Expired) continue;
        // Only memos that are due are listed.
        if (!IsRdvDue(clock, rec)) continue;
        const qint32 index = first + static_cast<qint32>(i);
        InsertSorted(list, {MakeRdvItem(d.UserFormatSettings, rec, index), rec});
    }
    return list;
}

// ---- Dismissals ---------------------------------------------------------------------

bool IsListedEntry(UDeclar& d, const TDataBirthDay& entry, const TBirthAlarm& listed)
{
    // The entry must still have the same description and date. Its contact must still carry the
    // entry's NumFiche and the listed last and first names.
    if (entry.Description != listed.Entry.Description || entry.NumDate != listed.Entry.NumDate) return false;
    TDataPerso contact;
    if (entry.NumFiche < 1 || !ReadPersoRecord(d, entry.NumFiche - 1, contact)) return false;
    return contact.NumFiche == entry.NumFiche && contact.Nom == listed.Nom && contact.Prenom == listed.Prenom;
}

namespace {

// Where a dismissal goes: Listed when the record there is still the one
// listed (Same), else the first record of the file that is; never one that
// an earlier dismissal of the pass took (Taken). -1 when none is, with
// ReadFailed set when the file could not be read. Rec gets the record.
template <class T, class TSame>
qint64 FindListed(TFileOf<T>& file, qint64 listed, const TSame& same, const std::vector<qint64>& taken,
                  T& rec, bool& readFailed)
{
    // An index taken earlier in the pass is not free. Two identical listed items therefore never
    // dismiss the same record twice.
    const auto free = [&](qint64 index) {
        return std::find(taken.begin(), taken.end(), index) == taken.end();
    };
    // The listed index is tried first; a failed read there stops the search with ReadFailed set.
    if (listed < file.Count()) {
        if (!file.Read(listed, rec)) {
            readFailed = true;
            return -1;
        }
        if (same(rec) && free(listed)) return listed;
    }
    // The other program may have saved or rebuilt the whole file since the
    // list was made: the record may have moved.
    qint64 found = -1;
    const bool read = ScanRecords(file, 0, [&](qint64 index, const T& candidate) {
        if (index == listed || !free(index)) return true;
        // Copied because Same may change its argument (the memo test rolls the record forward),
        // and the changed copy is the one written.
        T moved = candidate;
        if (!same(moved)) return true;
        found = index;
        rec = moved;
        // Returning false stops the scan at the first match.
        return false;
    });
    // ReadFailed is set only when nothing was found and the scan did not reach the end; a match
    // found before a read error still counts.
    readFailed = found < 0 && !read;
    return found;
}

// One dismissal written and put on the disk; a write that fails is undone
// (Restored false when even that failed).
template <class T>
bool WriteDismissal(TFileOf<T>& file, qint64 index, const T& rec, platform::TFileJournal& command,
                    bool& restored)
{
    TRecordJournal journal(command);
    // The write and the sync must both succeed; either failure undoes the write through the
    // journal.
    if (journal.Write(file, index, rec) && journal.Sync()) return true;
    // Restored goes false on the first failed undo and stays false, since later undos are only
    // and-ed into it.
    restored = journal.Undo() && restored;
    return false;
}

// The dismissals of one list written to File: each found where Find says
// (its index and record, -1 when nowhere), marked and written.
template <class T, class TAlarm, class TFind, class TWhat>
std::vector<TSaveFailure> SaveDismissals(TFileOf<T>& file, const QString& fileName,
                                         const std::vector<TAlarm>& list, qint32 (*index)(const QString&),
                                         const TFind& find, const TWhat& what,
                                         platform::TFileJournal& journal, bool& restored)
{
    using TReason = TSaveFailure::TReason;
    const bool memo = std::is_same_v<T, TDataRdv>;
    std::vector<TSaveFailure> failures;
    std::vector<qint64> taken;
    for (const TAlarm& alarm : list) {
        // Only hidden items that carry a valid record index are saved.
        if (!IsHiddenItem(alarm.Item)) continue;
        const qint32 listed = index(alarm.Item);
        if (listed < 0) continue;
        // Each item in a file that refuses writes records a ReadOnly failure; SaveFailureMessages
        // reports each such file once.
        if (file.WriteRefused()) {
            failures.push_back({TReason::ReadOnly, fileName, listed, what(alarm), memo});
            continue;
        }
        T rec;
        bool readFailed = false;
        const qint64 at = find(alarm, listed, taken, rec, readFailed);
        if (at < 0) {
            // A read error is reported as a write failure; a record that is no longer there is
            // reported as not found.
            failures.push_back(
                {readFailed ? TReason::WriteFailed : TReason::NotFound, fileName, listed, what(alarm), memo});
            continue;
        }
        // The index is taken even when its write then fails, so no later item of the pass aims at
        // it.
        taken.push_back(at);
        // Clearing Show is the dismissal itself.
        rec.Show = false;
        if (!WriteDismissal(file, at, rec, journal, restored))
            failures.push_back({TReason::WriteFailed, fileName, qint32(at), what(alarm), memo});
    }
    return failures;
}

// Lets the savers skip reattaching or opening files when no item is both hidden and indexed.
bool AnyDismissed(const auto& list, qint32 (*index)(const QString&))
{
    return std::any_of(list.begin(), list.end(),
                       [&](const auto& alarm) { return IsHiddenItem(alarm.Item) && index(alarm.Item) >= 0; });
}

} // namespace

namespace {

std::vector<TSaveFailure> SaveBirthDismissals(UDeclar& d, const std::vector<TBirthAlarm>& list,
                                              platform::TFileJournal& journal, bool& restored)
{
    TFileOf<TDataBirthDay>& file = d.BirthDayFile;
    // A closed date index, or a list without dismissals, gives no failures.
    if (!file.IsOpen() || !AnyDismissed(list, &GetNumRec)) return {};
    // The address book may have put a new date index or contact file in
    // place since the list was made: the dismissals go to the files at their
    // names, never to the ones they replaced, which nobody reads any more.
    const bool attached = file.Reattach() && (!d.PersoFile.IsOpen() || d.PersoFile.Reattach());
    return SaveDismissals(
        file, file.FileName(), list, &GetNumRec,
        [&](const TBirthAlarm& alarm, qint32 listed, const std::vector<qint64>& taken, TDataBirthDay& entry,
            bool& readFailed) -> qint64 {
            if (!attached) {
                readFailed = true;
                return -1;
            }
            return FindListed(
                file, listed, [&](const TDataBirthDay& e) { return IsListedEntry(d, e, alarm); }, taken,
                entry, readFailed);
        },
        [](const TBirthAlarm& alarm) -> QString {
            const QString what = DescriptionLabel(alarm.Entry.Description) + QLatin1Char(' ') +
                                 WithDe(alarm.Prenom) + QLatin1Char(' ') + alarm.Nom;
            // Simplified collapses the blanks that empty names leave.
            return what.simplified();
        },
        journal, restored);
}

std::vector<TSaveFailure> SaveRdvDismissals(UDeclar& d, const TClock& clock,
                                            const std::vector<TRdvAlarm>& list,
                                            platform::TFileJournal& journal, bool& restored)
{
    if (!AnyDismissed(list, &GetNumRecRdv)) return {};
    // One frozen clock serves the whole pass, so every record is rolled forward to the same today.
    const TClock today = clock.Frozen();
    // The memo list of either program may have saved a new memo file since
    // the list was made: the dismissals go to the file at its name.
    const bool attached = d.MemoFile.IsOpen() ? d.MemoFile.Reattach() : OpenMemoFile(d);
    return SaveDismissals(
        d.MemoFile, d.MemoFile.IsOpen() ? d.MemoFile.FileName() : d.MemoFileName, list, &GetNumRecRdv,
        [&](const TRdvAlarm& alarm, qint32 listed, const std::vector<qint64>& taken, TDataRdv& rec,
            bool& readFailed) -> qint64 {
            if (!attached) {
                readFailed = true;
                return -1;
            }
            // Written as brought up to date, so that the dismissal is not
            // undone by the next roll-forward re-arming the memo.
            const auto same = [&](TDataRdv& r) {
                // After rolling forward, expired memos never match; the label and the reference
                // day must both still be equal.
                return RollRdvForward(today, r) != TRollForward::Expired && r.Libelle == alarm.Rdv.Libelle &&
                       DayNumberOf(r.DateRef) == DayNumberOf(alarm.Rdv.DateRef);
            };
            return FindListed(d.MemoFile, listed, same, taken, rec, readFailed);
        },
        [](const TRdvAlarm& alarm) -> QString { return alarm.Rdv.Libelle; }, journal, restored);
}

QString DismissalsTitle()
{
    return QStringLiteral("l'enregistrement des choix \"Ne plus afficher\"");
}

// The dismissals Save makes, as one command with its journal in the data
// folder; the journal stays for the next start when a write could not be put back.
template <class TSave> std::vector<TSaveFailure> AsOneCommand(UDeclar& d, const TSave& save)
{
    // The journal lives in the data folder under DismissalsTitle.
    platform::TFileJournal journal(d.PersodatDir, DismissalsTitle());
    bool restored = true;
    std::vector<TSaveFailure> failures = save(journal, restored);
    // The journal is finished only when every failed write was undone; otherwise it stays for the
    // next start.
    if (restored) journal.Finish();
    return failures;
}

} // namespace

std::vector<TSaveFailure> SaveRdvChanges(UDeclar& d, const TClock& clock, const std::vector<TRdvAlarm>& list)
{
    return AsOneCommand(d, [&](platform::TFileJournal& journal, bool& restored) {
        return SaveRdvDismissals(d, clock, list, journal, restored);
    });
}

std::vector<TSaveFailure> SaveAllChanges(UDeclar& d, const TClock& clock,
                                         const std::vector<TBirthAlarm>& births,
                                         const std::vector<TRdvAlarm>& rdvs)
{
    return AsOneCommand(d, [&](platform::TFileJournal& journal, bool& restored) {
        // Birth dismissals come first, then memos, all in one journal; the failures are joined in
        // that order.
        std::vector<TSaveFailure> failures = SaveBirthDismissals(d, births, journal, restored);
        const std::vector<TSaveFailure> memos = SaveRdvDismissals(d, clock, rdvs, journal, restored);
        failures.insert(failures.end(), memos.begin(), memos.end());
        return failures;
    });
}

QStringList SaveFailureMessages(const std::vector<TSaveFailure>& failures)
{
    using TReason = TSaveFailure::TReason;
    QStringList lines;
    QStringList readOnly;
    for (const TSaveFailure& f : failures) {
        switch (f.Reason) {
        case TReason::WriteFailed:
            // The record is shown 1-based, so index 4 reads as record 5.
            lines << QStringLiteral("Impossible d'enregistrer le choix \"Ne plus afficher\" de « %1 »\r"
                                    "dans le fichier %2 (enregistrement %3).")
                         .arg(f.What, f.FileName)
                         .arg(f.Index + 1);
            break;
        case TReason::NotFound:
            lines << QStringLiteral("Le choix \"Ne plus afficher\" de « %1 » n'a pas été enregistré :\r")
                             .arg(f.What) +
                         (f.Memo
                              ? QStringLiteral("le mémo a été modifié ou supprimé depuis l'ouverture de la "
                                               "fenêtre.")
                              : QStringLiteral(
                                    "la fiche a été modifiée ou supprimée depuis l'ouverture de la "
                                    "fenêtre."));
            break;
        case TReason::ReadOnly:
            // One line per read-only file, however many items failed in it.
            if (readOnly.contains(f.FileName)) break;
            readOnly << f.FileName;
            lines << QStringLiteral("Les choix \"Ne plus afficher\" n'ont pas pu être enregistrés :\r"
                                    "le fichier %1 ne peut pas être modifié.")
                         .arg(f.FileName);
            break;
        }
    }
    return lines;
}

// ---- Texts -----------------------------------------------------------------------------

QString DisplayDateText(const TFormatSettings& settings, double date)
{
    const QDate d = ToQDate(date);
    // The first day of a month is written "1er", every other day as its number.
    const QString day = d.day() == 1 ? QStringLiteral("1er") : QString::number(d.day());
    return QStringLiteral("Nous sommes le ") + FormatDayName(settings, date) + QLatin1Char(' ') + day +
           FormatDateOf(settings, QStringLiteral(" mmmm yyyy"), date);
}

QStringList AlarmDesktopLines(const TClock& clock, const QStringList& birthItems, const QStringList& rdvItems)
{
    QStringList lines;
    const QString today = clock.Today().toString(QStringLiteral("yyyyMMdd"));
    for (const QString& item : birthItems) {
        // Birth items are sorted by next date, so the loop stops at the first one that is not
        // today; hidden items are skipped.
        if (ExtractField(item, 1) != today) break;
        if (!ShowMemo(item)) continue;
        const QString description = ExtractField(item, 3);
        const quint8 kind = GetDescription(description);
        // Each line begins with the kind's digit, followed by the label and the person's names.
        QString line = QString::number(kind) + DescriptionLabel(description) + QLatin1Char(' ') +
                       WithDe(GetPrenom(item)) + QLatin1Char(' ') + GetNom(item);
        if (kind == 0) line += QLatin1Char(' ') + GetCaptionAge(clock, item, true);
        lines << line;
    }
    const QString todayNumber = QString::number(DayNumberOf(TodayDate(clock)));
    for (const QString& item : rdvItems) {
        // Memo items lead with their yyMMdd date, so the first item on another day ends the loop.
        // Lines of today's visible memos are prefixed "3".
        if (ExtractFieldAt(item, 3) != todayNumber) break;
        if (!Show_Rdv(item)) continue;
        lines << QStringLiteral("3") + ExtractFieldAt(item, 2);
    }
    return lines;
}

TColor ViewerGridSelColor(quint8 scheme, TColor systemHighlight)
{
    static constexpr TColor kSchemes[] = {0xFFD0D1, 0xFAE6E6, 0xCBE6F3, 0x96CDC3, 0xE9DBDA, 0xBCDECF};
    // Scheme 6 uses the system highlight; any scheme above 6 falls back to the first colour, for
    // example 9 gives kSchemes[0].
    if (scheme == 6) return systemHighlight;
    return scheme < 6 ? kSchemes[scheme] : kSchemes[0];
}
