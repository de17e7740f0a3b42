/*
 * Opens and closes the contact, name-day and date-index files held in UDeclar, and decides what is
 * due. IsInAlarmWindow tests one day code against today. ScanBirthDayFile reads the whole date
 * index into one image, re-arms dismissed entries whose window has passed, and writes them back in
 * runs of neighbouring records; it either stops at the first due entry or hands each one to a
 * sink. ScanMemoFile lets RollRdvFileForward walk the memo file and stops it at the first due
 * memo. Each scan freezes the clock once, so every record is tested against the same today.
 */
#include "alarmviewer/UFilMe.h"

#include "alarmviewer/ViewerDates.h"
#include "shared/FilePerso.h"
#include "shared/MessageBoxes.h"
#include "shared/UtilDate.h"
#include "shared/UtilFil4.h"

#include <QByteArray>

#include <vector>

// ---- Files -------------------------------------------------------------------

bool OpenPersoFile(UDeclar& d)
{
    return d.PersoFile.OpenExisting(d.PersoFileName);
}

void ClosePersoFile(UDeclar& d)
{
    d.PersoFile.Close();
}

bool OpenFichierFetes(UDeclar& d)
{
    d.FetesFile.Assign(d.FetesFileName);
    // A missing name-day file gets the standard warning and false; it is never created.
    if (!d.FetesFile.Exists()) {
        ShowWarningStd(MissingFetesFileMessage());
        return false;
    }
    return d.FetesFile.OpenExisting();
}

void CloseDaysFile(UDeclar& d)
{
    d.FetesFile.Close();
}

bool OpenBirthDayFile(UDeclar& d)
{
    return d.BirthDayFile.OpenExisting(d.AlarmBirthDayFileName);
}

void CloseBirthDayFile(UDeclar& d)
{
    d.BirthDayFile.Close();
}

// ---- What is due ---------------------------------------------------------------

bool IsInAlarmWindow(const TClock& clock, NumDate today, NumDate day, quint8 lead)
{
    if (day == 0 || day > 366) return false;
    day = EffectiveNumDate(clock, day);
    // Example: day 3 with lead 5 gives start -2, so in a 365-day year today 363 to 365, or 1 to 3,
    // lies in the window.
    const int start = int(day) - int(lead);
    if (start >= 1) return start <= today && today <= day;
    // The window began at the end of the previous year.
    return today >= start + DaysInYear(clock) || (today >= 1 && today <= day);
}

bool ScanBirthDayFile(UDeclar& d, qint32& pos, const TBirthItemSink& addBirthItem)
{
    TFileOf<TDataBirthDay>& file = d.BirthDayFile;
    const TClock clock = d.Clock.Frozen();
    const NumDate today = TodayNumDate(clock);
    const qint64 count = file.Count();
    if (!file.IsOpen() || pos < 0 || pos >= count) return false;
    // The whole file in one read; the entries armed again are re-encoded in
    // this image and written back in runs of neighbours.
    QByteArray image = file.ReadRawRange(0, count);
    // A short read returns false before anything is re-armed or written.
    if (image.size() != count * TDataBirthDay::Size) return false;

    std::vector<TTypedFile::TRun> runs;
    bool found = false;
    for (qint64 p = pos; p < count; ++p) {
        char* bytes = image.data() + p * TDataBirthDay::Size;
        d.DataBirthDay = TDataBirthDay::decode(bytes);
        const bool inWindow = IsInAlarmWindow(clock, today, d.DataBirthDay.NumDate, d.DataBirthDay.Alarme);
        if (!d.DataBirthDay.Show) {
            if (inWindow) continue; // dismissed for this year's occurrence
            d.DataBirthDay.Show = true;
            d.DataBirthDay.encode(bytes);
            // Neighbouring records share one run: re-arming 4 then 5 turns (4,1) into (4,2), and
            // re-arming 7 then opens (7,1).
            if (!runs.empty() && runs.back().first + runs.back().second == p)
                ++runs.back().second;
            else
                runs.emplace_back(p, 1);
            continue;
        }
        if (!inWindow) continue;
        // Check mode: pos takes the first armed entry in its window and the scan stops, so
        // dismissed entries after it are not re-armed in this pass.
        if (!addBirthItem) {
            pos = static_cast<qint32>(p);
            found = true;
            break;
        }
        addBirthItem(static_cast<qint32>(p), d.DataBirthDay);
    }
    // Entries armed again stay written up to a failed write.
    if (file.WriteRawRuns(image, runs) != runs.size()) return false;
    // Reached only when every run was written; in list mode found stays false even when the sink
    // received entries.
    return found;
}

bool IsRdvDue(const TClock& clock, const TDataRdv& rec)
{
    if (!rec.Show) return false;
    const qint64 ahead = DayNumberOf(rec.DateRdv) - DayNumberOf(TodayDate(clock));
    return ahead >= 0 && ahead <= rec.Delai;
}

bool ScanMemoFile(UDeclar& d, qint32& pos)
{
    if (pos < 0) return false;
    const TClock clock = d.Clock.Frozen();
    qint64 due = -1;
    // The predicate returns true to stop the roll at the first due memo, after recording its index
    // in due.
    const TRdvFileRoll roll = RollRdvFileForward(
        d,
        [&](qint64 index, const TDataRdv& rec) {
            if (!IsRdvDue(clock, rec)) return false;
            due = index;
            return true;
        },
        pos);
    // Pos becomes -1 both on a failed roll and when nothing is due.
    if (!roll.Ok || due < 0) {
        pos = -1;
        return false;
    }
    d.DataRdv = roll.Records.back();
    pos = static_cast<qint32>(due);
    return true;
}
