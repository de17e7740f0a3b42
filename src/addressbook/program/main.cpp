/*
 * Starts the address book. Command-line options are answered without a display. Then the Qt
 * application is set up with French texts, icon and message boxes, the folders are gathered into
 * the environment, and the start runs with the program's hooks before the event loop.
 */
#include "addressbook/ProgramHooks.h"
#include "addressbook/StartUp.h"
#include "shared/DataFolders.h"
#include "shared/ProgramOptions.h"
#include "shared/UDeclar.h"
#include "shared/UtilFil1.h"
#include "shared/gui/ApplicationIcon.h"
#include "shared/widgets/ColoredMessage.h"
#include "shared/widgets/QtFrench.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Answered before the application object, which needs a display.
    if (const std::optional<int> status = AnswerProgramOption(
            argc, argv, "kestrova5",
            QStringLiteral(
                "Carnet d'adresses personnel avec rappel des anniversaires, des fêtes et des mémos.\n"
                "Les options habituelles des programmes Qt (comme -platform) sont aussi acceptées.")))
        return *status;
    QApplication app(argc, argv);
    InstallQtFrench();
    QApplication::setWindowIcon(ApplicationIcon());
    // Lets Wayland desktops find the menu entry, and its icon, for the windows.
    QGuiApplication::setDesktopFileName(ApplicationId());
    InstallMessageBoxes();
    // D is declared before the start and lives until exec returns, so it outlasts the run's
    // windows.
    UDeclar d;

    TRepertoireEnv env;
    env.ExeDir = QCoreApplication::applicationDirPath();
    env.DocumentsDir = GetMyDocumentsPath();
    env.DataLocation = UserDataLocation();

    TKestrovaHooks hooks = KestrovaProgramHooks();
    // Start is kept in a variable so that the main window, held in its unique_ptr, lives until the
    // event loop returns.
    TStartResult start = StartKestrova(d, env, std::move(hooks.Repertoire), hooks.Start);
    return app.exec();
}
