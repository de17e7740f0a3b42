#pragma once

#include "addressbook/Fiche_Repertoire.h"
#include "addressbook/StartUp.h"

// The hooks Kestrova5 runs with: every window and service of another part
// that the main window or the start calls is connected here, once, for the
// program's main() and for the test that checks the set
// (tests/addressbook/ProgramHooksTest.cpp).
struct TKestrovaHooks
{
    TRepertoireHooks Repertoire;
    TStartHooks Start;
};

// The program's real set of hooks.
TKestrovaHooks KestrovaProgramHooks();
