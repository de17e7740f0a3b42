// The logon's decision linked as Memo is, without the test support (which
// brings in Qt Gui): a run that finds nothing due must not have loaded the
// libraries of the window.
#include "alarmviewer/logon/ViewerDates.h"
#include "alarmviewer/logon/ViewerRun.h"
#include "shared/UDeclar.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace {

const char* const kWindowLibraries[] = {"libQt6Gui", "libQt6Widgets", "libQt6Multimedia", "libQt6Network",
                                        "libQt6PrintSupport"};

// The window's libraries named in a list of loaded files.
QStringList WindowLibrariesIn(const QByteArray& listing)
{
    QStringList found;
    for (const char* library : kWindowLibraries) {
        if (listing.contains(library)) found << QLatin1String(library);
    }
    return found;
}

// A date-index entry of 52 bytes, dismissed.
QByteArray DismissedEntry(NumDate day)
{
    QByteArray bytes(52, '\0');
    bytes[0] = 1; // contact 1
    bytes[4] = static_cast<char>(day & 0xFF);
    bytes[5] = static_cast<char>(day >> 8);
    return bytes;
}

} // namespace

TEST(LogonDecision, ARunWithNothingDueLoadsNoLibraryOfTheWindow)
{
    QTemporaryDir dir;
    TViewerEnv env;
    env.ExeDir = QStringLiteral(K5_PROGRAM_DIR);
    env.DataLocation = dir.path() + QStringLiteral("/data/");
    // Dismissed half a year away: armed again and written back, nothing due.
    const NumDate today = TodayNumDate(TClock());
    const NumDate day = static_cast<NumDate>((today - 1 + 180) % 365 + 1);
    const QString birthdays = env.DataLocation + QStringLiteral("Kestrova5/Persodat/Birthday.fic");
    ASSERT_TRUE(QDir().mkpath(env.DataLocation + QStringLiteral("Kestrova5/Persodat")));
    {
        QFile file(birthdays);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(DismissedEntry(day)), 52);
    }

    EXPECT_EQ(RunLogon(env), 0);

    QFile written(birthdays);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().at(48), 1) << "the decision did not run";
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    ASSERT_TRUE(mapped.contains("libQt6Core"));
    EXPECT_EQ(WindowLibrariesIn(mapped).join(u' ').toStdString(), "");
}

TEST(LogonDecision, MemoNeedsNoLibraryOfTheWindow)
{
    // The dynamic loader lists what the program would load, and runs nothing.
    QProcess memo;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_TRACE_LOADED_OBJECTS"), QStringLiteral("1"));
    memo.setProcessEnvironment(environment);
    memo.start(QStringLiteral(K5_PROGRAM_DIR "Memo"), QStringList());
    ASSERT_TRUE(memo.waitForFinished(30000));
    const QByteArray listing = memo.readAllStandardOutput();
    ASSERT_TRUE(listing.contains("libQt6Core")) << listing.constData();
    EXPECT_EQ(WindowLibrariesIn(listing).join(u' ').toStdString(), "");
}
