// Kestrova5's real hooks, as main() builds them: a hook whose window or
// service exists in the program must be connected, or the program runs
// without it while every test that sets its own hooks still passes.
#include "addressbook/ProgramHooks.h"

#include <gtest/gtest.h>

#include <ostream>

// Whether the window or service that fills each hook exists. A part that
// builds one under another header adds that header here.
#if __has_include("printing/CreatePrinter.h")
constexpr bool kHavePrinter = true;
#else
constexpr bool kHavePrinter = false;
#endif
#if __has_include("platform/AutoStart.h")
constexpr bool kHaveAutoStart = true;
#else
constexpr bool kHaveAutoStart = false;
#endif
#if __has_include("addressbook/Fiche_Perso.h")
constexpr bool kHaveContactCard = true;
#else
constexpr bool kHaveContactCard = false;
#endif
#if __has_include("addressbook/NouvelleVersion.h")
constexpr bool kHaveOldFileConversion = true;
#else
constexpr bool kHaveOldFileConversion = false;
#endif
#if __has_include("shared/widgets/Fiche_Pass.h") || __has_include("addressbook/Fiche_Pass.h")
constexpr bool kHavePasswordEntry = true;
#else
constexpr bool kHavePasswordEntry = false;
#endif
// The forms that live for the run: the contact card, the print, recovery,
// export and import dialogs, the alarm leads, the memo entry and list.
#if __has_include("addressbook/Fiche_Perso.h") ||                                                            \
                  __has_include(                                                                             \
                      "printing/Fiche_Impression.h") ||                                                      \
                      __has_include(                                                                         \
                          "addressbook/Fiche_Recup.h") ||                                                    \
                          __has_include(                                                                     \
                              "exchange/Fiche_Export.h") ||                                                  \
                              __has_include(                                                                 \
                                  "exchange/Fiche_Import.h") ||                                              \
                                  __has_include("addressbook/Fiche_Alarmes.h") ||                            \
                                                __has_include("memos/Fiche_Rdv.h") ||                        \
                                                              __has_include("memos/Fiche_ListeRdv.h")
constexpr bool kHaveRunForms = true;
#else
constexpr bool kHaveRunForms = false;
#endif

TEST(ProgramHooks, EveryHookWhoseWindowExistsIsConnected)
{
    const TKestrovaHooks hooks = KestrovaProgramHooks();
    const struct
    {
        const char* Hook;
        bool Connected;
        bool Exists;
    } cases[] = {
        {"CreatePrinter", bool(hooks.Repertoire.CreatePrinter), kHavePrinter},
        {"CreateAutoRunKey", bool(hooks.Repertoire.CreateAutoRunKey), kHaveAutoStart},
        {"CreateAdresseZone", bool(hooks.Repertoire.CreateAdresseZone), kHaveContactCard},
        {"MisaAjourNouvelleVersion", bool(hooks.Repertoire.MisaAjourNouvelleVersion), kHaveOldFileConversion},
        {"AskPassWord", bool(hooks.Repertoire.AskPassWord), kHavePasswordEntry},
        {"CreateRunForms", bool(hooks.Start.CreateRunForms), kHaveRunForms},
    };
    for (const auto& c : cases) {
        if (c.Exists) {
            EXPECT_TRUE(c.Connected) << c.Hook << " is not connected in KestrovaProgramHooks()";
        }
    }
}
