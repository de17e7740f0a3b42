#include "addressbook/StartUp.h"
#include "shared/DataFolders.h"
#include "shared/UDeclar.h"
#include "shared/UtilFil1.h"
#include "shared/widgets/ColoredMessage.h"
#include "shared/widgets/QtFrench.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InstallQtFrench();
    InstallMessageBoxes();
    UDeclar d;

    TRepertoireEnv env;
    env.ExeDir = QCoreApplication::applicationDirPath();
    env.DocumentsDir = GetMyDocumentsPath();
    env.DataLocation = UserDataLocation();

    TStartResult start = StartKestrova(d, env);
    return app.exec();
}
