/*
 * Print commands of the main window. Printing one card asks for confirmation, rereads the contact
 * and the print settings, then runs the job under an hourglass. The other commands open their
 * dialogs modally. All four are connected when the run's forms are created, after any forms that
 * earlier hooks create.
 */
#include "addressbook/PrintCommands.h"
#include "shared/gui/Hourglass.h"

#include "addressbook/Fiche_Repertoire.h"
#include "addressbook/StartUp.h"
#include "printing/CardPrinting.h"
#include "printing/Fiche_Configuration.h"
#include "printing/Fiche_Confirmation.h"
#include "printing/Fiche_Impression.h"
#include "printing/Fiche_Imprime_Enveloppe.h"
#include "shared/FilePerso.h"
#include "shared/MessageBoxes.h"
#include "shared/UDeclar.h"
#include "shared/UtilFil1.h"
#include "shared/UtilFil3.h"
#include "shared/widgets/WindowHelpers.h"

#include <QLabel>

#include <memory>

namespace {

// The job names the contact by the start of its last name.
constexpr int kCardTitleNameLength = 42;

} // namespace

int M_ImprimerClick(TFiche_Repertoire& main, TFiche_Impression& impression)
{
    CenterOnForm(&main, &impression);
    return impression.exec();
}

void PM_ImprimeFicheClick(TFiche_Repertoire& main)
{
    // Nothing happens when no slip is selected in the grid.
    if (main.NoSelectedSlip()) return;
    UDeclar& d = main.Decl();
    const auto confirmation = std::make_unique<TFiche_Confirmation>(d, &main);
    CenterOnForm(&main, confirmation.get());
    confirmation->L_Message()->setText(QStringLiteral("Imprimer la fiche ") + WithDe(main.GetIdentity()) +
                                       QStringLiteral(" ?"));
    if (confirmation->exec() != QDialog::Accepted) return;
    // The grid's record number is 1-based while ReadPersoRecord takes an index, hence the -1. The
    // record goes into d.DataPerso, which is what the job prints.
    if (!ReadPersoRecord(d, main.GetRecNumber() - 1, d.DataPerso)) {
        ShowError(QStringLiteral("Impossible de lire la fiche dans le fichier %1").arg(d.PersoFileName));
        return;
    }
    // Settings changed through "Configurer" are the ones printed.
    if (!LoadPrintCfg(d)) {
        ShowError(PrintCfgOpenErrorMessage(d));
        return;
    }
    // Checked after loading the settings, since the printer to use comes from them.
    if (!d.ThePrinter) {
        ShowWarning(PrinterMessages::NoDefaultPrinter());
        return;
    }
    TPrintResult result;
    {
        const THourglass hourglass;
        // The job title holds at most 42 characters of the last name.
        result = RunPrintJob(*d.ThePrinter,
                             QStringLiteral("Impression fiche ") + d.DataPerso.Nom.left(kCardTitleNameLength),
                             [&d](TPrinter& printer) {
                                 // Each card is printed from a vertical position of 0.
                                 double y = 0;
                                 PrintCard(printer, d, d.DataPerso, d.PrintCfg, y);
                             });
    }
    // A job the user cancelled is not reported as an error.
    if (!result.Ok && !result.Cancelled) ShowWarning(result.Error);
}

void M_ConfigImpressionClick(TFiche_Repertoire& main)
{
    const auto dialog = std::make_unique<TFiche_Configuration>(main.Decl(), &main);
    CenterOnForm(&main, dialog.get());
    dialog->exec();
}

void PM_ImprimeEnveloppeClick(TFiche_Repertoire& main)
{
    const auto dialog = std::make_unique<TFiche_Imprime_Enveloppe>(main.Decl(), &main);
    CenterOnScreen(dialog.get());
    // The selected record number goes to the dialog as its tag.
    dialog->SetTag(main.GetRecNumber());
    dialog->exec();
}

void ConnectPrintCommands(TFiche_Repertoire& main, TFiche_Impression& impression)
{
    // The connection ends with the dialog, so the command never outlives it.
    main.ConnectCommand(QStringLiteral("M_Imprimer"), &impression,
                        [&main, &impression] { M_ImprimerClick(main, impression); });
    main.ConnectCommand(QStringLiteral("M_ImprimeFiche"), [&main] { PM_ImprimeFicheClick(main); });
    main.ConnectCommand(QStringLiteral("M_ConfigImpression"), [&main] { M_ConfigImpressionClick(main); });
    main.ConnectCommand(QStringLiteral("M_ImprimeEnveloppe"), [&main] { PM_ImprimeEnveloppeClick(main); });
}

void AddPrintHooks(TStartHooks& startHooks)
{
    // The earlier hook is moved into the new one and called first. The forms of the parts added
    // before AddPrintHooks are therefore created before the print dialog.
    startHooks.CreateRunForms = [previous = std::move(startHooks.CreateRunForms)](TFiche_Repertoire& main) {
        if (previous) previous(main);
        // Parented to the main window, which owns it. It is created once per run and reused by
        // each "Imprimer" command.
        auto* impression = new TFiche_Impression(main.Decl(), main.ListeNoms(), &main);
        ConnectPrintCommands(main, *impression);
    };
}
