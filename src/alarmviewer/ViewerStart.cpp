#include "alarmviewer/ViewerStart.h"

#include "alarmviewer/Ecrire.h"
#include "alarmviewer/F_Alarm.h"
#include "alarmviewer/F_DataSheet.h"
#include "alarmviewer/UFilMe.h"
#include "desktop/UDrawOnDesk.h"
#include "platform/InstanceLock.h"
#include "platform/Processes.h"
#include "shared/ApplicationIcon.h"
#include "shared/DataFolders.h"
#include "shared/MessageBoxes.h"
#include "shared/UDeclar.h"
#include "shared/UtilExe.h"
#include "shared/UtilFil4.h"
#include "shared/widgets/ColoredMessage.h"
#include "shared/widgets/HelpWindow.h"
#include "shared/widgets/QtFrench.h"

#include <QApplication>

#include <memory>

TViewerEnv SystemViewerEnv()
{
    TViewerEnv env;
    env.ExeDir = platform::OwnExecutableDir();
    env.DocumentsDir = ReadUserShellFolder(QStringLiteral("Personal"));
    if (!env.DocumentsDir.isEmpty() && !env.DocumentsDir.endsWith(QLatin1Char('/')))
        env.DocumentsDir += QLatin1Char('/');
    env.DataLocation = UserDataLocation();
    return env;
}

void SetPath(UDeclar& d, const TViewerEnv& env)
{
    SetDataFolders(d, env.ExeDir, env.DocumentsDir, env.DataLocation);
    SetApplicationHelpFile(d.AideDir + QStringLiteral("Memo.chm"));
}

TViewerState StartViewer(UDeclar& d, const TViewerEnv& env)
{
    TViewerState s;
    SetPath(d, env);
    // A note left on the wallpaper by the last run goes first; failing that,
    // the start goes on (the next start tries again).
    (void)RestoreWallpaper(d);
    s.PersoFileOpen = OpenPersoFile(d);
    s.NameDays = ReadShowDay(d) && OpenFichierFetes(d);
    // Both scans run whatever the other found: each writes back what it re-arms or rolls forward.
    s.HaveBirthAlarm = OpenBirthDayFile(d) && ScanBirthDayFile(d, s.FirstBirthRec);
    s.HaveMemo = OpenViewerMemoFile(d) && ScanMemoFile(d, s.FirstRdvRec);
    s.ReadOnly = DataFilesReadOnly(d);
    if (!s.HaveBirthAlarm) s.FirstBirthRec = -1;
    if (!s.HaveMemo) s.FirstRdvRec = -1;
    return s;
}

void CloseViewerFiles(UDeclar& d)
{
    ClosePersoFile(d);
    CloseDaysFile(d);
    CloseBirthDayFile(d);
    CloseMemoFile(d);
}

QString ViewerLockFileName(const QString& dataRoot)
{
    return dataRoot + QStringLiteral(".Memo.lock");
}

TViewerHooks ViewerProgramHooks()
{
    TViewerHooks hooks;
    hooks.RunAlarmWindow = RunAlarmWindow;
    hooks.Alarm.Ecrire = Ecrire;
    hooks.Alarm.ShowDataSheet = ShowDataSheet;
    return hooks;
}

int RunViewer(int& argc, char** argv, const TViewerHooks& hooks)
{
    const TViewerEnv env = SystemViewerEnv();
    platform::TInstanceLock lock;
    const QString root = DataRootFor(env.DocumentsDir, env.DataLocation);
    if (lock.TryLock(ViewerLockFileName(root)) == platform::TInstanceLock::TResult::HeldElsewhere) return 0;

    // Most runs end here without showing anything: the application object,
    // and the display it connects to, are made only for a box or the window.
    std::unique_ptr<QApplication> app;
    const auto application = [&] {
        if (app) return;
        app = std::make_unique<QApplication>(argc, argv);
        InstallQtFrench();
        QApplication::setWindowIcon(ApplicationIcon());
    };
    SetMessageHandler([&](const TMessageRequest& request) {
        application();
        return ShowColoredMessage(request);
    });

    UDeclar d;
    TViewerState state = StartViewer(d, env);
    if (state.OpenWindow()) {
        application();
        if (hooks.RunAlarmWindow) hooks.RunAlarmWindow(d, state, hooks.Alarm);
    }
    CloseViewerFiles(d);
    SetMessageHandler({});
    return 0;
}
