#include "alarmviewer/ViewerWindow.h"

#include "alarmviewer/Ecrire.h"
#include "alarmviewer/F_Alarm.h"
#include "alarmviewer/F_DataSheet.h"
#include "alarmviewer/logon/ViewerRun.h"
#include "platform/InstanceLock.h"
#include "shared/MessageBoxes.h"
#include "shared/UDeclar.h"
#include "shared/gui/ApplicationIcon.h"
#include "shared/widgets/ColoredMessage.h"
#include "shared/widgets/HelpWindow.h"
#include "shared/widgets/QtFrench.h"

#include <QApplication>

#include <cstring>
#include <memory>

namespace {

// The application object, made on first need: a run started by hand may
// end without showing anything, and then never connects to the display.
class TLazyApplication
{
public:
    TLazyApplication(int& argc, char** argv) : m_argc(argc), m_argv(argv)
    {
        SetMessageHandler([this](const TMessageRequest& request) {
            Make();
            return ShowColoredMessage(request);
        });
    }
    ~TLazyApplication() { SetMessageHandler({}); }
    TLazyApplication(const TLazyApplication&) = delete;
    TLazyApplication& operator=(const TLazyApplication&) = delete;

    void Make()
    {
        if (m_app) return;
        m_app = std::make_unique<QApplication>(m_argc, m_argv);
        InstallQtFrench();
        QApplication::setWindowIcon(ApplicationIcon());
        // Under Wayland the window's application id: the package's menu entry.
        QGuiApplication::setDesktopFileName(ApplicationId());
    }

private:
    int& m_argc;
    char** m_argv;
    std::unique_ptr<QApplication> m_app;
};

void SetViewerHelpFile(const UDeclar& d)
{
    SetApplicationHelpFile(d.AideDir + QStringLiteral("Memo.chm"));
}

// What the decision found, shown: the boxes it asked for first, then the
// alarm window; the files closed at the end.
int ShowHandOver(int& argc, char** argv, UDeclar& d, TViewerHandOver& handOver, const TViewerHooks& hooks)
{
    SetViewerHelpFile(d);
    TLazyApplication app(argc, argv);
    for (const TMessageRequest& request : std::as_const(handOver.Messages)) {
        app.Make();
        ShowColoredMessage(request);
    }
    if (handOver.State.OpenWindow()) {
        app.Make();
        if (hooks.RunAlarmWindow) hooks.RunAlarmWindow(d, handOver.State, hooks.Alarm);
    }
    CloseViewerFiles(d);
    return 0;
}

// The run that Memo handed over through exec: its lock, files and findings
// taken over.
int RunHandedOver(int& argc, char** argv, const QByteArray& text, const TViewerHooks& hooks)
{
    UDeclar d;
    TViewerHandOver handOver;
    if (!DecodeHandOver(text, d, handOver)) return 1;
    // Memo's lock goes on; should it have been lost on the way, this run
    // takes it as any viewer would.
    platform::TInstanceLock lock;
    const QString lockFile = ViewerLockFileName(d.DataRoot);
    if (lock.Adopt(handOver.LockHandle, lockFile) != platform::TInstanceLock::TResult::Locked &&
        lock.TryLock(lockFile) == platform::TInstanceLock::TResult::HeldElsewhere) {
        CloseViewerFiles(d);
        return 0;
    }
    return ShowHandOver(argc, argv, d, handOver, hooks);
}

} // namespace

TViewerHooks ViewerProgramHooks()
{
    TViewerHooks hooks;
    hooks.RunAlarmWindow = RunAlarmWindow;
    hooks.Alarm.Ecrire = Ecrire;
    hooks.Alarm.ShowDataSheet = ShowDataSheet;
    return hooks;
}

int RunViewerWindow(int& argc, char** argv, const TViewerHooks& hooks)
{
    if (argc >= 3 && std::strcmp(argv[1], kHandOverOption) == 0)
        return RunHandedOver(argc, argv, QByteArray(argv[2]), hooks);
    // Started by hand: Memo's way in, and what it finds shown in this process.
    return RunViewer(SystemViewerEnv(), [&](UDeclar& d, TViewerHandOver& handOver, platform::TInstanceLock&) {
        return ShowHandOver(argc, argv, d, handOver, hooks);
    });
}
