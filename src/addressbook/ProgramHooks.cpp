#include "addressbook/ProgramHooks.h"

#include "addressbook/BackupCommands.h"
#include "addressbook/ContactCommands.h"
#include "addressbook/ExchangeCommands.h"
#include "addressbook/LifecycleCommands.h"
#include "addressbook/MemoCommands.h"
#include "addressbook/PassWordPrompt.h"
#include "addressbook/PrintCommands.h"
#include "printing/CreatePrinter.h"

TKestrovaHooks KestrovaProgramHooks()
{
    TKestrovaHooks hooks;
    // Each part that fills a hook connects it here, one call per part, e.g.
    //     AddContactCardHooks(hooks.Repertoire, hooks.Start);
    // The forms of the run are created in the order of the calls; a new hook
    // is named in ProgramHooksTest.cpp, which checks that it is set.
    hooks.Repertoire.CreatePrinter = [](UDeclar& d) { return CreatePrinter(d); };
    AddContactCardHooks(hooks.Repertoire, hooks.Start);
    AddPrintHooks(hooks.Start);
    AddLifecycleHooks(hooks.Repertoire, hooks.Start);
    AddExchangeHooks(hooks.Start);
    AddMemoHooks(hooks.Start);
    AddPassWordHooks(hooks.Repertoire);
    AddBackupHooks(hooks.Repertoire, hooks.Start);
    return hooks;
}
