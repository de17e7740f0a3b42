// The Memo program as the desktop starts it at logon: no arguments, the
// user's folders from the environment.
#include "MemoDueToday.h"
#include "alarmviewer/logon/ViewerStart.h"
#include "platform/InstanceLock.h"

#include "TestEnv.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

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

// The executable a process runs now; empty once it is gone.
QString ExecutableOf(qint64 pid)
{
    return QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
}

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

TEST_F(MemoProcess, WithSomethingDueItBecomesTheWindowProgramStillHoldingTheLockAndTheFiles)
{
    ASSERT_TRUE(QDir().mkpath(DataRoot() + QStringLiteral("Persodat")));
    {
        QFile memos(DataRoot() + QStringLiteral("Persodat/Memo.fic"));
        ASSERT_TRUE(memos.open(QIODevice::WriteOnly));
        ASSERT_EQ(memos.write(MemoDueToday()), 224);
    }
    QProcess memo;
    memo.setProcessEnvironment(environment);
    memo.start(TTestEnv::ProgramDir() + QStringLiteral("Memo"), QStringList());
    ASSERT_TRUE(memo.waitForStarted());
    const QString window =
        QFileInfo(TTestEnv::ProgramDir() + QStringLiteral("MemoAlarme")).canonicalFilePath();
    QDeadlineTimer deadline(60000);
    while (ExecutableOf(memo.processId()) != window && !deadline.hasExpired() &&
           memo.state() == QProcess::Running)
        QThread::msleep(20);
    EXPECT_EQ(ExecutableOf(memo.processId()), window);

    // The same process, holding the lock it took first and the memo file
    // that the decision scanned.
    platform::TInstanceLock other;
    EXPECT_EQ(other.TryLock(ViewerLockFileName(DataRoot())), platform::TInstanceLock::TResult::HeldElsewhere);
    const QString memoFile = QFileInfo(DataRoot() + QStringLiteral("Persodat/Memo.fic")).canonicalFilePath();
    QStringList open;
    const QDir handles(QStringLiteral("/proc/%1/fd").arg(memo.processId()));
    for (const QFileInfo& handle : handles.entryInfoList(QDir::Files | QDir::System))
        open << handle.symLinkTarget();
    EXPECT_TRUE(open.contains(memoFile)) << open.join(u' ').toStdString();

    memo.kill();
    memo.waitForFinished();
    EXPECT_EQ(other.TryLock(ViewerLockFileName(DataRoot())), platform::TInstanceLock::TResult::Locked);
}
