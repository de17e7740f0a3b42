#pragma once

#include <QString>

struct UDeclar;

// The start of the alarm viewer, from its first instruction to the decision
// to show its window or to end without showing anything, and the end of
// every run. All of it runs on the shared core alone: most logons end here,
// without loading the libraries of the window.

// Where a run finds the program folder and the user's folders.
struct TViewerEnv
{
    QString ExeDir;       // the program folder, with Prgdat/, Email/, Aide/
    QString DocumentsDir; // the user's documents folder; empty when unknown
    QString DataLocation; // where the data root goes without a documents folder
    // The data root once a run has found it (DataRootFor); found again
    // from the two folders above while empty.
    QString DataRoot;
};

// The system's folders for the running program.
TViewerEnv SystemViewerEnv();

// What the start found, kept for the whole run: the alarm window lists the
// contact dates from FirstBirthRec and the memos from FirstRdvRec.
struct TViewerState
{
    bool PersoFileOpen = false;  // contact records may be read
    bool NameDays = false;       // the name days were asked for and Fetes.dat is open
    bool HaveBirthAlarm = false; // a contact date is due
    bool HaveMemo = false;       // a memo is due
    qint32 FirstBirthRec = 0;    // index in the date index of the first due entry; -1 none
    qint32 FirstRdvRec = 0;      // index in the memo file of the first due memo; -1 none
    // The data files could be opened for reading only: the run writes
    // nothing, and the window says once when it closes what was not saved.
    bool ReadOnly = false;
    // The date index whose re-armed entries, and the memo file whose memos
    // rolled forward, could not all be saved (empty when all were): shown
    // all the same, and the window says so once when it closes.
    QString RearmNotSaved;
    QString RollNotSaved;

    // The window opens for a due date or memo, or for the name days.
    bool OpenWindow() const { return HaveBirthAlarm || HaveMemo || NameDays; }
};

// The folders of the run (the data root and its first-run copies, as the
// address book makes them).
void SetPath(UDeclar& d, const TViewerEnv& env);

// Folders, the data files opened, the date index and the memo file scanned
// (dismissed dates re-armed, periodic memos rolled forward, both written
// back), and the decision. "Today" is d.Clock's. Nothing is shown except
// the warning for a missing Fetes.dat when the name days were asked for.
// The files stay open for the window.
TViewerState StartViewer(UDeclar& d, const TViewerEnv& env);
// The same once the folders are set: the files opened and scanned, and the
// decision; the name days are shown when ShowDay asks for them.
TViewerState ScanViewerFiles(UDeclar& d, bool showDay);

// The end of every run: the files opened at start closed, errors swallowed.
void CloseViewerFiles(UDeclar& d);

// The file in the data root that one viewer at a time holds locked.
QString ViewerLockFileName(const QString& dataRoot);

// The program beside Memo that shows the window: ExeDir + "MemoAlarme".
QString ViewerWindowProgram(const QString& exeDir);
