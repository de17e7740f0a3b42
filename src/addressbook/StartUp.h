#pragma once

#include "addressbook/Fiche_Repertoire.h"

#include <functional>
#include <memory>

struct UDeclar;

// Windows of other subsystems that the start creates, in their order, after
// the main window and the shared edit menu, and that live for the whole run
// (the contact card, the print, recovery, export and import dialogs, the
// alarm leads, the memo entry and the memo list). Called when set.
struct TStartHooks
{
    std::function<void(TFiche_Repertoire&)> CreateRunForms;
};

struct TStartResult
{
    std::unique_ptr<TFiche_Repertoire> Main;
    quint32 StartTick = 0; // the clock's tick when the start began
    quint32 ShownTick = 0; // the tick when the main window was shown
    quint16 SplashDelay = 0;
};

// The start of the main program, up to the shown main window: the About box
// as splash, the main window and the forms that live for the run, the sound
// of the start, then a wait until SplashDelay ms (2000, 4000 with sounds)
// have passed since the start, during which only painting and other
// non-input events are handled. The caller then runs the event loop.
TStartResult StartKestrova(UDeclar& d, const TRepertoireEnv& env, TRepertoireHooks hooks = {},
                           const TStartHooks& startHooks = {});
