#pragma once

#include "AlarmHooks.h"

#include <QString>

#include <functional>

struct UDeclar;

// The start of the alarm viewer, from its first instruction to the decision
// to show its window or to end without showing anything, and the end of
// every run.

// Where a run finds the program folder and the user's folders.
struct TViewerEnv
{
    QString ExeDir;       // the program folder, with Prgdat/, Email/, Aide/
    QString DocumentsDir; // the user's documents folder; empty when unknown
    QString DataLocation; // where the data root goes without a documents folder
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
    // nothing, and the window says so once when it closes.
    bool ReadOnly = false;

    // The window opens for a due date or memo, or for the name days.
    bool OpenWindow() const { return HaveBirthAlarm || HaveMemo || NameDays; }
};

// The folders of the run (the data root and its first-run copies, as the
// address book makes them) and the viewer's help file.
void SetPath(UDeclar& d, const TViewerEnv& env);

// Folders, the data files opened, the date index and the memo file scanned
// (dismissed dates re-armed, periodic memos rolled forward, both written
// back), and the decision. "Today" is d.Clock's. Nothing is shown except
// the warning for a missing Fetes.dat when the name days were asked for.
// The files stay open for the window.
TViewerState StartViewer(UDeclar& d, const TViewerEnv& env);

// The end of every run: the files opened at start closed, errors swallowed.
void CloseViewerFiles(UDeclar& d);

// The file in the data root that one viewer at a time holds locked.
QString ViewerLockFileName(const QString& dataRoot);

// What the viewer's windows connect.
struct TViewerHooks
{
    // Called once the start decided to open the window, with the application
    // object in place: creates the alarm window and the forms of the run
    // with the hooks below and returns when the alarm window has closed.
    std::function<void(UDeclar&, TViewerState&, const TAlarmHooks&)> RunAlarmWindow;

    // The e-mail and the contact sheet, called from the alarm window.
    TAlarmHooks Alarm;
};

// The hooks the program runs with.
TViewerHooks ViewerProgramHooks();

// The whole run of the program; the exit status. A second viewer of the
// same user ends at once. The application object is created only when a box
// or the window is to be shown.
int RunViewer(int& argc, char** argv, const TViewerHooks& hooks);
