/*
 * Takes the user's instance lock, runs the start with every box it asks for recorded instead of
 * shown, and ends with 0 when nothing is due and no box was asked for. Otherwise the open files,
 * the lock and the findings go to the Show callback, which for RunLogon replaces the process with
 * the window program.
 */
#include "alarmviewer/logon/ViewerRun.h"

#include "platform/InstanceLock.h"
#include "shared/DataFolders.h"
#include "shared/MessageBoxes.h"
#include "shared/UDeclar.h"

#include <QFile>

#include <cstdio>
#include <unistd.h>

int RunViewer(const TViewerEnv& env, const TShowHandOver& show)
{
    // The data root is found once, for the lock and for the run.
    TViewerEnv run = env;
    if (run.DataRoot.isEmpty()) run.DataRoot = DataRootFor(env.DocumentsDir, env.DataLocation);
    platform::TInstanceLock lock;
    if (lock.TryLock(ViewerLockFileName(run.DataRoot)) == platform::TInstanceLock::TResult::HeldElsewhere)
        return 0;

    // No box is shown before the decision: one that the start asks for is
    // shown first by whatever shows what was found.
    TViewerHandOver handOver;
    // Each request is kept in order and answered with its default, so the start goes on without
    // waiting for the user.
    const TMessageHandler previous = SetMessageHandler([&](const TMessageRequest& request) {
        handOver.Messages << request;
        return request.DefaultResult();
    });
    UDeclar d;
    handOver.State = StartViewer(d, run);
    SetMessageHandler(previous);
    if (!handOver.State.OpenWindow() && handOver.Messages.isEmpty()) {
        CloseViewerFiles(d);
        return 0;
    }
    handOver.ExeDir = d.ExeDir;
    handOver.DataRoot = d.DataRoot;
    return show(d, handOver, lock);
}

int RunLogon(const TViewerEnv& env)
{
    return RunViewer(env, [](UDeclar& d, TViewerHandOver& handOver, platform::TInstanceLock& lock) {
        // The lock's handle stays open through exec, so the window program holds the same lock.
        handOver.LockHandle = lock.KeepAcrossExec();
        const QByteArray program = QFile::encodeName(ViewerWindowProgram(d.ExeDir));
        const QByteArray text = EncodeHandOver(d, handOver);
        char* const arguments[] = {const_cast<char*>(program.constData()), const_cast<char*>(kHandOverOption),
                                   const_cast<char*>(text.constData()), nullptr};
        ::execv(program.constData(), arguments);
        // execv returns only when it failed.
        std::fprintf(stderr, "Memo : impossible de lancer %s\n", program.constData());
        CloseViewerFiles(d);
        return 1;
    });
}
