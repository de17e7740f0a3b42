// --help and --version of both launchers: answered on the standard output,
// ended with status 0, from a terminal without a display, for a user whose
// empty home stays empty (no application object, no data root).
#include "TestEnv.h"
#include "shared/ProgramVersion.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

// What a folder holds, by name.
std::string Entries(const QString& path)
{
    return QDir(path)
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
        .join(QLatin1Char(' '))
        .toStdString();
}

TEST(ProgramOptions, AreAnsweredWithoutADisplayAndLeaveNothingBehind)
{
    struct TCase
    {
        const char* Program;
        const char* Launcher;
        const char* Option;
    };
    for (const TCase& c :
         {TCase{"Kestrova5", "kestrova5", "--version"}, TCase{"Kestrova5", "kestrova5", "--help"},
          TCase{"Memo", "kestrova5-memo", "--version"}, TCase{"Memo", "kestrova5-memo", "--help"}}) {
        SCOPED_TRACE(std::string(c.Program) + " " + c.Option);
        QTemporaryDir home;
        QTemporaryDir work;
        // No DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM nor XDG folders: a bare terminal.
        QProcessEnvironment env;
        env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        QProcess program;
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(work.path());
        program.start(TTestEnv::ProgramDir() + QLatin1String(c.Program), {QLatin1String(c.Option)});
        ASSERT_TRUE(program.waitForFinished(30000));
        const std::string out = program.readAllStandardOutput().toStdString();
        const std::string launcher = c.Launcher;
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
        if (std::string(c.Option) == "--version") {
            EXPECT_EQ(out, launcher + " (Kestrova5) " + ProgramVersion().toStdString() + "\n");
        } else {
            EXPECT_TRUE(out.starts_with("Usage : " + launcher + " [OPTION]\n")) << out;
            EXPECT_NE(out.find("\n  --version  affiche la version et quitte\n"), std::string::npos) << out;
            EXPECT_TRUE(out.ends_with("Voir aussi : man " + launcher + "\n")) << out;
        }
        EXPECT_EQ(Entries(home.path()), "");
        EXPECT_EQ(Entries(work.path()), "");
    }
}

} // namespace
