#pragma once

#include "alarmviewer/logon/ViewerHandOver.h"
#include "alarmviewer/logon/ViewerStart.h"

#include <functional>

struct UDeclar;
namespace platform {
class TInstanceLock;
}

// The viewer's one way in, for both of its programs: the lock (a second
// viewer of the same user ends at once), the start and its decision with the
// boxes it asks for kept aside, then, when something is to be shown, all of
// it given to Show as a hand-over; otherwise the run ends here, having shown
// nothing. The exit status.
using TShowHandOver =
    std::function<int(UDeclar& d, TViewerHandOver& handOver, platform::TInstanceLock& lock)>;
int RunViewer(const TViewerEnv& env, const TShowHandOver& show);

// Memo's run at logon: RunViewer, whose hand-over goes to the window program
// through exec (the same process, the same lock and files); 1 when that
// program could not be started. The window program started without a
// hand-over takes the same way and shows it in its own process.
int RunLogon(const TViewerEnv& env);
