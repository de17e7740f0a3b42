#include "addressbook/ProgramHooks.h"
#include "addressbook/StartUp.h"
#include "shared/DataFolders.h"
#include "shared/UDeclar.h"
#include "shared/UtilFil1.h"
#include "shared/gui/ApplicationIcon.h"
#include "shared/widgets/ColoredMessage.h"
#include "shared/widgets/QtFrench.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InstallQtFrench();
    QApplication::setWindowIcon(ApplicationIcon());
    // Lets Wayland desktops find the menu entry, and its icon, for the windows.
    QGuiApplication::setDesktopFileName(ApplicationId());
    InstallMessageBoxes();
    UDeclar d;

    TRepertoireEnv env;
    env.ExeDir = QCoreApplication::applicationDirPath();
    env.DocumentsDir = GetMyDocumentsPath();
    env.DataLocation = UserDataLocation();

    TKestrovaHooks hooks = KestrovaProgramHooks();
    TStartResult start = StartKestrova(d, env, std::move(hooks.Repertoire), hooks.Start);
    return app.exec();
}
