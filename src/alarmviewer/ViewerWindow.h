#pragma once

#include "alarmviewer/AlarmHooks.h"

#include <functional>

struct TViewerState;
struct UDeclar;

// The window program, MemoAlarme: what the logon's decision hands over when
// something is to be shown, shown with the window's libraries.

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

// The window program's whole run; the exit status. Started by Memo with a
// hand-over (kHandOverOption and its text), it takes over Memo's lock, files
// and findings, shows the boxes the start asked for and then the window.
// Started without one, it takes Memo's way in (RunViewer) and shows what
// that finds in its own process. The application object is created only
// when a box or the window is to be shown.
int RunViewerWindow(int& argc, char** argv, const TViewerHooks& hooks);
