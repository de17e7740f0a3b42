// Memo's real hooks, as main() builds them: once the alarm window exists,
// the program must open it.
#include "alarmviewer/ViewerStart.h"

#include <gtest/gtest.h>

#if __has_include("alarmviewer/F_Alarm.h") || __has_include("alarmviewer/FAlarm.h")
constexpr bool kHaveAlarmWindow = true;
#else
constexpr bool kHaveAlarmWindow = false;
#endif

TEST(ViewerProgramHooks, EveryHookWhoseWindowExistsIsConnected)
{
    const TViewerHooks hooks = ViewerProgramHooks();
    if (kHaveAlarmWindow) {
        EXPECT_TRUE(bool(hooks.RunAlarmWindow)) << "RunAlarmWindow is not connected in ViewerProgramHooks()";
    }
    EXPECT_TRUE(bool(hooks.Alarm.Ecrire)) << "Alarm.Ecrire is not connected in ViewerProgramHooks()";
    EXPECT_TRUE(bool(hooks.Alarm.ShowDataSheet))
        << "Alarm.ShowDataSheet is not connected in ViewerProgramHooks()";
}
