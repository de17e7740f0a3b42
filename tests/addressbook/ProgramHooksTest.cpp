// Kestrova5's real hooks, as main() builds them: every hook must be
// connected, or the program runs without it while every test that sets its
// own hooks still passes.
#include "addressbook/ProgramHooks.h"

#include <gtest/gtest.h>

TEST(ProgramHooks, EveryHookIsConnected)
{
    const TKestrovaHooks hooks = KestrovaProgramHooks();
    // Bound member by member: a hook added to a structure and left out here
    // stops this test from building, so none escapes the check.
    const auto& [repertoire, start] = hooks;
    const auto& [createPrinter, createAutoRunKey, createAdresseZone, misaAjourNouvelleVersion, askPassWord] =
        repertoire;
    const auto& [createRunForms] = start;
    const struct
    {
        const char* Hook;
        bool Connected;
    } cases[] = {
        {"Repertoire.CreatePrinter", bool(createPrinter)},
        {"Repertoire.CreateAutoRunKey", bool(createAutoRunKey)},
        {"Repertoire.CreateAdresseZone", bool(createAdresseZone)},
        {"Repertoire.MisaAjourNouvelleVersion", bool(misaAjourNouvelleVersion)},
        {"Repertoire.AskPassWord", bool(askPassWord)},
        {"Start.CreateRunForms", bool(createRunForms)},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(c.Connected) << c.Hook << " is not connected in KestrovaProgramHooks()";
}
