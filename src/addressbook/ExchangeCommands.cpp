/*
 * Wires the export dialog and the import wizard into start-up. AddExchangeHooks wraps whatever
 * CreateRunForms hook was already set, so that hook runs first. It then creates both forms as
 * children of the main window and connects the M_Export and M_Import commands to handlers that
 * centre their form on the main window and run it modally.
 */
#include "addressbook/ExchangeCommands.h"

#include "addressbook/Fiche_Repertoire.h"
#include "addressbook/StartUp.h"
#include "exchange/Fiche_Export.h"
#include "exchange/Fiche_Import.h"
#include "shared/widgets/WindowHelpers.h"

int M_ExportClick(TFiche_Repertoire& main, TFiche_Export& form)
{
    CenterOnForm(&main, &form);
    return form.exec();
}

int M_ImportClick(TFiche_Repertoire& main, TFiche_Import& form)
{
    CenterOnForm(&main, &form);
    return form.exec();
}

void AddExchangeHooks(TStartHooks& startHooks)
{
    // The earlier hook is moved into the capture, so repeated calls chain every hook in order. An
    // empty hook is skipped.
    startHooks.CreateRunForms = [previous = std::move(startHooks.CreateRunForms)](TFiche_Repertoire& main) {
        if (previous) previous(main);
        auto* exportForm = new TFiche_Export(main.Decl(), &main);
        auto* importForm = new TFiche_Import(
            main.Decl(), main.ListeNoms(), [&main] { main.ListUpDate(); }, &main);
        main.ConnectCommand(QStringLiteral("M_Export"), exportForm,
                            [&main, exportForm] { M_ExportClick(main, *exportForm); });
        main.ConnectCommand(QStringLiteral("M_Import"), importForm,
                            [&main, importForm] { M_ImportClick(main, *importForm); });
    };
}
