/*
 * Checks the reading of running programs' executable paths from a proc-style folder, first on a
 * fake tree built under a temporary folder, then on the real one with a copied program started and
 * killed.
 */
#include "platform/Processes.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include <unistd.h>

TEST(ProcessList, ReadsTheExecutablePathOfEveryReadableProcess)
{
    TTestEnv env;
    const QString root = env.TempDir() + QStringLiteral("proc/");
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("12")));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("345")));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("7"))); // a kernel thread: no exe link
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("self")));
    ASSERT_EQ(::symlink("/opt/kestrova/Memo", QFile::encodeName(root + "12/exe").constData()), 0);
    ASSERT_EQ(::symlink("/opt/kestrova/Kestrova5 (deleted)", QFile::encodeName(root + "345/exe").constData()),
              0);
    ASSERT_EQ(::symlink("/usr/bin/ignored", QFile::encodeName(root + "self/exe").constData()), 0);

    // Entries with no exe link and the "self" entry are left out, and a " (deleted)" suffix on a
    // link's target is dropped from the path.
    QStringList list = platform::ReadProcessList(root);
    list.sort();
    EXPECT_EQ(list, (QStringList{"/opt/kestrova/Kestrova5", "/opt/kestrova/Memo"}));
}

TEST(ProcessList, HoldsAProcessTheTestStarted)
{
    TTestEnv env;
    const QString program = env.TempDir() + QStringLiteral("K5Dormeur");
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), program));
    QProcess process;
    process.start(program, {QStringLiteral("30")});
    ASSERT_TRUE(process.waitForStarted());
    // The copy under its own path shows that the list holds this very process, not just any sleep
    // that is running.
    EXPECT_TRUE(platform::ReadProcessList().contains(program));
    process.kill();
    process.waitForFinished();
    EXPECT_FALSE(platform::ReadProcessList().contains(program));
}
