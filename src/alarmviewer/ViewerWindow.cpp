#include "alarmviewer/ViewerWindow.h"

#include "alarmviewer/Ecrire.h"
#include "alarmviewer/F_Alarm.h"
#include "alarmviewer/F_DataSheet.h"
#include "alarmviewer/ViewerHandOver.h"
#include "platform/InstanceLock.h"
#include "shared/ApplicationIcon.h"
#include "shared/DataFolders.h"
#include "shared/MessageBoxes.h"
#include "shared/UDeclar.h"
#include "shared/widgets/ColoredMessage.h"
#include "shared/widgets/HelpWindow.h"
#include "shared/widgets/QtFrench.h"

#include <QApplication>

#include <cstring>
#include <memory>

namespace {

// The application object, made on first need: most runs of RunViewer end
// without showing anything, and then never connect to the display.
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

void ShowWindow(TLazyApplication& app, UDeclar& d, TViewerState& state, const TViewerHooks& hooks)
{
    if (!state.OpenWindow()) return;
    app.Make();
    if (hooks.RunAlarmWindow) hooks.RunAlarmWindow(d, state, hooks.Alarm);
}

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
    SetViewerHelpFile(d);
    TLazyApplication app(argc, argv);
    for (const TMessageRequest& request : std::as_const(handOver.Messages)) {
        app.Make();
        ShowColoredMessage(request);
    }
    ShowWindow(app, d, handOver.State, hooks);
    CloseViewerFiles(d);
    return 0;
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
    return RunViewer(argc, argv, hooks);
}

int RunViewer(int& argc, char** argv, const TViewerHooks& hooks)
{
    const TViewerEnv env = SystemViewerEnv();
    platform::TInstanceLock lock;
    const QString root = DataRootFor(env.DocumentsDir, env.DataLocation);
    if (lock.TryLock(ViewerLockFileName(root)) == platform::TInstanceLock::TResult::HeldElsewhere) return 0;

    TLazyApplication app(argc, argv);
    UDeclar d;
    TViewerState state = StartViewer(d, env);
    SetViewerHelpFile(d);
    ShowWindow(app, d, state, hooks);
    CloseViewerFiles(d);
    return 0;
}
