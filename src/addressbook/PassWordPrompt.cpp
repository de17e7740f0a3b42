/*
 * Shows the start-up password dialog modally, centred on the main window, and connects it as the
 * main window's password hook.
 */
#include "addressbook/PassWordPrompt.h"

#include "addressbook/Fiche_Repertoire.h"
#include "shared/widgets/Fiche_Pass.h"
#include "shared/widgets/WindowHelpers.h"

int AskPassWord(TFiche_Repertoire& main, int triesLeft)
{
    TFiche_Pass dialog(main.Decl(), &main);
    dialog.SetTag(triesLeft);
    CenterOnForm(&main, &dialog);
    return dialog.exec();
}

void AddPassWordHooks(TRepertoireHooks& hooks)
{
    hooks.AskPassWord = AskPassWord;
}
