// Kestrova5's real hooks, as main() builds them: every hook must be
// connected, or the program runs without it while every test that sets its
// own hooks still passes.
#include "addressbook/ProgramHooks.h"

#include <gtest/gtest.h>

#include <ostream>

TEST(ProgramHooks, EveryHookWhoseWindowExistsIsConnected)
{
    const TKestrovaHooks hooks = KestrovaProgramHooks();
    const struct
    {
        const char* Hook;
        bool Connected;
    } cases[] = {
        {"CreatePrinter", bool(hooks.Repertoire.CreatePrinter)},
        {"CreateAutoRunKey", bool(hooks.Repertoire.CreateAutoRunKey)},
        {"CreateAdresseZone", bool(hooks.Repertoire.CreateAdresseZone)},
        {"MisaAjourNouvelleVersion", bool(hooks.Repertoire.MisaAjourNouvelleVersion)},
        {"AskPassWord", bool(hooks.Repertoire.AskPassWord)},
        {"CreateRunForms", bool(hooks.Start.CreateRunForms)},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(c.Connected) << c.Hook << " is not connected in KestrovaProgramHooks()";
}
