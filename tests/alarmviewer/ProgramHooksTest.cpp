// Memo's real hooks, as main() builds them: every one connected.
#include "alarmviewer/ViewerWindow.h"

#include <gtest/gtest.h>

TEST(ViewerProgramHooks, EveryHookIsConnected)
{
    const TViewerHooks hooks = ViewerProgramHooks();
    // Bound member by member: a hook added to a structure and left out here
    // stops this test from building, so none escapes the check.
    const auto& [runAlarmWindow, alarm] = hooks;
    const auto& [ecrire, showDataSheet] = alarm;
    EXPECT_TRUE(bool(runAlarmWindow)) << "RunAlarmWindow is not connected in ViewerProgramHooks()";
    EXPECT_TRUE(bool(ecrire)) << "Alarm.Ecrire is not connected in ViewerProgramHooks()";
    EXPECT_TRUE(bool(showDataSheet)) << "Alarm.ShowDataSheet is not connected in ViewerProgramHooks()";
}
