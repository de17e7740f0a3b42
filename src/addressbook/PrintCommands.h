#pragma once

class TFiche_Impression;
class TFiche_Repertoire;
struct TStartHooks;

// The main window's print commands: "Imprimer..." (the print dialog, one of
// the forms that live for the run), "Imprimer la fiche sélectionnée..." and
// "Configuration impression..." and "Imprimer une enveloppe...".

// The print dialog, centred on the main window; its modal result.
int M_ImprimerClick(TFiche_Repertoire& main, TFiche_Impression& impression);
// Asks, then prints the card of the contact selected in the grid; a contact
// that cannot be read and a job that fails are reported.
void PM_ImprimeFicheClick(TFiche_Repertoire& main);
// The card settings, centred on the main window.
void M_ConfigImpressionClick(TFiche_Repertoire& main);
// The envelope dialog for the contact selected in the grid (none: -1), at
// the centre of the screen's work area.
void PM_ImprimeEnveloppeClick(TFiche_Repertoire& main);

// Connects the four commands; the print dialog runs on the main window's
// name list.
void ConnectPrintCommands(TFiche_Repertoire& main, TFiche_Impression& impression);

// The print dialog created with the forms that live for the run (owned by
// the main window), and the commands connected.
void AddPrintHooks(TStartHooks& startHooks);
