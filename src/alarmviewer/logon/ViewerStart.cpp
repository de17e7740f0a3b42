#include "alarmviewer/logon/ViewerStart.h"

#include "alarmviewer/logon/UFilMe.h"
#include "platform/Processes.h"
#include "shared/DataFolders.h"
#include "shared/MessageBoxes.h"
#include "shared/UDeclar.h"
#include "shared/UtilExe.h"
#include "shared/UtilFil4.h"
#include "shared/WallpaperKeep.h"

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
    const QString root =
        env.DataRoot.isEmpty() ? DataRootFor(env.DocumentsDir, env.DataLocation) : env.DataRoot;
    // At logon nothing is said of a copy that failed: the address book says so at its start.
    static_cast<void>(SetDataFoldersAt(d, env.ExeDir, root));
}

TViewerState StartViewer(UDeclar& d, const TViewerEnv& env)
{
    SetPath(d, env);
    const QString recovered = platform::JournalRecoveryMessage(d.Recovery);
    if (d.Recovery.Failed()) {
        // Files left between two states are neither read nor written: the
        // next start tries again.
        ShowError(recovered);
        TViewerState nothing;
        nothing.FirstBirthRec = nothing.FirstRdvRec = -1;
        return nothing;
    }
    if (!recovered.isEmpty()) ShowInformation(recovered);
    // A note left on the wallpaper by the last run goes first; failing that,
    // the start goes on (the next start tries again).
    (void)RestoreWallpaper(d);
    return ScanViewerFiles(d, ReadShowDay(d));
}

TViewerState ScanViewerFiles(UDeclar& d, bool showDay)
{
    TViewerState s;
    s.PersoFileOpen = OpenPersoFile(d);
    s.NameDays = showDay && OpenFichierFetes(d);
    // Both scans run whatever the other found: each writes back what it
    // re-arms or rolls forward, and a write that fails changes nothing of
    // what is due. Both write-backs are one command: cut short, the next
    // start puts both files back.
    platform::TFileJournal journal(d.PersodatDir, QStringLiteral("la mise à jour des alarmes et des mémos"));
    if (OpenBirthDayFile(d)) {
        const TScan scan = ScanBirthDayFile(d, s.FirstBirthRec, {}, &journal);
        s.HaveBirthAlarm = scan.Found;
        if (scan.NotSaved) s.RearmNotSaved = d.BirthDayFile.FileName();
    }
    if (OpenViewerMemoFile(d)) {
        const TScan scan = ScanMemoFile(d, s.FirstRdvRec, &journal);
        s.HaveMemo = scan.Found;
        if (scan.NotSaved) s.RollNotSaved = d.MemoFile.FileName();
    }
    journal.Finish();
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
