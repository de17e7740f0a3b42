#include "addressbook/MemoCommands.h"

#include "memos/Fiche_ListeRdv.h"
#include "memos/Fiche_Rdv.h"

void AddMemoHooks(TStartHooks& startHooks)
{
    startHooks.CreateRunForms = [previous = std::move(startHooks.CreateRunForms)](TFiche_Repertoire& main) {
        if (previous) previous(main);
        // The list first: the entry's "Mémos à venir" shows it.
        auto* liste = new TFiche_ListeRdv(main.Decl(), &main);
        auto* rdv = new TFiche_Rdv(main.Decl(), *liste, &main);
        main.SetMemoForms(rdv, liste);
    };
}
