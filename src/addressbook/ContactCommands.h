#pragma once

class TFiche_Perso;
class TFiche_Repertoire;
struct TRepertoireHooks;
struct TStartHooks;

// The main window's commands that open the contact card: add, duplicate,
// modify and view. Each configures the card (tag, caption, help id, view
// mode), shows it and brings the name list up to date after a save.

// Every edit box of the card read-only (or editable again), every check box
// disabled (or enabled).
void SetFicheReadOnly(TFiche_Perso& card, bool readOnly);

// The card's modal result (0 when no contact was selected).
int PM_AjouterClick(TFiche_Repertoire& main, TFiche_Perso& card);
int PM_DupliquerClick(TFiche_Repertoire& main, TFiche_Perso& card);
int PM_ModifierClick(TFiche_Repertoire& main, TFiche_Perso& card);
int PM_VisualiserClick(TFiche_Repertoire& main, TFiche_Perso& card);

// Connects the commands of the menu bar, the tool bar and the grid's pop-up
// menu to the card.
void ConnectContactCard(TFiche_Repertoire& main, TFiche_Perso& card);

// The program's card: created with the forms that live for the run (owned by
// the main window), its commands connected, and the country choice of the
// first start rebuilding its address layout.
void AddContactCardHooks(TRepertoireHooks& hooks, TStartHooks& startHooks);
