#pragma once

#include "alarmviewer/AlarmHooks.h"
#include "alarmviewer/F_Alarm.h"
#include "alarmviewer/logon/ViewerHandOver.h"
#include "alarmviewer/logon/ViewerRun.h"
#include "platform/InstanceLock.h"
#include "shared/UDeclar.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

// The viewer as the logon starts it, in one test process: Memo's decision on
// a UDeclar of its own, its open files handed over as exec hands them (the
// handles stay open under their numbers, the program that opened them is
// gone), then the window program's window on what it got.

// As exec leaves the files: the handles passed on are still open under the
// same numbers, and nothing of the program that opened them remains.
inline void EndBeforeExec(UDeclar& d)
{
    for (TTypedFile* file :
         {static_cast<TTypedFile*>(&d.PersoFile), static_cast<TTypedFile*>(&d.FetesFile),
          static_cast<TTypedFile*>(&d.BirthDayFile), static_cast<TTypedFile*>(&d.MemoFile)}) {
        if (!file->IsOpen()) continue;
        const int handle = file->Handle();
        const int kept = ::dup(handle);
        file->Close();
        ::dup2(kept, handle);
        ::close(kept);
    }
}

// The logon's run on the data root DataRoot with the programs of ExeDir:
// when the decision opens the window, Drive runs with the window shown (and
// the UDeclar it works on), then the window is closed as the user closes it.
// False when the decision opened no window.
inline bool RunAtLogon(const QString& exeDir, const QString& dataRoot,
                       const std::function<void(TF_Alarm& window, UDeclar& d)>& drive,
                       const TAlarmHooks& hooks = {})
{
    TViewerEnv env;
    env.ExeDir = exeDir;
    env.DataRoot = dataRoot;
    bool shown = false;
    RunViewer(env, [&](UDeclar& d, TViewerHandOver& handOver, platform::TInstanceLock&) {
        const QByteArray text = EncodeHandOver(d, handOver);
        EndBeforeExec(d);
        UDeclar taken;
        TViewerHandOver got;
        EXPECT_TRUE(DecodeHandOver(text, taken, got));
        if (!got.State.OpenWindow()) {
            CloseViewerFiles(taken);
            return 0;
        }
        shown = true;
        {
            TF_Alarm window(taken, got.State, hooks);
            window.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
            drive(window, taken);
            QSignalSpy closed(&window, &TF_Alarm::Closed);
            window.close();
            EXPECT_EQ(closed.count(), 1);
        }
        CloseViewerFiles(taken);
        return 0;
    });
    return shown;
}

// A control of the window itself (the forms it holds have names of their own).
template <class T = QWidget> T* AlarmControl(TF_Alarm& window, const char* name)
{
    for (T* candidate : window.findChildren<T*>(QString::fromLatin1(name)))
        if (qobject_cast<QWidget*>(candidate)->window() == &window) return candidate;
    ADD_FAILURE() << name;
    return nullptr;
}

inline void ClickAlarm(TF_Alarm& window, const char* name)
{
    QTest::mouseClick(AlarmControl(window, name), Qt::LeftButton);
}
