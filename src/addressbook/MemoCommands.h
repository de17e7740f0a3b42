#pragma once

#include "addressbook/StartUp.h"

class TFiche_ListeRdv;
class TFiche_Rdv;
struct UDeclar;

// "Ajouter un Mémo": the memo entry, centred on the screen.
void M_MemoExecute(TFiche_Rdv& rdv);
// "Afficher/ Modifier les Mémos": the memo list on the memo file, opened
// around it; an error names the file when it cannot be opened.
void M_ShowMemoExecute(UDeclar& d, TFiche_ListeRdv& liste);

// The memo entry and the memo list among the forms that live for the run:
// created after the forms already in CreateRunForms, owned by the main
// window, their commands connected.
void AddMemoHooks(TStartHooks& startHooks);
