#include "addressbook/StartUp.h"
#include "shared/gui/Hourglass.h"
#include "shared/gui/Sounds.h"

#include "addressbook/Fiche_Apropos.h"
#include "shared/UDeclar.h"
#include "shared/UtilFil1.h"
#include "shared/widgets/ColoredMessage.h"
#include "shared/widgets/WindowHelpers.h"

#include <QApplication>

TStartResult StartKestrova(UDeclar& d, const TRepertoireEnv& env, TRepertoireHooks hooks,
                           const TStartHooks& startHooks)
{
    TStartResult result;
    result.SplashDelay = 2000;
    auto hourglass = std::make_unique<THourglass>();
    result.StartTick = d.Clock.TickCount();

    auto splash = std::make_unique<TFiche_Apropos>(d);
    splash->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    CenterOnScreen(splash.get());
    splash->show();
    splash->repaint();
    QCoreApplication::processEvents();
    // Until the main window shows, any box (a data file that cannot be
    // opened, the autostart entry) would open under the splash.
    auto boxesOverSplash = std::make_unique<TWindowAsideForBoxes>(splash.get());

    result.Main = std::make_unique<TFiche_Repertoire>(d, env, std::move(hooks));
    result.Main->CreateF_Edition();

    if (d.OptPlaySound) result.SplashDelay = 2 * result.SplashDelay;
    PlayWav(d, QStringLiteral("start.wav"));

    if (startHooks.CreateRunForms) startHooks.CreateRunForms(*result.Main);

    // The name list is built while the splash waits anyway: nothing it shows
    // can change meanwhile.
    result.Main->PrepareListeNoms();

    // The splash stays at least SplashDelay ms; it is kept painted meanwhile
    // (X11 and Wayland draw nothing otherwise), but no input is handled.
    while (static_cast<quint32>(d.Clock.TickCount() - result.StartTick) <= result.SplashDelay) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        d.Clock.Sleep(5);
    }

    hourglass.reset();
    boxesOverSplash.reset();
    splash->hide();
    splash.reset();

    CenterOnScreen(result.Main.get());
    result.Main->show();
    result.Main->repaint();
    result.ShownTick = d.Clock.TickCount();
    return result;
}
