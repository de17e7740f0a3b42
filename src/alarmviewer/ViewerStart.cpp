#include "alarmviewer/ViewerStart.h"

#include "alarmviewer/UFilMe.h"
#include "alarmviewer/ViewerHandOver.h"
#include "desktop/WallpaperKeep.h"
#include "platform/InstanceLock.h"
#include "platform/Processes.h"
#include "shared/DataFolders.h"
#include "shared/MessageBoxes.h"
#include "shared/UDeclar.h"
#include "shared/UtilExe.h"
#include "shared/UtilFil4.h"

#include <QFile>

#include <cstdio>
#include <unistd.h>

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
    // At logon nothing is said of a copy that failed: the address book says so at its start.
    static_cast<void>(SetDataFolders(d, env.ExeDir, env.DocumentsDir, env.DataLocation));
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
    // Both scans run whatever the other found: each writes back what it
    // re-arms or rolls forward, and a write that fails changes nothing of
    // what is due.
    if (OpenBirthDayFile(d)) {
        const TScan scan = ScanBirthDayFile(d, s.FirstBirthRec);
        s.HaveBirthAlarm = scan.Found;
        s.WriteFailed = scan.WriteFailed;
    }
    if (OpenViewerMemoFile(d)) {
        const TScan scan = ScanMemoFile(d, s.FirstRdvRec);
        s.HaveMemo = scan.Found;
        s.WriteFailed = s.WriteFailed || scan.WriteFailed;
    }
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

QString ViewerWindowProgram(const QString& exeDir)
{
    return exeDir + QString::fromUtf16(ViewerWindowProgramName);
}

int RunLogon(const TViewerEnv& env)
{
    platform::TInstanceLock lock;
    const QString root = DataRootFor(env.DocumentsDir, env.DataLocation);
    if (lock.TryLock(ViewerLockFileName(root)) == platform::TInstanceLock::TResult::HeldElsewhere) return 0;

    // No box can be shown here: one that the start asks for is shown by the
    // window program, first.
    TViewerHandOver handOver;
    const TMessageHandler previous = SetMessageHandler([&](const TMessageRequest& request) {
        handOver.Messages << request;
        return request.DefaultResult();
    });
    UDeclar d;
    handOver.State = StartViewer(d, env);
    SetMessageHandler(previous);
    if (!handOver.State.OpenWindow() && handOver.Messages.isEmpty()) {
        CloseViewerFiles(d);
        return 0;
    }

    handOver.ExeDir = d.ExeDir;
    handOver.DataRoot = d.DataRoot;
    handOver.LockHandle = lock.KeepAcrossExec();
    const QByteArray program = QFile::encodeName(ViewerWindowProgram(d.ExeDir));
    const QByteArray text = EncodeHandOver(d, handOver);
    char* const arguments[] = {const_cast<char*>(program.constData()), const_cast<char*>(kHandOverOption),
                               const_cast<char*>(text.constData()), nullptr};
    ::execv(program.constData(), arguments);
    std::fprintf(stderr, "Memo : impossible de lancer %s\n", program.constData());
    CloseViewerFiles(d);
    return 1;
}
