#include "alarmviewer/logon/UFilMe.h"

#include "alarmviewer/logon/ViewerDates.h"
#include "shared/FilePerso.h"
#include "shared/MessageBoxes.h"
#include "shared/RecordLayouts.h"
#include "shared/RecordScan.h"
#include "shared/RunWriter.h"
#include "shared/UtilDate.h"
#include "shared/UtilFil4.h"

#include <QByteArray>

#include <vector>

// ---- Files -------------------------------------------------------------------

bool OpenPersoFile(UDeclar& d)
{
    return d.PersoFile.OpenExisting(d.PersoFileName, TWriteRefused::ReadOnly);
}

void ClosePersoFile(UDeclar& d)
{
    d.PersoFile.Close();
}

bool OpenFichierFetes(UDeclar& d)
{
    d.FetesFile.Assign(d.FetesFileName);
    if (!d.FetesFile.Exists()) {
        ShowWarningStd(MissingFetesFileMessage());
        return false;
    }
    return d.FetesFile.OpenExisting(d.FetesFile.FileName(), TWriteRefused::ReadOnly);
}

void CloseDaysFile(UDeclar& d)
{
    d.FetesFile.Close();
}

bool OpenBirthDayFile(UDeclar& d)
{
    return d.BirthDayFile.OpenExisting(d.AlarmBirthDayFileName, TWriteRefused::ReadOnly);
}

void CloseBirthDayFile(UDeclar& d)
{
    d.BirthDayFile.Close();
}

bool OpenViewerMemoFile(UDeclar& d)
{
    return OpenMemoFile(d, TWriteRefused::ReadOnly);
}

bool DataFilesReadOnly(const UDeclar& d)
{
    return d.BirthDayFile.WriteRefused() || d.MemoFile.WriteRefused();
}

// ---- What is due ---------------------------------------------------------------

bool IsInAlarmWindow(const TClock& clock, NumDate today, NumDate day, quint8 lead)
{
    if (day == 0 || day > 366) return false;
    day = EffectiveNumDate(clock, day);
    const int start = int(day) - int(lead);
    if (start >= 1) return start <= today && today <= day;
    // The window began at the end of the previous year.
    return today >= start + DaysInYear(clock) || (today >= 1 && today <= day);
}

TScan ScanBirthDayFile(UDeclar& d, qint32& pos, const TBirthItemSink& addBirthItem,
                       platform::TFileJournal* command)
{
    using L = TBirthDayLayout;
    TScan scan;
    TFileOf<TDataBirthDay>& file = d.BirthDayFile;
    const TClock clock = d.Clock.Frozen();
    const NumDate today = TodayNumDate(clock);
    const qint64 count = file.Count();
    if (pos < 0 || pos >= count) return scan;
    // Only the day, the lead and the flag are read; an entry armed again has
    // its flag set in the bytes as read, and only such entries are written.
    TBlockReader blocks(file, pos, count);
    // The pass's write-back, made at its end in one go.
    TRunWriter writer =
        command ? TRunWriter(file, *command) : TRunWriter(file, QStringLiteral("la mise à jour des alarmes"));
    TRuns runs;
    bool changed = false;
    qint64 hit = -1;
    while (hit < 0 && blocks.Next()) {
        runs.clear();
        const qint64 start = blocks.First();
        for (qint64 p = start; p < start + blocks.Count(); ++p) {
            char* bytes = blocks.Record(p - start);
            const TByteReader in(bytes);
            const bool inWindow = IsInAlarmWindow(clock, today, in.Read(L::NumDate), in.Read(L::Alarme));
            if (!in.Read(L::Show)) {
                // Dismissed: for this year's occurrence only.
                if (inWindow) continue;
                TByteWriter(bytes).Write(L::Show, true);
                AddToRuns(runs, p);
                continue;
            }
            if (!inWindow) continue;
            d.DataBirthDay = TDataBirthDay::decode(bytes);
            if (!addBirthItem) {
                hit = p;
                break;
            }
            addBirthItem(static_cast<qint32>(p), d.DataBirthDay);
        }
        // Entries armed before a failed write stay written; those after it
        // (and those of a file open for reading only) are armed in memory
        // only, and the next run arms them again.
        changed = changed || !runs.empty();
        writer.Write(blocks.Record(0), start, blocks.Count(), runs);
    }
    scan.NotSaved = !writer.Finish() || writer.Failed() || (changed && file.WriteRefused());
    if (hit < 0 || blocks.Failed()) return scan;
    pos = static_cast<qint32>(hit);
    scan.Found = true;
    return scan;
}

bool IsRdvDue(const TClock& clock, const TDataRdv& rec)
{
    if (!rec.Show) return false;
    const qint64 ahead = DayNumberOf(rec.DateRdv) - DayNumberOf(TodayDate(clock));
    return ahead >= 0 && ahead <= rec.Delai;
}

TScan ScanMemoFile(UDeclar& d, qint32& pos, platform::TFileJournal* command)
{
    TScan scan;
    if (pos < 0) return scan;
    const TClock clock = d.Clock.Frozen();
    qint64 due = -1;
    const TRdvFileRoll roll = RollRdvFileForward(
        d,
        [&](qint64 index, const TDataRdv& rec) {
            if (!IsRdvDue(clock, rec)) return false;
            due = index;
            return true;
        },
        pos, TRdvRollKeep::Nothing, command);
    scan.NotSaved = roll.WriteFailed || (roll.Changed > 0 && d.MemoFile.WriteRefused());
    // The memo read again with its text, and brought up to date as the pass
    // did, whether or not that could be saved.
    if (!roll.Ok || due < 0 || !ReadRdvRecord(d, static_cast<qint32>(due), d.DataRdv)) {
        pos = -1;
        return scan;
    }
    static_cast<void>(RollRdvForward(clock, d.DataRdv));
    pos = static_cast<qint32>(due);
    scan.Found = true;
    return scan;
}
