#include "platform/InstanceLock.h"

#include <QTemporaryDir>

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
