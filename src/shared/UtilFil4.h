#pragma once

#include "platform/FileWrite.h"
#include "shared/Records.h"
#include "shared/UDeclar.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// List entries: a sequence of fields, each ended by one line feed.

// Field N (1-based) of Entry: the text between the (N-1)-th and N-th LF.
// When the entry holds fewer fields the last LF-ended field is returned; the
// result is empty only when the entry holds no LF. Text after the last LF is
// never returned.
QString ExtractField(const QString& entry, quint8 n);

// The same with a 0-based index: field Index + 1.
QString ExtractFieldAt(const QString& entry, quint8 index);

// A stored text as one field of an entry: a line break in it (CR or LF)
// shows as a blank, so that it can never end the field early.
QString EntryFieldText(QString text);

// ---- Memo file (Memo.fic) ------------------------------------------------

// MemoFileName opened, or created empty when
// missing. False on any error.
[[nodiscard]] bool OpenMemoFile(UDeclar& decl, TWriteRefused refused = TWriteRefused::Fail);
void CloseMemoFile(UDeclar& decl);
// Record Index; on any error Rec becomes the blank record (an expired
// one-off, so a failed read never shows a memo) and false is returned.
[[nodiscard]] bool ReadRdvRecord(UDeclar& decl, qint32 index, TDataRdv& rec);
// Every field 0 except Periodicite = prUnique.
void InitRdvRecord(TDataRdv& rec);
// Rec written at Index and put on the disk; false when it could not be (the
// record is then as it was).
[[nodiscard]] bool WriteRdvRecord(UDeclar& decl, qint32 index, const TDataRdv& rec);
// The first expired memo's index (its slot is reused), the record count when
// none is expired, -1 on any error.
[[nodiscard]] qint32 GetFreeRdvRecord(UDeclar& decl);
// Writes Rec at GetFreeRdvRecord() of the file now at the memo file's name
// (the other program may have saved a new one since it was opened); false
// on any error.
[[nodiscard]] bool AppendRdvRecord(UDeclar& decl, const TDataRdv& rec);
// Memo.fic replaced by Records, in their order: written whole to a
// temporary file beside it, flushed, renamed over it, then opened again in
// MemoFile. Not replaced when it could not be written (the file and
// MemoFile are then as they were).
[[nodiscard]] platform::TWriteResult SaveMemoFile(UDeclar& decl, const std::vector<TDataRdv>& records);

// "Hebdomadaire" .. "Unique" for the code with its top bit cleared; empty
// for any other value.
QString PeriodiciteToStr(quint8 code);
// A one-off memo whose anchor lies before today.
bool IsRdvExpired(const TClock& clock, quint8 periodicite, double dateRef);
// Whether a memo must be rewritten once GetNextDateRef gave NewDateRef:
// another anchor day, or an end-of-month flag that has to be dropped (the
// anchor is no month end, or the period counts in days). NewEndMonth gets
// the flag to keep. Days are compared whole, so an anchor kept at
// 23:59:59.999 is the same day as that day at midnight.
bool IsRdvChanged(const TDataRdv& rec, bool& newEndMonth, double newDateRef);
// The memo-list line of record Index (11 fields, each ended by a line feed),
// dates formatted with the user's format settings.
QString DataRdvToStr(const UDeclar& decl, const TDataRdv& rec, qint32 index);

// Bringing a memo up to its current occurrence, as the memo list and the
// alarm viewer do.
enum class TRollForward
{
    Expired,     // an expired one-off: skipped, never changed
    Unchanged,   // already current
    Changed,     // moved to its next occurrence (and re-armed)
    WriteFailed, // moved in memory, but the file could not be written
};
// In memory only: new anchor, end-of-month flag, Show re-armed and the
// alarm date on the kept weekday.
TRollForward RollRdvForward(const TClock& clock, TDataRdv& rec);
// Reads record Index into Rec, rolls it forward and rewrites it at Index
// when it changed.
TRollForward RollRdvRecordForward(UDeclar& decl, qint32 index, TDataRdv& rec);

// The open memo file rolled forward as a whole, as the memo list loads it
// and the alarm viewer scans it: read block by block, each memo rolled in
// memory, and each block's changed memos written back in place before the
// next block is read (neighbours in one write; the file is never truncated,
// the other program may hold it open). The memos that did not change are not
// written.
struct TRdvFileRoll
{
    // Read to its end (or to Stop). A file opened for reading only because
    // writing was refused is not written: its moved memos are WriteFailed.
    bool Ok = false;
    // A changed memo could not be written, or what was written could not be
    // put on the disk: the pass went on with the memos moved in memory.
    bool WriteFailed = false;
    std::vector<TDataRdv> Records;     // the memos visited, as rolled forward
    std::vector<TRollForward> Results; // one per memo visited
    qint64 Changed = 0;                // memos moved (written or not)
};
// What a pass keeps of the memos it visits.
enum class TRdvRollKeep
{
    Records, // each memo with its text, and its result
    Nothing, // nothing: the memos are decoded without their text (a caller
             // that only looks for one memo); a moved memo gets its new
             // dates and flags in its bytes as read, its text untouched
};
// The pass starts at memo First (Records[0] is that memo). Stop, when given,
// is asked about each memo once it is current (Unchanged, or Changed: a moved
// memo is written all the same); true ends the pass there, that memo the
// last one visited. A file that cannot be read gives no memo; when a block
// after the first cannot be read, the memos of the blocks before stay written
// as they were moved (each move stands on its own).
// Command, when given, is the journal of a larger command the pass is part of.
TRdvFileRoll RollRdvFileForward(UDeclar& decl,
                                const std::function<bool(qint64 index, const TDataRdv& rec)>& stop = {},
                                qint64 first = 0, TRdvRollKeep keep = TRdvRollKeep::Records,
                                platform::TFileJournal* command = nullptr);

// What the user is told of a write-back that could not save all it re-armed
// (the date index) or rolled forward (the memo file) in File, which can only
// be read, or failed: the next run does it, once the file can be written.
QString RearmNotSavedMessage(const QString& file, bool readOnly);
QString RollNotSavedMessage(const QString& file, bool readOnly);

// ---- Name days of a date --------------------------------------------------

// The first names of the open name-day file celebrated on the day and month
// of Date, in file order, deleted entries ("?" first) left out. A read error
// ends the list with the names found so far.
QStringList GetFetesDuJour(UDeclar& decl, double date);
