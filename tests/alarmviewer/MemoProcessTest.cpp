// The Memo program as the desktop starts it at logon: no arguments, the
// user's folders from the environment.
#include "alarmviewer/ViewerStart.h"
#include "platform/InstanceLock.h"

#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class MemoProcess : public ::testing::Test
{
protected:
    MemoProcess()
    {
        for (const char* folder : {"home", "config", "data", "run"})
            QDir().mkpath(Folder(folder));
        QFile::setPermissions(Folder("run"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), Folder("home"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Folder("config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), Folder("data"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Folder("run"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }

    QString Folder(const char* name) const { return dir.path() + QLatin1Char('/') + QLatin1String(name); }
    // Without a documents folder the data root is in the user's data location.
    QString DataRoot() const { return Folder("data") + QStringLiteral("/Kestrova5/"); }

    // The exit status, or -1 when the program crashed or did not end.
    int Run()
    {
        QProcess memo;
        memo.setProcessEnvironment(environment);
        memo.start(TTestEnv::ProgramDir() + QStringLiteral("Memo"), QStringList());
        if (!memo.waitForFinished(60000)) {
            memo.kill();
            memo.waitForFinished();
            return -1;
        }
        return memo.exitStatus() == QProcess::NormalExit ? memo.exitCode() : -1;
    }

    QTemporaryDir dir;
    QProcessEnvironment environment;
};

} // namespace

TEST_F(MemoProcess, WithNothingDueItEndsWithoutShowingAnything)
{
    EXPECT_EQ(Run(), 0);
    // The first run set the data folder up.
    EXPECT_TRUE(QFile::exists(DataRoot() + QStringLiteral("Persodat/Fetes.dat")));
    EXPECT_TRUE(QFile::exists(DataRoot() + QStringLiteral("Persodat/Memo.fic")));

    // It never needed a display: with none to connect to it ends the same way.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    EXPECT_EQ(Run(), 0);
}

TEST_F(MemoProcess, ASecondViewerEndsAtOnceAndTouchesNothing)
{
    ASSERT_TRUE(QDir().mkpath(DataRoot()));
    platform::TInstanceLock running;
    ASSERT_EQ(running.TryLock(ViewerLockFileName(DataRoot())), platform::TInstanceLock::TResult::Locked);
    EXPECT_EQ(Run(), 0);
    EXPECT_FALSE(QFile::exists(DataRoot() + QStringLiteral("Persodat")));

    running.Unlock();
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(QFile::exists(DataRoot() + QStringLiteral("Persodat/Memo.fic")));
}
