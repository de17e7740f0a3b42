// Memo's real hooks, as main() builds them: every one connected.
#include "alarmviewer/ViewerWindow.h"

#include <gtest/gtest.h>

TEST(ViewerProgramHooks, EveryHookWhoseWindowExistsIsConnected)
{
    const TViewerHooks hooks = ViewerProgramHooks();
    EXPECT_TRUE(bool(hooks.RunAlarmWindow)) << "RunAlarmWindow is not connected in ViewerProgramHooks()";
    EXPECT_TRUE(bool(hooks.Alarm.Ecrire)) << "Alarm.Ecrire is not connected in ViewerProgramHooks()";
    EXPECT_TRUE(bool(hooks.Alarm.ShowDataSheet))
        << "Alarm.ShowDataSheet is not connected in ViewerProgramHooks()";
}
