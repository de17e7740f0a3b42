#include "shared/UtilFil4.h"

#include "platform/FileWrite.h"
#include "shared/RecordJournal.h"
#include "shared/RecordScan.h"
#include "shared/RunWriter.h"
#include "shared/UtilDate.h"

#include <algorithm>
#include <memory>

namespace {

QString FieldOf(const QString& entry, int n)
{
    QString field;
    qsizetype start = 0;
    for (int step = 0; step < n; ++step) {
        const qsizetype lf = entry.indexOf(QLatin1Char('\n'), start);
        if (lf < 0) break;
        field = entry.mid(start, lf - start);
        start = lf + 1;
    }
    return field;
}

} // namespace

QString ExtractField(const QString& entry, quint8 n)
{
    return FieldOf(entry, n);
}

QString ExtractFieldAt(const QString& entry, quint8 index)
{
    return FieldOf(entry, index + 1);
}

QString EntryFieldText(QString text)
{
    // Only a text that holds a line break is copied.
    const auto isBreak = [](QChar c) { return c == QLatin1Char('\n') || c == QLatin1Char('\r'); };
    if (std::none_of(text.cbegin(), text.cend(), isBreak)) return text;
    std::replace_if(text.begin(), text.end(), isBreak, QLatin1Char(' '));
    return text;
}

// ---- Memo file ---------------------------------------------------------------

bool OpenMemoFile(UDeclar& decl, TWriteRefused refused)
{
    return decl.MemoFile.OpenOrCreate(decl.MemoFileName, refused);
}

void CloseMemoFile(UDeclar& decl)
{
    decl.MemoFile.Close();
}

bool ReadRdvRecord(UDeclar& decl, qint32 index, TDataRdv& rec)
{
    if (decl.MemoFile.Read(index, rec)) return true;
    InitRdvRecord(rec);
    return false;
}

void InitRdvRecord(TDataRdv& rec)
{
    rec = TDataRdv();
    rec.Periodicite = prUnique;
}

bool WriteRdvRecord(UDeclar& decl, qint32 index, const TDataRdv& rec)
{
    // A torn write would leave half a memo, which may read as a due one.
    TRecordJournal journal(QStringLiteral("l'enregistrement d'un mémo"));
    if (journal.Write(decl.MemoFile, index, rec) && journal.Sync()) return true;
    static_cast<void>(journal.Undo());
    return false;
}

qint32 GetFreeRdvRecord(UDeclar& decl)
{
    qint64 found = decl.MemoFile.Count();
    const bool read = ScanRecords(decl.MemoFile, 0, [&](qint64 index, const TDataRdv& rec) {
        if (!IsRdvExpired(decl.Clock, rec.Periodicite, rec.DateRef)) return true;
        found = index;
        return false;
    });
    return read ? static_cast<qint32>(found) : -1;
}

bool AppendRdvRecord(UDeclar& decl, const TDataRdv& rec)
{
    if (!decl.MemoFile.Reattach()) return false;
    const qint32 index = GetFreeRdvRecord(decl);
    return index >= 0 && WriteRdvRecord(decl, index, rec);
}

platform::TWriteResult SaveMemoFile(UDeclar& decl, const std::vector<TDataRdv>& records)
{
    // The open file's own spelling, so that no second file of another case
    // appears beside it.
    const QString path = decl.MemoFile.IsOpen() ? decl.MemoFile.FileName() : decl.MemoFileName;
    QByteArray bytes(static_cast<qsizetype>(records.size()) * TDataRdv::Size, '\0');
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i].encode(bytes.data() + static_cast<qsizetype>(i) * TDataRdv::Size);
    const platform::TWriteResult result = platform::SaveWholeFile(path, bytes);
    if (!result.Done) return result;
    CloseMemoFile(decl);
    if (!decl.MemoFile.OpenOrCreate(path))
        return platform::TWriteResult::NotReopened(path, decl.MemoFile.ErrorString());
    return result;
}

QString PeriodiciteToStr(quint8 code)
{
    static const char* const texts[8] = {"Hebdomadaire", "Bimensuel",  "Mensuel", "Bimestriel",
                                         "Trimestriel",  "Semestriel", "Annuel",  "Unique"};
    const quint8 period = code & 0x7F;
    return period < 8 ? QString::fromLatin1(texts[period]) : QString();
}

bool IsRdvExpired(const TClock& clock, quint8 periodicite, double dateRef)
{
    return periodicite == prUnique && DayNumberOf(dateRef) < DayNumberOf(TodayDate(clock));
}

bool IsRdvChanged(const TDataRdv& rec, bool& newEndMonth, double newDateRef)
{
    const bool dayBased = rec.Periodicite == prHebdomadaire || rec.Periodicite == prBimensuel;
    newEndMonth = rec.EndMonth && !dayBased && IsEndOfMonth(rec.DateRef);
    const bool flagDropped = rec.EndMonth && !newEndMonth;
    return DayNumberOf(newDateRef) != DayNumberOf(rec.DateRef) || flagDropped;
}

QString DataRdvToStr(const UDeclar& decl, const TDataRdv& rec, qint32 index)
{
    const TFormatSettings& fs = decl.UserFormatSettings;
    const QStringList fields = {
        FormatDateOf(fs, QStringLiteral("yymmdd"), rec.DateRdv),
        QString::number(DayNumberOf(rec.DateRef)),
        FormatDateOf(fs, QStringLiteral("dd/mm/yyyy"), rec.DateRdv),
        PeriodiciteToStr(rec.Periodicite),
        QString::number(rec.Delai),
        rec.EndMonth ? QStringLiteral("OUI") : QStringLiteral("NON"),
        QString::number(rec.Day),
        rec.IsSameDay ? QStringLiteral("1") : QStringLiteral("0"),
        EntryFieldText(rec.Libelle),
        QString::number(index),
        rec.Show ? QStringLiteral("0") : QStringLiteral("1"), // the hidden flag
    };
    QString line;
    for (const QString& field : fields)
        line += field + QLatin1Char('\n');
    return line;
}

TRollForward RollRdvForward(const TClock& clock, TDataRdv& rec)
{
    if (IsRdvExpired(clock, rec.Periodicite, rec.DateRef)) return TRollForward::Expired;
    const double next = GetNextDateRef(clock, rec.Periodicite, rec.EndMonth, rec.DateRef, rec.DateRdv,
                                       rec.IsSameDay, rec.Day);
    bool endMonth = false;
    if (!IsRdvChanged(rec, endMonth, next)) return TRollForward::Unchanged;
    rec.DateRef = next;
    rec.EndMonth = endMonth;
    rec.Show = true; // a memo hidden for one occurrence shows again at the next
    rec.DateRdv = MoveToSameDay(rec.IsSameDay, rec.Day, rec.DateRef);
    // Only a dropped end-of-month flag changes a memo whose alarm date was
    // still ahead; its alarm date taken again from the anchor may then be
    // past, and that occurrence is skipped now rather than at the next pass.
    if (DayNumberOf(rec.DateRdv) < DayNumberOf(TodayDate(clock))) {
        rec.DateRef = GetNextDateRef(clock, rec.Periodicite, rec.EndMonth, rec.DateRef, rec.DateRdv,
                                     rec.IsSameDay, rec.Day);
        rec.DateRdv = MoveToSameDay(rec.IsSameDay, rec.Day, rec.DateRef);
    }
    return TRollForward::Changed;
}

TRollForward RollRdvRecordForward(UDeclar& decl, qint32 index, TDataRdv& rec)
{
    // A record that cannot be read comes back blank and is left alone, as an
    // expired one is: nothing is written over it.
    if (!ReadRdvRecord(decl, index, rec)) return TRollForward::Expired;
    const TRollForward result = RollRdvForward(decl.Clock, rec);
    if (result == TRollForward::Changed && !WriteRdvRecord(decl, index, rec))
        return TRollForward::WriteFailed;
    return result;
}

TRdvFileRoll RollRdvFileForward(UDeclar& decl, const std::function<bool(qint64, const TDataRdv&)>& stop,
                                qint64 first, TRdvRollKeep keep, platform::TFileJournal* command)
{
    TRdvFileRoll roll;
    const TClock clock = decl.Clock.Frozen();
    TFileOf<TDataRdv>& file = decl.MemoFile;
    const qint64 count = file.Count();
    if (!file.IsOpen()) return roll;
    first = std::max<qint64>(first, 0);
    TBlockReader blocks(file, first, count);
    // The pass's write-back, made at its end in one go.
    TRunWriter writer = command ? TRunWriter(file, *command)
                                : TRunWriter(file, QStringLiteral("la mise à jour des dates des mémos"));
    TTextBlocks texts;
    const bool kept = keep == TRdvRollKeep::Records;
    TDataRdv current;
    if (!stop && kept) {
        roll.Records.reserve(std::size_t(std::max<qint64>(count - first, 0)));
        roll.Results.reserve(std::size_t(std::max<qint64>(count - first, 0)));
    }
    roll.Ok = true;
    bool stopped = false;
    while (!stopped && blocks.Next()) {
        if (blocks.Failed()) break;
        const qint64 start = blocks.First();
        const qint64 end = start + blocks.Count();
        // Runs of neighbouring changed memos, re-encoded in place in the block.
        TRuns runs;
        for (qint64 i = start; i < end; ++i) {
            char* image = blocks.Record(i - start);
            TDataRdv& rec = kept ? roll.Records.emplace_back(TDataRdv::decode(image, &texts))
                                 : (current = DecodeRdvWithoutText(image));
            const TRollForward result = RollRdvForward(clock, rec);
            if (kept) roll.Results.push_back(result);
            if (result == TRollForward::Changed) {
                ++roll.Changed;
                if (kept)
                    rec.encode(image);
                else
                    EncodeRdvWithoutText(rec, image);
                AddToRuns(runs, i);
            }
            if (result != TRollForward::Expired && stop && stop(i, rec)) {
                stopped = true;
                break;
            }
        }

        // Only the moved memos are written, never the ones between them: the
        // other program may have just changed one of those. A failed write
        // ends the writing: the memos of that run and of every run after it
        // stay moved in memory only.
        const std::size_t written = writer.Write(blocks.Record(0), start, end - start, runs);
        for (std::size_t r = written; r < runs.size() && kept; ++r) {
            for (qint64 i = runs[r].first; i < runs[r].first + runs[r].second; ++i)
                roll.Results[static_cast<std::size_t>(i - first)] = TRollForward::WriteFailed;
        }
    }
    // A file that cannot be read to its end gives no memo; the memos moved
    // before are written all the same.
    if (blocks.Failed()) {
        static_cast<void>(writer.Finish());
        return TRdvFileRoll();
    }
    roll.WriteFailed = !writer.Finish() || writer.Failed();
    // A write-back that failed was put back whole: every memo moved is moved in memory only.
    if (roll.WriteFailed)
        std::replace(roll.Results.begin(), roll.Results.end(), TRollForward::Changed,
                     TRollForward::WriteFailed);
    return roll;
}

// ---- What a write-back could not save ------------------------------------------

namespace {

QString NotSavedEnd(bool readOnly)
{
    return readOnly ? QStringLiteral(" :\rce fichier ne peut pas être modifié.")
                    : QStringLiteral(".\rCe sera fait au prochain lancement.");
}

} // namespace

QString RearmNotSavedMessage(const QString& file, bool readOnly)
{
    return QStringLiteral("Les alarmes à réarmer n'ont pas pu être enregistrées\rdans le fichier %1")
               .arg(file) +
           NotSavedEnd(readOnly);
}

QString RollNotSavedMessage(const QString& file, bool readOnly)
{
    return QStringLiteral("Les prochaines dates des mémos n'ont pas pu être enregistrées\rdans le fichier %1")
               .arg(file) +
           NotSavedEnd(readOnly);
}

// ---- Name days of a date --------------------------------------------------------

QStringList GetFetesDuJour(UDeclar& decl, double date)
{
    QStringList names;
    const QDate day = ToQDate(date);
    if (!day.isValid()) return names;
    const NumDate code = DayMonthToNumDate(day.day(), static_cast<quint16>(day.month()));
    // An unreadable file ends the list with the names read so far.
    static_cast<void>(ScanRecords(decl.FetesFile, 0, [&](qint64, const TDataFete& fete) {
        decl.DataFete = fete;
        if (fete.NumDate == code && !fete.Prenom.startsWith(QLatin1Char('?'))) names << fete.Prenom;
        return true;
    }));
    return names;
}
