#include "addressbook/StartUp.h"
#include "shared/DataFolders.h"
#include "shared/UDeclar.h"
#include "shared/widgets/ColoredMessage.h"

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InstallMessageBoxes();
    UDeclar d;

    TRepertoireEnv env;
    env.ExeDir = QCoreApplication::applicationDirPath();
    env.DocumentsDir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    env.DataLocation = UserDataLocation();

    TStartResult start = StartKestrova(d, env);
    return app.exec();
}
