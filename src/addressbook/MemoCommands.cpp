/*
 * Adds the memo entry and the memo list to the forms that live for the run, and connects their two
 * menu commands. The memo file is opened only while the list's modal dialog runs.
 */
#include "addressbook/MemoCommands.h"

#include "memos/Fiche_ListeRdv.h"
#include "memos/Fiche_Rdv.h"
#include "shared/MessageBoxes.h"
#include "shared/UDeclar.h"
#include "shared/UtilFil4.h"
#include "shared/widgets/WindowHelpers.h"

void M_MemoExecute(TFiche_Rdv& rdv)
{
    CenterOnScreen(&rdv);
    rdv.exec();
}

void M_ShowMemoExecute(UDeclar& d, TFiche_ListeRdv& liste)
{
    // When the file cannot be opened, the list is not shown and the error names the file. After
    // the dialog returns, the file is closed.
    if (!OpenMemoFile(d)) {
        ShowError(QStringLiteral("Impossible d'ouvrir le fichier ") + d.MemoFileName);
        return;
    }
    liste.exec();
    CloseMemoFile(d);
}

void AddMemoHooks(TStartHooks& startHooks)
{
    // The previous CreateRunForms runs first, so the hooks chain and each added hook creates its
    // forms after the earlier ones.
    startHooks.CreateRunForms = [previous = std::move(startHooks.CreateRunForms)](TFiche_Repertoire& main) {
        if (previous) previous(main);
        // The list first: the entry's "Mémos à venir" shows it.
        auto* liste = new TFiche_ListeRdv(main.Decl(), &main);
        auto* rdv = new TFiche_Rdv(main.Decl(), *liste, &main);
        main.ConnectCommand(QStringLiteral("M_Memo"), rdv, [rdv] { M_MemoExecute(*rdv); });
        // main.Decl() is fetched each time the command runs, not when the forms are created.
        main.ConnectCommand(QStringLiteral("M_ShowMemo"), liste,
                            [&main, liste] { M_ShowMemoExecute(main.Decl(), *liste); });
    };
}
