#include "alarmviewer/logon/ViewerRun.h"

// The logon's decision alone: the window program is started only when
// something is to be shown.
int main()
{
    return RunLogon(SystemViewerEnv());
}
