/*
 * Checks a lock on a file that admits one holder at a time. A second try reports the lock held
 * elsewhere, and letting go or destroying the holder frees it. A lock file that cannot be created
 * is a failure, not a holder. A held lock can be handed on through a handle kept open across exec,
 * and the taker accepts a handle only if that handle itself holds the lock.
 */
#include "platform/InstanceLock.h"

#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

using platform::TInstanceLock;

TEST(InstanceLock, OneHolderAtATimeUntilItLetsGo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral(".lock"));
    TInstanceLock first;
    TInstanceLock second;
    EXPECT_EQ(first.TryLock(path), TInstanceLock::TResult::Locked);
    EXPECT_EQ(second.TryLock(path), TInstanceLock::TResult::HeldElsewhere);
    EXPECT_FALSE(second.IsLocked());
    first.Unlock();
    EXPECT_EQ(second.TryLock(path), TInstanceLock::TResult::Locked);
    {
        // Leaving this scope must release the lock, or the later try on the same file would report
        // it held elsewhere.
        TInstanceLock gone;
        EXPECT_EQ(gone.TryLock(dir.filePath(QStringLiteral("other"))), TInstanceLock::TResult::Locked);
    }
    EXPECT_EQ(first.TryLock(dir.filePath(QStringLiteral("other"))), TInstanceLock::TResult::Locked);
}

TEST(InstanceLock, AFileThatCannotBeMadeIsAFailureNotAHolder)
{
    QTemporaryDir dir;
    TInstanceLock lock;
    EXPECT_EQ(lock.TryLock(dir.filePath(QStringLiteral("missing/.lock"))), TInstanceLock::TResult::Failed);
    EXPECT_FALSE(lock.IsLocked());
}

TEST(InstanceLock, KeptAcrossExecItIsTakenOverOnlyFromAHandleThatHoldsIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral(".lock"));
    TInstanceLock holder;
    EXPECT_EQ(holder.KeepAcrossExec(), -1); // nothing held
    ASSERT_EQ(holder.TryLock(path), TInstanceLock::TResult::Locked);
    const int handle = holder.KeepAcrossExec();
    ASSERT_GE(handle, 0);
    // The handle is returned with close-on-exec cleared, so the descriptor survives an exec.
    EXPECT_EQ(::fcntl(handle, F_GETFD) & FD_CLOEXEC, 0);

    // A handle of another file, and no handle, are refused.
    const QString otherPath = dir.filePath(QStringLiteral("other"));
    TInstanceLock other;
    ASSERT_EQ(other.TryLock(otherPath), TInstanceLock::TResult::Locked);
    TInstanceLock taker;
    EXPECT_EQ(taker.Adopt(other.KeepAcrossExec(), path), TInstanceLock::TResult::Failed);
    EXPECT_EQ(taker.Adopt(-1, path), TInstanceLock::TResult::Failed);
    EXPECT_FALSE(taker.IsLocked());

    // Another opening of the locked file does not hold it.
    const int stranger = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(stranger, 0);
    EXPECT_EQ(taker.Adopt(stranger, path), TInstanceLock::TResult::Failed);
    ::close(stranger);

    // The holder's opening is taken over (here through a second handle of
    // it, as the holder stays in this process).
    const int passed = ::dup(handle);
    EXPECT_EQ(taker.Adopt(passed, path), TInstanceLock::TResult::Locked);
    // Once it has been adopted, the handle is marked close-on-exec again.
    EXPECT_NE(::fcntl(passed, F_GETFD) & FD_CLOEXEC, 0);
    // Unlocking the first holder does not free the file, because the taker's opening still holds
    // the lock.
    holder.Unlock();
    TInstanceLock second;
    EXPECT_EQ(second.TryLock(path), TInstanceLock::TResult::HeldElsewhere);
}
