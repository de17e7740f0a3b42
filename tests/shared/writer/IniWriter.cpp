// A second program writing the settings file, for the tests in which two
// programs write it at once.
//   k5_ini_writer keys PATH PREFIX COUNT  writes [Race] PREFIX0..PREFIX<COUNT-1>, one pass each
//   k5_ini_writer viewer PATH             prints "ready", waits for a line on its input, then
//                                         writes the viewer's keys once (Center 0, ShowOnDesk 0,
//                                         Left 123, Top 45)
//   k5_ini_writer hold PATH               takes the file's lock, prints "locked" and waits to be killed
#include "shared/IniFile.h"
#include "shared/Settings.h"

#include <QCoreApplication>
#include <QLockFile>
#include <QThread>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 5 && args[1] == u"keys") {
        TIniFile ini(args[2]);
        const int count = args[4].toInt();
        for (int i = 0; i < count; ++i)
            if (!ini.WriteInteger(QStringLiteral("Race"), args[3] + QString::number(i), i)) return 1;
        return 0;
    }
    if (args.size() >= 3 && args[1] == u"viewer") {
        UDeclar d;
        d.IniFileName = args[2];
        d.AlarmCenter = false;
        d.AlarmShowOnDesk = false;
        d.AlarmLeft = 123;
        d.AlarmTop = 45;
        std::cout << "ready" << std::endl;
        std::string go;
        std::getline(std::cin, go);
        return WriteViewerIniFile(d) ? 0 : 1;
    }
    if (args.size() >= 3 && args[1] == u"hold") {
        QLockFile lock(args[2] + QStringLiteral(".lock"));
        if (!lock.tryLock(0)) return 1;
        std::cout << "locked" << std::endl;
        for (;;)
            QThread::sleep(1);
    }
    std::fprintf(stderr, "usage: k5_ini_writer keys PATH PREFIX COUNT | viewer PATH | hold PATH\n");
    return 2;
}
