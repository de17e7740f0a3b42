// The window program's application object, made as MemoAlarme makes it: in
// a process of its own (no test application before it), on a data root that
// holds a memo due today.
#include "../MemoDueToday.h"
#include "alarmviewer/ViewerWindow.h"
#include "alarmviewer/logon/ViewerStart.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

// Under Wayland the alarm window's application id is the desktop file name:
// it must be the package's menu entry, so that the window gets its icon and
// its place in the dock.
TEST(ViewerApplication, NamesThePackagesDesktopEntry)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* folder : {"home", "config", "data/Kestrova5/Persodat", "run"})
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QLatin1String(folder))));
    QFile::setPermissions(dir.filePath(QStringLiteral("run")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    {
        QFile memos(dir.filePath(QStringLiteral("data/Kestrova5/Persodat/Memo.fic")));
        ASSERT_TRUE(memos.open(QIODevice::WriteOnly));
        ASSERT_EQ(memos.write(MemoDueToday()), 224);
    }
    ::setenv("HOME", qPrintable(dir.filePath(QStringLiteral("home"))), 1);
    ::setenv("XDG_CONFIG_HOME", qPrintable(dir.filePath(QStringLiteral("config"))), 1);
    ::setenv("XDG_DATA_HOME", qPrintable(dir.filePath(QStringLiteral("data"))), 1);
    ::setenv("XDG_RUNTIME_DIR", qPrintable(dir.filePath(QStringLiteral("run"))), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);

    bool shown = false;
    QString desktopFileName;
    TViewerHooks hooks;
    hooks.RunAlarmWindow = [&](UDeclar&, TViewerState& state, const TAlarmHooks&) {
        shown = state.HaveMemo;
        desktopFileName = QGuiApplication::desktopFileName();
    };
    char name[] = "MemoAlarme";
    char* argv[] = {name, nullptr};
    int argc = 1;
    EXPECT_EQ(RunViewerWindow(argc, argv, hooks), 0);
    ASSERT_TRUE(shown) << "the window was not asked for";
    // The menu entry is named after the application id (packaging/).
    EXPECT_EQ(desktopFileName.toStdString(), K5_APPLICATION_ID);
}
