#include "alarmviewer/AlarmItems.h"

#include "alarmviewer/logon/UFilMe.h"
#include "alarmviewer/logon/ViewerDates.h"
#include "shared/DateIndexEntries.h"
#include "shared/FilePerso.h"
#include "shared/RecordJournal.h"
#include "shared/RecordScan.h"
#include "shared/UtilDate.h"
#include "shared/UtilFil1.h"
#include "shared/UtilFil4.h"

#include <QDate>
#include <QDir>

#include <algorithm>

namespace {

const QChar kLf = QLatin1Char('\n');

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
    const qint32 n = field.toInt(&ok);
    return ok ? n : -1;
}

// Sorted list boxes compare without regard to case; equal items keep their
// arrival order.
template <class T> void InsertByItem(std::vector<T>& list, T alarm)
{
    const auto at = std::upper_bound(list.begin(), list.end(), alarm, [](const T& a, const T& b) {
        return QString::compare(a.Item, b.Item, Qt::CaseInsensitive) < 0;
    });
    list.insert(at, std::move(alarm));
}

QString YearMonthDay(double date, const QString& pattern)
{
    const QDate d = ToQDate(date);
    return d.isValid() ? d.toString(pattern) : QString(pattern.size(), QLatin1Char('0'));
}

} // namespace

// ---- Birth items -------------------------------------------------------------

QString MakeBirthItem(const TClock& clock, const TFormatSettings& settings, const TDataBirthDay& entry,
                      qint32 recIndex, const TDataPerso& contact)
{
    quint16 day = 0;
    quint16 month = 0;
    NumDateToDayMonth(entry.NumDate, day, month);
    const double event = GetEventDate(clock, month, day);
    QString dayText = GetDayText(clock, TodayNumDate(clock), entry.NumDate);
    if (dayText.isEmpty()) dayText = FormatEventDate(settings, event);
    return Fields({YearMonthDay(event, QStringLiteral("yyyyMMdd")), dayText, entry.Description, contact.Nom,
                   contact.Prenom, QString::number(entry.NumFiche), QString::number(recIndex),
                   QString::number(contact.Annee), QString::number(contact.DateAniv),
                   contact.eMail.trimmed().isEmpty() ? QStringLiteral("0") : QStringLiteral("1"),
                   QStringLiteral("0")});
}

namespace birthitem {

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

bool ShowMemo(const QString& item)
{
    return ExtractField(item, 11) == QLatin1String("0");
}

quint8 GetDescription(const QString& description)
{
    if (description == GetDescript(dkAnniversaire, QString())) return dkAnniversaire;
    if (description == GetDescript(dkFete, QString())) return dkFete;
    return dkAutre;
}

QString DescriptionLabel(const QString& description)
{
    return description.startsWith(QLatin1Char('#')) ? description.mid(1) : description;
}

QString GetCaptionAge(const TClock& clock, const QString& item, bool brackets)
{
    quint16 day = 0;
    quint16 month = 0;
    const qint32 code = GetDateAniv(item);
    const qint32 year = GetAnnee(item);
    if (code <= 0 || !NumDateToDayMonth(static_cast<NumDate>(code), day, month)) return QString();
    if (!IsValidDate(year, month, day)) return QString();
    const quint16 age = GetNextAge(clock, FromQDate(QDate(year, month, day)));
    QString text = QString::number(age) + (age <= 1 ? QStringLiteral(" an") : QStringLiteral(" ans"));
    return brackets ? QLatin1Char('(') + text + QLatin1Char(')') : text;
}

// ---- Memo items ----------------------------------------------------------------

QString MakeRdvItem(const TFormatSettings& settings, const TDataRdv& rec, qint32 recIndex)
{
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
    if (result.size() >= 2 && result.endsWith(kLf))
        result[result.size() - 2] = hidden ? QLatin1Char('1') : QLatin1Char('0');
    return result;
}

bool IsHiddenItem(const QString& item)
{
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
    if (!persoFileOpen || !d.PersoFile.IsOpen() || index < 0) return false;
    return ReadPersoRecord(d, index, rec);
}

std::vector<TBirthAlarm> ListBirthAlarms(UDeclar& d, bool persoFileOpen, qint32 first, bool* writeFailed)
{
    std::vector<TBirthAlarm> list;
    if (first < 0) return list;
    const TClock clock = d.Clock.Frozen();
    qint32 pos = first;
    const TScan scan = ScanBirthDayFile(d, pos, [&](qint32 index, const TDataBirthDay& entry) {
        TDataPerso contact;
        // An entry whose contact cannot be read would be an item without names
        // nor a record to show: it is left out. A damaged NumFiche can be any
        // number, the lowest included, so it is checked before it is counted down.
        if (entry.NumFiche < 1 || !ReadDataPerso(d, persoFileOpen, entry.NumFiche - 1, contact)) return;
        InsertSorted(list, {MakeBirthItem(clock, d.UserFormatSettings, entry, index, contact), entry});
    });
    if (scan.WriteFailed && writeFailed) *writeFailed = true;
    return list;
}

std::vector<TRdvAlarm> ListRdvAlarms(UDeclar& d, qint32 first)
{
    std::vector<TRdvAlarm> list;
    if (first < 0 || !d.MemoFile.IsOpen()) return list;
    const TClock clock = d.Clock.Frozen();
    std::vector<TDataRdv> records = d.MemoFile.ReadAll(first);
    for (std::size_t i = 0; i < records.size(); ++i) {
        TDataRdv& rec = records[i];
        // Brought up to date in memory only: the start has written what it moved.
        if (RollRdvForward(clock, rec) == TRollForward::Expired) continue;
        if (!IsRdvDue(clock, rec)) continue;
        const qint32 index = first + static_cast<qint32>(i);
        InsertSorted(list, {MakeRdvItem(d.UserFormatSettings, rec, index), rec});
    }
    return list;
}

// ---- Dismissals ---------------------------------------------------------------------

bool IsSameDateEntry(const TDataBirthDay& entry, const TDataBirthDay& listed)
{
    return entry.NumFiche == listed.NumFiche && entry.Description == listed.Description &&
           entry.NumDate == listed.NumDate;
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
    const auto free = [&](qint64 index) {
        return std::find(taken.begin(), taken.end(), index) == taken.end();
    };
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
        T moved = candidate;
        if (!same(moved)) return true;
        found = index;
        rec = moved;
        return false;
    });
    readFailed = found < 0 && !read;
    return found;
}

// One dismissal written and put on the disk; a write that fails is undone.
template <class T> bool WriteDismissal(TFileOf<T>& file, qint64 index, const T& rec)
{
    TRecordJournal journal;
    if (journal.Write(file, index, rec) && journal.Sync()) return true;
    static_cast<void>(journal.Undo());
    return false;
}

} // namespace

std::vector<TSaveFailure> SaveChanges(UDeclar& d, const std::vector<TBirthAlarm>& list)
{
    std::vector<TSaveFailure> failures;
    TFileOf<TDataBirthDay>& file = d.BirthDayFile;
    if (!file.IsOpen()) return failures;
    // The address book may have put a new date index in place since the
    // list was made: the dismissals go to the file at its name, never to the
    // one it replaced, which nobody reads any more.
    const bool attached = file.Reattach();
    std::vector<qint64> taken;
    for (const TBirthAlarm& alarm : list) {
        if (!IsHiddenItem(alarm.Item)) continue;
        const qint32 listed = GetNumRec(alarm.Item);
        if (listed < 0) continue;
        TDataBirthDay entry;
        bool readFailed = !attached;
        const qint64 at =
            attached
                ? FindListed(
                      file, listed, [&](const TDataBirthDay& e) { return IsSameDateEntry(e, alarm.Entry); },
                      taken, entry, readFailed)
                : -1;
        if (at < 0) {
            // A record that changed is left alone; one that could not be read is told.
            if (readFailed) failures.push_back({file.FileName(), listed});
            continue;
        }
        taken.push_back(at);
        entry.Show = false;
        if (!WriteDismissal(file, at, entry)) failures.push_back({file.FileName(), qint32(at)});
    }
    return failures;
}

std::vector<TSaveFailure> SaveRdvChanges(UDeclar& d, const TClock& clock, const std::vector<TRdvAlarm>& list)
{
    std::vector<TSaveFailure> failures;
    const TClock today = clock.Frozen();
    const bool any = std::any_of(list.begin(), list.end(), [](const TRdvAlarm& alarm) {
        return IsHiddenItem(alarm.Item) && GetNumRecRdv(alarm.Item) >= 0;
    });
    if (!any) return failures;
    // The memo list of either program may have saved a new memo file since
    // the list was made: the dismissals go to the file at its name.
    const bool attached = d.MemoFile.IsOpen() ? d.MemoFile.Reattach() : OpenMemoFile(d);
    std::vector<qint64> taken;
    for (const TRdvAlarm& alarm : list) {
        if (!IsHiddenItem(alarm.Item)) continue;
        const qint32 listed = GetNumRecRdv(alarm.Item);
        if (listed < 0) continue;
        // Written as brought up to date, so that the dismissal is not undone
        // by the next roll-forward re-arming the memo.
        const auto same = [&](TDataRdv& rec) {
            return RollRdvForward(today, rec) != TRollForward::Expired && rec.Libelle == alarm.Rdv.Libelle &&
                   DayNumberOf(rec.DateRef) == DayNumberOf(alarm.Rdv.DateRef);
        };
        TDataRdv rec;
        bool readFailed = !attached;
        const qint64 at = attached ? FindListed(d.MemoFile, listed, same, taken, rec, readFailed) : -1;
        if (at < 0) {
            if (readFailed)
                failures.push_back({d.MemoFile.IsOpen() ? d.MemoFile.FileName() : d.MemoFileName, listed});
            continue;
        }
        taken.push_back(at);
        rec.Show = false;
        if (!WriteDismissal(d.MemoFile, at, rec)) failures.push_back({d.MemoFile.FileName(), qint32(at)});
    }
    return failures;
}

QString SaveFailureMessage(const TSaveFailure& failure)
{
    return QStringLiteral("Impossible d'enregistrer le choix \"Ne plus afficher\" dans le fichier %1 "
                          "(enregistrement %2).")
        .arg(failure.FileName)
        .arg(failure.Index + 1);
}

QString WriteBackFailedMessage(const QString& folder)
{
    return QStringLiteral("Impossible d'écrire dans le dossier de données %1.\r"
                          "Les alarmes à réarmer et les prochaines dates des mémos n'ont pas pu être "
                          "enregistrées ; elles le seront au prochain lancement.")
        .arg(QDir::toNativeSeparators(folder));
}

QString ReadOnlyFolderMessage(const QString& folder)
{
    return QStringLiteral("Le dossier de données %1 ne peut pas être modifié.\r"
                          "Les choix \"Ne plus afficher\" et les prochaines dates des mémos "
                          "n'ont pas pu être enregistrés.")
        .arg(QDir::toNativeSeparators(folder));
}

// ---- Texts -----------------------------------------------------------------------------

QString DisplayDateText(const TFormatSettings& settings, double date)
{
    const QDate d = ToQDate(date);
    const QString day = d.day() == 1 ? QStringLiteral("1er") : QString::number(d.day());
    return QStringLiteral("Nous sommes le ") + FormatDayName(settings, date) + QLatin1Char(' ') + day +
           FormatDateOf(settings, QStringLiteral(" mmmm yyyy"), date);
}

QStringList AlarmDesktopLines(const TClock& clock, const QStringList& birthItems, const QStringList& rdvItems)
{
    QStringList lines;
    const QString today = clock.Today().toString(QStringLiteral("yyyyMMdd"));
    for (const QString& item : birthItems) {
        if (ExtractField(item, 1) != today) break;
        if (!ShowMemo(item)) continue;
        const QString description = ExtractField(item, 3);
        const quint8 kind = GetDescription(description);
        QString line = QString::number(kind) + DescriptionLabel(description) + QLatin1Char(' ') +
                       WithDe(GetPrenom(item)) + QLatin1Char(' ') + GetNom(item);
        if (kind == 0) line += QLatin1Char(' ') + GetCaptionAge(clock, item, true);
        lines << line;
    }
    const QString todayNumber = QString::number(DayNumberOf(TodayDate(clock)));
    for (const QString& item : rdvItems) {
        if (ExtractFieldAt(item, 3) != todayNumber) break;
        if (!Show_Rdv(item)) continue;
        lines << QStringLiteral("3") + ExtractFieldAt(item, 2);
    }
    return lines;
}

TColor ViewerGridSelColor(quint8 scheme, TColor systemHighlight)
{
    static constexpr TColor kSchemes[] = {0xFFD0D1, 0xFAE6E6, 0xCBE6F3, 0x96CDC3, 0xE9DBDA, 0xBCDECF};
    if (scheme == 6) return systemHighlight;
    return scheme < 6 ? kSchemes[scheme] : kSchemes[0];
}
