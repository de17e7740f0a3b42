#pragma once

struct UDeclar;
class TFiche_Recup;
class TFiche_Repertoire;
struct TRepertoireHooks;
struct TStartHooks;

// The main window's commands on contacts as records: remove, recover (with
// the recovery dialog), purge and re-index. Each reports its own failures.

// "Enlever la fiche sélectionnée": asks, removes the selected contact and
// takes it out of the name list. False when nothing was removed.
[[nodiscard]] bool DelSelRecord(TFiche_Repertoire& main);
void PM_EnleverClick(TFiche_Repertoire& main);

// Fills the recovery dialog's left list with the removed contacts (the
// right one emptied). 1 when there is one, 0 when none, -1 when the contact
// file could not be read (reported).
int RecupeFiches(TFiche_Repertoire& main, TFiche_Recup& recup);
// After Valider: the contacts of the right list live again and in the name
// list, then, when something went into the bin, the purge of the discarded.
void ValideRecup(TFiche_Repertoire& main, TFiche_Recup& recup);
// "Récupérer les fiches enlevées": the dialog's modal result (0 when the
// file could not be read).
int Bouton_RecupererClick(TFiche_Repertoire& main, TFiche_Recup& recup);

// The purge; then the name list is rebuilt and every name shown. The number
// of records dropped; -1 when the purge failed (reported, files unchanged).
int EffaceFiches(TFiche_Repertoire& main, bool dropRemoved);
// "Supprimer les fiches enlevées": asks, purges and says how many went; any
// answer but Yes opens the recovery dialog instead.
void M_SupprimerClick(TFiche_Repertoire& main, TFiche_Recup& recup);

// The date index rebuilt as the user starts it: the hourglass while it
// runs, then what came of it (ReportReindex). True when it was rebuilt.
bool ReindexeFichiers(UDeclar& decl);
// "Réindexation des fichiers".
void M_ReindexationClick(TFiche_Repertoire& main);

// The program's recovery dialog, created with the forms that live for the
// run, these commands connected, and the conversion of an earlier contact
// file at first activation.
void AddLifecycleHooks(TRepertoireHooks& hooks, TStartHooks& startHooks);
