#pragma once

#include "shared/Records.h"
#include "shared/Settings.h"
#include "shared/UDeclar.h"

#include <functional>

// The alarm viewer's data files and its two scans: what is due is decided
// here, before any window exists, from the shared record layer alone.

// ---- Files ---------------------------------------------------------------

// Each data file opens for reading only when writing it is refused (a data
// folder the user may read but not write): what is due is shown all the
// same, and nothing is written.

// The contact file (PersoFileName, matched in any case spelling), opened
// when it exists; never created.
[[nodiscard]] bool OpenPersoFile(UDeclar& d);
void ClosePersoFile(UDeclar& d);

// [Options] ShowDay at start: ReadShowDay of the shared settings.

// The name-day file, opened when it exists; when it does not, the standard
// warning names it and false is returned. Never created.
[[nodiscard]] bool OpenFichierFetes(UDeclar& d);
void CloseDaysFile(UDeclar& d);

// The date index (AlarmBirthDayFileName, matched in any case spelling),
// opened when it exists; never created.
[[nodiscard]] bool OpenBirthDayFile(UDeclar& d);
void CloseBirthDayFile(UDeclar& d);

// The memo file (OpenMemoFile), opened for reading only when writing is refused.
[[nodiscard]] bool OpenViewerMemoFile(UDeclar& d);

// The date index or the memo file could be opened for reading only: the
// run writes nothing.
bool DataFilesReadOnly(const UDeclar& d);

// ---- What is due -----------------------------------------------------------

// Whether Today lies in the alarm window of an entry: from Lead days before
// Day up to Day itself, on day codes counted from 1 March, wrapping at the
// end of the year (DaysInYear of today). False for Day 0 or above 366. A
// 29 February falls on 1 March in a common year.
bool IsInAlarmWindow(const TClock& clock, NumDate today, NumDate day, quint8 lead);

// What a scan found, and whether all of its write-back was saved.
struct TScan
{
    bool Found = false; // check mode: an entry due at Pos
    // Some of what the scan re-armed or rolled forward could not be saved
    // (a write or a sync failed, or the file can only be read): the scan
    // went on with the records as read and brought up to date in memory, so
    // what is due is the same.
    bool NotSaved = false;
};

// The due entries of the date index, from record Pos on. A dismissed entry
// (Show off) whose day has left its alarm window is armed again and written
// back; inside its window it stays dismissed. In check mode (no AddBirthItem)
// the scan stops at the first armed entry in its window: Pos := its index,
// Found. In list mode every such entry is handed to AddBirthItem with its
// index, and the scan runs to the end. A read error ends the scan (entries
// armed before it stay written); a write that fails ends the writing only.
using TBirthItemSink = std::function<void(qint32 index, const TDataBirthDay& entry)>;
// Command, when given, is the journal of a larger command the scan is part of.
[[nodiscard]] TScan ScanBirthDayFile(UDeclar& d, qint32& pos, const TBirthItemSink& addBirthItem = {},
                                     platform::TFileJournal* command = nullptr);

// Whether a memo, as it stands, is due today: shown, and its alarm date
// today or at most Delai whole days ahead.
bool IsRdvDue(const TClock& clock, const TDataRdv& rec);

// The first due memo of the memo file from record Pos on. Every periodic
// memo visited is first brought to its current occurrence (the shared
// roll-forward, written back), then tested like any other. Found with Pos :=
// the memo's index; otherwise Pos := -1 at the end of the file or on a read
// error, and Pos unchanged when Pos < 0. A write that fails ends the writing
// only.
[[nodiscard]] TScan ScanMemoFile(UDeclar& d, qint32& pos, platform::TFileJournal* command = nullptr);
